/*
 * Lays out a still picture: a camera with the match's lens and angle, a grid cell per accessory
 * set holding a bot-side and a local troop, and a strip of more distant troops below. Build sets
 * up the camera first, because every troop position comes from turning a screen pixel and a depth
 * into a world point through it. PlaceTroop then instantiates the template, disables its
 * behaviour, recolours it and dresses it, while Label writes text at the same kind of pixel
 * coordinates on one canvas.
 */
#include "content/AccessorySheet.h"

#include <string>

#include "content/AccessoryModels.h"
#include "content/Content.h"
#include "content/TroopTemplates.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "troops/Troop.h"
#include "troops/TroopColours.h"

namespace tp {
namespace {

// Four by three gives twelve cells. kRows only sets the cell height, so a thirteenth set would
// start a fourth row down where the strip stands.
constexpr int kColumns = 4, kRows = 3;
constexpr float kCellDepth = 11.0f;   // camera distance of the large rows
constexpr float kFieldDepth = 18.5f;  // about where the match camera sees the middle of the field

struct SideColours {
    const char* body;
    const char* others;
};
constexpr SideColours kBot{"#FF7A1A", "#FFE3CC"}, kLocal{"#2F7BFF", "#D9E7FF"};

/// A Small troop of a side wearing `id`, standing at `at` (its feet), nothing running.
void PlaceTroop(Scene& s, const Template& small, Vec3 at, bool local, AccessoriesType id) {
    GameObject* go = s.Instantiate(small);
    go->transform()->setPosition(at);
    auto* troop = go->GetComponent<tp::Troop>();
    troop->setEnabled(false);
    if (auto* colours = go->GetComponent<TroopColours>()) colours->setEnabled(false);
    // Up is -z, so a half turn about z makes the local troop face the other way without tipping it
    // over.
    if (troop->rot) troop->rot->setLocalEulerAngles({0, 0, local ? -180.0f : 0.0f});
    const SideColours& c = local ? kLocal : kBot;
    MaterialPtr body = Material::Create("SheetBody", Color::Hex(c.body));
    // This is a copy of the list with two slots swapped, so the remaining slots keep the
    // template's materials.
    std::vector<MaterialPtr> mats = troop->meshRnd->sharedMaterials();
    mats[TroopColours::kBodySlot] = body;
    mats[TroopColours::kOthersSlot] = Material::Create("SheetOthers", Color::Hex(c.others));
    troop->meshRnd->setSharedMaterials(mats);
    if (const tp::Troop::Accessories* set = troop->AccessorySet(id))
        for (GameObject* piece : set->allObjects) {
            // Only the piece and its direct children are searched; a mesh nested deeper would not
            // get the side's colour.
            std::vector<GameObject*> meshes{piece};
            for (Transform* child : piece->transform()->children()) meshes.push_back(child->gameObject());
            for (GameObject* m : meshes)
                if (auto* r = m->GetComponent<MeshRenderer>()) {
                    std::vector<MaterialPtr> ms = r->sharedMaterials();
                    for (MaterialPtr& p : ms)
                        if (p->name == TroopColours::kAccessorySideMaterial) p = body;
                    r->setSharedMaterials(ms);
                }
        }
    troop->WearAccessories(id);
    // The water bar belongs to a match.
    if (troop->waterHealth) troop->waterHealth->transform()->parent()->gameObject()->SetActive(false);
}

Text* Label(Scene& s, Transform* canvas, Vec2 at, const std::string& text, int size, Color c) {
    RectTransform* rt = RectTransform::Create(s, "Label_" + text, canvas);
    // Both anchors sit in the bottom-left corner, so `at` counts pixels from there, as the troops'
    // screen positions do.
    rt->setAnchors({0, 0}, {0, 0});
    rt->setSizeDelta({260, 64});
    rt->setAnchoredPosition(at);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = FontStyle::Bold;
    t->color = c;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

}  // namespace

void AccessorySheet::Build(Scene& s) {
    GameObject* camObj = s.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    // The match camera's lens and angle, so the troops are seen as in a match.
    auto data = Content::CurrentOrDefault();
    const MatchAuthoring authored = data ? data->match : MatchAuthoring{};
    cam->fieldOfView = authored.camera.fieldOfView;
    cam->backgroundColor = Color::Hex("#D9D4C7");
    camObj->transform()->setPosition({0, 0, 0});
    camObj->transform()->setEulerAngles(authored.camera.matchAngles);

    const Template small = TroopTemplates::All(data ? data->troops : nullptr)[0];

    GameObject* canvas = s.CreateObject("Sheet");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas);

    const float W = Camera::pixelWidth(), H = Camera::pixelHeight();
    const std::vector<AccessoriesType>& sets = AccessoryModels::Sets();
    // The troop's middle (about 0.7 above its feet; up is -z) goes to the screen pixel
    // at that camera distance.
    auto at = [&](float x, float y, float depth) { return cam->ScreenToWorldPoint({x, y, depth}) + Vec3{0, 0, 0.7f}; };
    // The grid takes the top 74% of the height and leaves the rest to the strip. At 1080 x 1920 a
    // cell is 270 wide and about 474 high.
    const float cellW = W / kColumns, cellH = H * 0.74f / kRows;
    for (size_t i = 0; i < sets.size(); ++i) {
        const int col = int(i) % kColumns, row = int(i) / kColumns;
        const float cx = cellW * (float(col) + 0.5f);
        // Passed through `at`, this is the pixel height of the troops' middle, 175 above the
        // cell's lower edge; the name, 125 lower, stays 50 above that edge. With H = 1920 row 0
        // gives about 1621 and row 2 about 674.
        const float feet = H - cellH * (float(row) + 1) + 175;
        PlaceTroop(s, small, at(cx - cellW * 0.22f, feet, kCellDepth), false, sets[i]);
        PlaceTroop(s, small, at(cx + cellW * 0.22f, feet, kCellDepth), true, sets[i]);
        Label(s, canvas->transform(), {cx, feet - 125}, AccessoriesName(sets[i]), 40, Color::Hex("#1C2333"));
    }
    const float stripY = H * 0.12f;
    Label(s, canvas->transform(), {W / 2, stripY + 210}, "in the field", 36, Color::Hex("#5A6275"));
    for (size_t i = 0; i < sets.size(); ++i) {
        // Perspective spreads the field row: keep it inside the frame.
        const float x = W / 2 + 0.85f * W * ((float(i) + 0.5f) / float(sets.size()) - 0.5f);
        // Sides alternate, so each set appears once here: even indices are bot troops raised by 90
        // pixels, odd ones local troops on the base line. With twelve sets, x runs from about 0.11
        // W to 0.89 W.
        PlaceTroop(s, small, at(x, stripY + (i % 2 ? 0.0f : 90.0f), kFieldDepth), i % 2 == 1, sets[i]);
    }
}

}  // namespace tp
