// The pre-match layer, the upgrade panel's layer and the shop.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"

namespace tp::screens {

void BuildPreMatchScreens(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    FrontEnd& fe = ctx.fe;
    GameplayUI& g = ctx.g;
    Transform* root = ctx.root;
    auto* preMatch = ui.Stretch("GamePlayScreen", root);
    g.GamePlayScreen = preMatch->gameObject();
    auto* hint = ui.Node("GamePlayScreenObject", preMatch, {0.5f, 0}, {0, 110}, {1000, 80});
    g.GamePlayScreenObject = hint->gameObject();
    ui.Label("Hint", hint, {0.5f, 0.5f}, {0, 0}, {1000, 70}, "Drag a charged troop onto a lane", kLabel, kSecondary);
    g.UpgradeUIscreen = ui.Stretch("UpgradePanel", root)->gameObject();

    auto* shop = ui.Cover("Shop", root, kPanel);
    g.ShopUIScreen = shop->gameObject();
    ui.Label("Caption", shop->transform(), {0.5f, 1}, {0, -240}, {900, 120}, "SHOP", kTitle, kText, FontStyle::Bold);
    ui.Label("Sub", shop->transform(), {0.5f, 1}, {0, -360}, {900, 80}, "Outfits for your troops", kBody, kSecondary);
    fe.shopHome = ui.MakeButton("HomeButton", shop->transform(), {0.5f, 0}, {0, 220}, {420, 150}, "HOME", true);
    Hide(shop);
}

}  // namespace tp::screens
