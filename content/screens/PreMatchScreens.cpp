// The pre-match layer and the shop.
//
// Object tree of the shop:
//   FrontEnd/Shop                        GameplayUI::ShopUIScreen (clear: the figures show)
//     Caption, Sub, HomeButton
//     Tiles                              RewardManager::RewardContent; one RewardTile per
//       RewardTile/Item                  authored reward, made at the manager's start
//   CameraRig/ShopStage                  shown with the shop; three figures in the worn set
#include "content/screens/ScreenBuilders.h"

#include <cctype>

#include "content/CameraContent.h"
#include "content/ScreenArt.h"
#include "content/TroopTemplates.h"
#include "content/screens/ScreenKit.h"
#include "core/BySize.h"
#include "match/GameManager.h"
#include "deployment/TroopShow.h"
#include "frontend/GameplayUI.h"
#include "frontend/RewardManager.h"
#include "frontend/ScoreManager.h"
#include "frontend/ShopNews.h"
#include "frontend/ShowWith.h"

namespace tp::screens {
namespace {

// Builds the hint shown before a match and the shop with its tiles and three dressed figures.
// BuildPreMatchScreens hands the reward manager what it needs to fill the shop: a parent for the
// tiles, a template to make them from, looks for their states, a lookup from reward name to
// picture, and the figures. A press on a tile goes to its RewardObject. The figures stand on a
// separate stage in the scene, which a ShowWith component ties to the shop screen. fe.rewards must
// be set beforehand, while a missing GameManager is tolerated.
constexpr int kTileColumns = 4;

// A shop tile, placed in the grid by how many tiles are there already; it starts with
// the locked look.
Template TileTemplate(Transform* grid, const ScreenBox& gridBox, const ScreenBox& tile, const ScreenBox& item,
                      const ScreenBox& hint) {
    return Template{"RewardTile", [grid, gridBox, tile, item, hint](Scene& s) {
        Ui ui{s};
        const int k = grid ? int(grid->childCount()) : 0;
        const int rows = 3;
        const float gapX = (gridBox.size.x - kTileColumns * tile.size.x) / (kTileColumns - 1);
        const float gapY = (gridBox.size.y - rows * tile.size.y) / (rows - 1);
        const Vec2 pos{tile.size.x * 0.5f + float(k % kTileColumns) * (tile.size.x + gapX),
                       -tile.size.y * 0.5f - float(k / kTileColumns) * (tile.size.y + gapY)};
        Image* bg = ui.Panel("RewardTile", grid, tile.at, pos, tile.size, Color::white());
        bg->sprite = ScreenArt::LockedTile();
        auto* obj = bg->gameObject()->AddComponent<RewardObject>();
        obj->BG = bg;
        obj->Item = ui.Picture("Item", bg->transform(), item, nullptr);
        Hide(obj->Item);
        // A locked tile says how many wins it still needs (ShopNews writes it).
        Hide(ui.Label("Hint", bg->transform(), hint, "", kLabel, kText, FontStyle::Bold));
        auto* button = bg->gameObject()->AddComponent<Button>();
        button->setTargetGraphic(bg);
        button->onClick.Subscribe([obj] { obj->OnSelected(); });
        return bg->gameObject();
    }};
}

// "reward_pirate" shows the Pirate set.
std::shared_ptr<Picture> RewardPicture(const std::string& name) {
    // Index 0 is not tried, so no reward name maps to it. The same index serves the name table and
    // the AccessoriesType cast, so the two must keep the same order.
    for (int i = 1; i <= 12; ++i) {
        std::string want = std::string("reward_") + kAccessoriesNames[i];
        // Only the table's name is lowered, so the incoming name must already be in lower case to
        // match. The cast is needed because tolower is undefined for negative char values.
        for (char& ch : want) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        if (want == name) return ScreenArt::Outfit(AccessoriesType(i));
    }
    return nullptr;
}

}  // namespace

void ScreenBuilder::BuildPreMatchScreens() {
    auto* preMatch = ui.Stretch("GamePlayScreen", root);
    gameplay.GamePlayScreen = preMatch->gameObject();
    auto* hint = ui.Node("GamePlayScreenObject", preMatch, box("prematch.GamePlayScreenObject"));
    gameplay.GamePlayScreenObject = hint->gameObject();
    Image* hintPlate = ui.Cover("Plate", hint, Color{kPanel.r, kPanel.g, kPanel.b, 0.72f});  // off the field
    hintPlate->shape = ImageShape::RoundedRect;
    hintPlate->raycastTarget = false;
    ui.Label("Hint", hint, box("prematch.Hint"), text("prematch.Hint"), kLabel, kSecondary);

    auto* shop = ui.Cover("Shop", root, Color{0, 0, 0, 0});
    gameplay.ShopUIScreen = shop->gameObject();
    ui.Label("Caption", shop->transform(), box("prematch.Shop.Caption"), text("prematch.Shop.Caption"), kTitle, kText, FontStyle::Bold);
    ui.Label("Sub", shop->transform(), box("prematch.Shop.Sub"), text("prematch.Shop.Sub"), kBody, kSecondary);
    RectTransform* tiles = ui.Node("Tiles", shop->transform(), box("prematch.Shop.Tiles"));
    frontEnd.shopHome = ui.MakeButton("HomeButton", shop->transform(), box("prematch.Shop.HomeButton"), text("prematch.Shop.HomeButton"), true);

    RewardManager& rm = *frontEnd.rewards;
    rm.RewardContent = tiles->transform();
    rm.RewardObjectTemplate =
        TileTemplate(tiles->transform(), box("prematch.Shop.Tiles"), box("prematch.Shop.Tile"), box("prematch.Shop.Tile.Item"),
                     box("prematch.Shop.Tile.Hint"));
    auto* news = root->gameObject()->AddComponent<ShopNews>();
    news->badge = frontEnd.shopBadge;
    news->shop = shop->gameObject();
    news->winsText = text("prematch.Shop.Tile.Wins");
    news->oneWinText = text("prematch.Shop.Tile.OneWin");
    rm.UnlockedImage = TileLook{nullptr, Color::Hex("#3A4660")};
    rm.SelectedImage = TileLook{nullptr, kGold};
    rm.rewardPicture = RewardPicture;

    // One figure per size, wearing the worn set, where the camera looks in the shop.
    GameObject* core = ui.scene.Find("GameManager");
    GameManager* gm = core ? core->GetComponent<GameManager>() : nullptr;
    GameObject* stage = FigureStage(ui.scene, "ShopStage", CameraContent::kShopStage, 5.8f);
    static constexpr BySize<float> kX{-2.1f, 0, 2.1f}, kScale{1.0f, 0.9f, 0.8f};
    for (TroopType size : TunedSizes()) {
        GameObject* spot = ui.scene.CreateObject(std::string("Figure_") + kSizeLetter[size], stage->transform());
        spot->transform()->setLocalPosition({kX[size], CameraContent::kStageFloor, 0.5f - 0.05f * float(int(size))});
        spot->transform()->setLocalEulerAngles({80, 0, 0});
        spot->transform()->setLocalScale(Vec3::one() * kScale[size]);
        const auto [body, others] = gm ? gm->SideMaterials(size, true) : std::pair<MaterialPtr, MaterialPtr>{};
        rm.ShopCharacter.push_back(
            TroopTemplates::DressedPreview(ui.scene, size, spot->transform(), body, others, kStageOrder));
    }
    auto* with = shop->gameObject()->AddComponent<ShowWith>();
    with->target = stage;
    for (GameObject* label : WorldLabels(ui.scene)) with->hidden.emplace_back(label);
    if (gm) with->hidden.push_back(gm->Upgrade3DModel);  // the home screen's figures step aside
    Hide(shop);
}

}  // namespace tp::screens
