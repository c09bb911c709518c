/*
 * Builds the places a match is played in: one ground mesh, a set of scenery templates for each
 * theme, and the ThemeManager that holds them. Build turns a theme's palette into named materials,
 * pairs each with a richer one in the game manager's replacements, and stores four templates that
 * call Scenery with different `wide` and `rich` flags. The templates run later and share the
 * theme's materials, so the pairs refer to the very materials the meshes use. The fixed meshes are
 * built once and reused. Up is along -z throughout, so a smaller z is higher.
 */
#include "content/ThemesContent.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "battlefield/MainCam.h"
#include "battlefield/OneLaneGround.h"
#include "content/ScreenArt.h"
#include "content/ThemeProps.h"
#include "content/ThemesData.h"
#include "core/BetterVisualReplacements.h"
#include "match/GameManager.h"
#include "deployment/GodRays.h"
#include "deployment/LayerSorting.h"
#include "deployment/MaterialSwiper.h"
#include "deployment/SubrectangleQueries.h"
#include "deployment/ThemeManager.h"
#include "deployment/ThemeParent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

using Theme = ThemesData::Theme;
using Mats = std::map<std::string, MaterialPtr>;

// Together they give the ground boxes a length of 40 - (-30) = 70, centred at y 5.
constexpr float kFar = 40, kNear = -30;  // the ground runs well past what any view shows

/// The variant's colour of a material: a little brighter and more saturated.
Color Richer(Color c) {
    // Each channel is pushed away from the average, then scaled and lifted. For (0.5, 0.3, 0.1)
    // the average is 0.3: red becomes (0.5 + 0.07) * 1.08 + 0.02 = 0.636 and blue (0.1 - 0.07) *
    // 1.08 + 0.02 = 0.052. The clamp holds bright colours at 1, and alpha is kept.
    const float grey = (c.r + c.g + c.b) / 3;
    auto ch = [&](float v) { return std::clamp((v + (v - grey) * 0.35f) * 1.08f + 0.02f, 0.0f, 1.0f); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// Two side banks and a far bank leave the channel between -kBankX and kBankX open for the water
// and the lanes.
ModelPtr GroundModel() {
    static const ModelPtr m = [] {
        auto g = std::make_shared<Model>("Ground");
        // With up along -z, adding half the height puts the top face exactly at kGroundZ, the
        // level the props are placed on.
        const float w = 30, h = 0.5f, z = ThemesContent::kGroundZ + h / 2;
        const float x = ThemesContent::kBankX + w / 2, len = kFar - kNear, cy = (kFar + kNear) / 2;
        g->Add(PrimitiveKind::Box, {-x, cy, z}, {w, len, h});
        g->Add(PrimitiveKind::Box, {x, cy, z}, {w, len, h});
        const float back = kFar - ThemesContent::kFarBankY;
        g->Add(PrimitiveKind::Box, {0, ThemesContent::kFarBankY + back / 2, z}, {2 * ThemesContent::kBankX, back, h});
        return ModelPtr(g);
    }();
    return m;
}

/// The rim where the ground meets the water: along both banks and the far bank.
ModelPtr EdgeModel() {
    static const ModelPtr m = [] {
        auto e = std::make_shared<Model>("WaterEdge");
        // The top face ends 0.07 above the ground, so the rim stands out as a low kerb instead of
        // sharing the ground's plane.
        const float t = 0.26f, h = 0.5f, z = ThemesContent::kGroundZ - 0.07f + h / 2;
        const float len = ThemesContent::kFarBankY - kNear, cy = (ThemesContent::kFarBankY + kNear) / 2;
        for (float side : {-1.0f, 1.0f})
            e->Add(PrimitiveKind::Box, {side * (ThemesContent::kBankX + t / 2 - 0.02f), cy, z}, {t, len, h});
        // The extra 2 * t of width carries this piece across the ends of both side rims and closes
        // the corners. Like them, it reaches 0.02 over the water.
        e->Add(PrimitiveKind::Box, {0, ThemesContent::kFarBankY + t / 2 - 0.02f, z},
               {2 * ThemesContent::kBankX + 2 * t, t, h});
        return ModelPtr(e);
    }();
    return m;
}

SpriteRenderer* Sprite(Scene& s, const std::string& name, Transform* parent, Vec3 at, Vec2 size, Color c, int order,
                       SpriteShape shape = SpriteShape::Rect, float rot = 0) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform()->setLocalPosition(at);
    go->transform()->setLocalEulerAngles({0, 0, rot});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->size = size;
    sr->color = c;
    sr->sortingOrder = order;
    sr->shape = shape;
    return sr;
}

/// The ground brought in beside a lone lane: on each side from the lane's bank out to
/// the place's own bank, with the water's rim along its inner edge.
ModelPtr OneLaneGroundModel() {
    static const ModelPtr m = [] {
        auto g = std::make_shared<Model>("OneLaneGround");
        // The added 0.1 runs the strip in under the place's own bank line, so no gap opens between
        // the two grounds.
        const float inner = ThemesContent::kOneLaneBankX, w = ThemesContent::kBankX - inner + 0.1f, h = 0.5f;
        const float z = ThemesContent::kGroundZ + h / 2, len = ThemesContent::kFarBankY - kNear;
        const float cy = (ThemesContent::kFarBankY + kNear) / 2;
        for (float side : {-1.0f, 1.0f}) g->Add(PrimitiveKind::Box, {side * (inner + w / 2), cy, z}, {w, len, h});
        return ModelPtr(g);
    }();
    return m;
}

ModelPtr OneLaneEdgeModel() {
    static const ModelPtr m = [] {
        auto e = std::make_shared<Model>("OneLaneEdge");
        const float t = 0.26f, h = 0.5f, z = ThemesContent::kGroundZ - 0.07f + h / 2;
        const float len = ThemesContent::kFarBankY - kNear, cy = (ThemesContent::kFarBankY + kNear) / 2;
        // Here the rim lies on the water side of the bank, from kOneLaneBankX - 0.24 to
        // kOneLaneBankX + 0.02, overlapping the strip by 0.02.
        for (float side : {-1.0f, 1.0f})
            e->Add(PrimitiveKind::Box, {side * (ThemesContent::kOneLaneBankX - t / 2 + 0.02f), cy, z}, {t, len, h});
        return ModelPtr(e);
    }();
    return m;
}

// Which of a place's props line its banks, and so come along to the bank beside a lone
// lane: the small ones standing by the water along the field (not the big ones behind
// the bot's end, nor those near the player's row).
bool LinesTheBank(const ThemesData::Prop& p) {
    static const char* const big[] = {"crane", "container", "watertower", "floe"};
    for (const char* b : big)
        if (p.kind == b) return false;
    // The absolute x treats both banks alike, so a mirrored prop passes or fails with its twin. A
    // small prop at (-5.2, 3) passes; the same one at y 12 is behind the field and does not.
    return std::abs(p.at.x) <= 5.6f && p.at.y >= -4.5f && p.at.y <= 10.5f;
}

/// One theme's scenery: the water edge and the props; `wide` adds the props kept for
/// large lanes, `rich` the variant's own props, its materials, shadows and light. The
/// ground beside a lone lane (OneLaneGround) comes hidden.
GameObject* Scenery(Scene& s, const std::string& name, const Theme& t, const Mats& mats, const MaterialPtr& ground,
                    bool wide, bool rich) {
    GameObject* root = s.CreateObject(name);
    auto* edge = s.CreateObject("WaterEdge", root->transform());
    auto* edgeMesh = edge->AddComponent<MeshRenderer>(EdgeModel(), std::vector<MaterialPtr>{mats.at("edge")});
    edgeMesh->sortingOrder = -19;
    edge->AddComponent<SubrectangleQueries>();
    if (rich) edge->AddComponent<MaterialSwiper>();

    // The count runs on through both prop loops, so no two props of one scenery share a name.
    int n = 0;
    for (const ThemesData::Prop& p : t.props) {
        // A prop with neither mark stands in all four variants; "wide" limits it to the two
        // large-lane ones and "rich" to the two richer ones.
        if ((p.only == "wide" && !wide) || (p.only == "rich" && !rich)) continue;
        for (int twin = 0; twin < (p.mirror ? 2 : 1); ++twin) {
            // A mirrored prop is placed a second time across x 0 and turned half round, so a prop
            // that faces the lanes on one bank also faces them on the other.
            const float x = twin ? -p.at.x : p.at.x, rot = twin ? p.rot + 180 : p.rot;
            GameObject* go = s.CreateObject("Prop_" + p.kind + "_" + std::to_string(n++), root->transform());
            go->transform()->setLocalPosition({x, p.at.y, ThemesContent::kGroundZ});
            go->transform()->setLocalEulerAngles({0, 0, rot});
            go->transform()->setLocalScale({p.scale, p.scale, p.scale});
            std::vector<MaterialPtr> slots;
            // The slots must keep the order PaletteOf gives, since the model's parts refer to them
            // by position. The kind must be a known one, and `at` throws if the theme's palette
            // lacks a named colour.
            for (const std::string& slot : *ThemeProps::PaletteOf(p.kind)) slots.push_back(mats.at(slot));
            go->AddComponent<MeshRenderer>(ThemeProps::ModelOf(p.kind), std::move(slots));
            if (!rich) continue;
            go->AddComponent<MaterialSwiper>();
            // A floe gets no shadow; the sprite below is made for props that stand on the ground.
            if (p.kind == "floe") continue;
            // The shadow is shifted and sized by the prop's scale and lies 0.01 above the ground.
            // It is a child of the scenery, not of the prop, so the prop's turn does not swing its
            // offset round.
            Sprite(s, "Shadow", root->transform(), {x + 0.12f * p.scale, p.at.y + 0.18f * p.scale, ThemesContent::kGroundZ - 0.01f},
                   {1.5f * p.scale, 1.3f * p.scale}, Color{0.05f, 0.08f, 0.12f, 0.3f}, -15, SpriteShape::Circle);
        }
    }
    // Beside a lone lane the place's ground comes in to a bank of its own, and the
    // props that line the outer bank stand along it too (moved in by the same width).
    GameObject* lone = s.CreateObject(OneLaneGround::kGroup, root->transform());
    // This strip uses the same ground material as the main ground, for which Build makes no richer
    // partner; hence it gets no MaterialSwiper even in a rich variant, while its rim does.
    lone->AddComponent<MeshRenderer>(OneLaneGroundModel(), std::vector<MaterialPtr>{ground})->sortingOrder = -20;
    GameObject* loneEdge = s.CreateObject("WaterEdge", lone->transform());
    loneEdge->AddComponent<MeshRenderer>(OneLaneEdgeModel(), std::vector<MaterialPtr>{mats.at("edge")})->sortingOrder = -19;
    if (rich) loneEdge->AddComponent<MaterialSwiper>();
    const float in = ThemesContent::kBankX - ThemesContent::kOneLaneBankX;
    for (const ThemesData::Prop& p : t.props) {
        if ((p.only == "wide" && !wide) || (p.only == "rich" && !rich) || !LinesTheBank(p)) continue;
        for (int twin = 0; twin < (p.mirror ? 2 : 1); ++twin) {
            const float x0 = twin ? -p.at.x : p.at.x, rot = twin ? p.rot + 180 : p.rot;
            // The shift takes the sign of x0, so props on either bank move towards the centre by
            // the same distance and keep their place relative to the water.
            const float x = x0 - std::copysign(in, x0);
            GameObject* go = s.CreateObject("Prop_" + p.kind + "_" + std::to_string(n++), lone->transform());
            go->transform()->setLocalPosition({x, p.at.y, ThemesContent::kGroundZ});
            go->transform()->setLocalEulerAngles({0, 0, rot});
            go->transform()->setLocalScale({p.scale, p.scale, p.scale});
            std::vector<MaterialPtr> slots;
            for (const std::string& slot : *ThemeProps::PaletteOf(p.kind)) slots.push_back(mats.at(slot));
            go->AddComponent<MeshRenderer>(ThemeProps::ModelOf(p.kind), std::move(slots));
            if (rich) go->AddComponent<MaterialSwiper>();
        }
    }
    // Switching off the group hides its strip, rim and props together. This comes before the early
    // return, so the plain variants start with it hidden too.
    lone->SetActive(false);
    if (!rich) return root;

    // A glitter band on the water along each bank, and soft light lying across the
    // banks that breathes in and out.
    for (float side : {-1.0f, 1.0f})
        Sprite(s, "Glitter", root->transform(), {side * (ThemesContent::kBankX - 0.22f), 0, -1.02f}, {0.28f, 60},
               Color{1, 1, 1, 0.35f}, -28);
    GameObject* light = s.CreateObject("Light", root->transform());
    // The shafts sit in a sorting group of their own, so their order of 0 counts within the group
    // and the group's 1 places them among the rest.
    light->AddComponent<SortingGroup>()->sortingOrder = 1;
    light->AddComponent<LayerSorting>()->isBack = false;
    const Color ray{1.0f, 0.96f, 0.82f, 0.12f};
    // Each shaft stays on the ground beside the lanes or behind the bot's end.
    const float rays[][4] = {{-6.0f, 2, 10, 10}, {-7.3f, 9, 10, 10}, {6.0f, -1, -10, 10}, {7.3f, 7, -10, 10},
                             {0, 15.5f, 90, 13}};
    // Each row is x, y, turn in degrees and length. The last one is turned by 90, so its length of
    // 13 lies along x behind the bot's end.
    for (const auto& r : rays)
        Sprite(s, "GodRay", light->transform(), {r[0], r[1], ThemesContent::kGroundZ - 0.02f}, {1.1f, r[3]}, ray, 0,
               SpriteShape::Rect, r[2])
            ->gameObject()
            ->AddComponent<GodRays>();
    return root;
}

// A colour the palette lacks becomes white here, unlike in Scenery, where a missing slot throws.
Color Pal(const Theme& t, const char* slot) {
    auto it = t.palette.find(slot);
    return it == t.palette.end() ? Color::white() : it->second;
}

std::shared_ptr<Picture> PictureOf(const Theme& t) {
    // Names the two palette slots that ink each motif. A new motif needs an entry here, because
    // `at` below throws for one that is not listed.
    static const std::map<std::string, std::pair<const char*, const char*>> inks = {
        {"crane", {"metal", "trim"}}, {"palm", {"trunk", "leaf"}}, {"chimney", {"brick", "dark"}},
        {"pine", {"leaf", "snow"}},   {"leaves", {"leaf", "leaf2"}}};
    const auto& [a, b] = inks.at(t.motif);
    return ScreenArt::ThemePicture(t.sky, t.water, t.ground, t.motif, Pal(t, a), Pal(t, b));
}

}  // namespace

ThemeManager* ThemesContent::Build(Scene& s, const ThemesData& d, GameManager& gm) {
    GameObject* root = s.CreateObject("Themes");
    root->AddComponent<ThemeParent>();
    // The places never move, whatever happens to the camera in front of them.
    root->AddComponent<MainCam>();
    root->AddComponent<OneLaneGround>()->places = root;
    // The ground stands beside the sceneries as a single object made once; its material is set at
    // the end of Build, when the themes' materials exist.
    GameObject* ground = s.CreateObject("Ground", root->transform());
    auto* groundMesh = ground->AddComponent<MeshRenderer>(GroundModel());
    groundMesh->sortingOrder = -20;

    auto* tm = s.CreateObject("ThemeManager")->AddComponent<ThemeManager>();
    tm->GroundMR = groundMesh;
    tm->places = root->transform();
    tm->testTheme = d.testTheme;
    tm->currentThemeIndexTemp = d.currentThemeIndexTemp;
    for (const auto& r : d.themeSettings) tm->themeSettings.push_back({r.About, r.maxLevel, r.themeIndex});

    // Starts from a copy of any replacements already present, so the theme pairs are added to them
    // and the object others may hold stays as it was.
    auto variant = gm.bvreplacements ? std::make_shared<BetterVisualReplacements>(*gm.bvreplacements)
                                     : std::make_shared<BetterVisualReplacements>();
    for (const Theme& t : d.themes) {
        auto mats = std::make_shared<Mats>();
        auto add = [&](const std::string& slot, Color c) {
            MaterialPtr m = Material::Create(t.About + "_" + slot, c);
            (*mats)[slot] = m;
            // The pair is keyed by the material object itself, so the sceneries must draw with
            // this same `m` and not with an equal copy.
            variant->materialReplacers.push_back({m, Material::Create(m->name + "_BV", Richer(c))});
        };
        for (const auto& [slot, c] : t.palette) add(slot, c);
        // Added after the palette, so the theme's edge colour wins in the map if the palette has a
        // slot of the same name.
        add("edge", t.edge);

        themedata td;
        td.About = t.About;
        td.themeGroundColorMat = Material::Create(t.About + "_Ground", t.ground);
        const MaterialPtr ground = td.themeGroundColorMat;
        // The theme is captured by value and the materials by shared pointer, so the template can
        // run after `d` and this loop are gone. The four templates differ only in name and in the
        // last two arguments, `wide` and `rich`.
        td.standard_ObjectRef = Template{t.About, [t, mats, ground](Scene& sc) {
                                             return Scenery(sc, t.About, t, *mats, ground, false, false);
                                         }};
        td.standard_ObjectRef_L = Template{t.About + "_L", [t, mats, ground](Scene& sc) {
                                               return Scenery(sc, t.About + "_L", t, *mats, ground, true, false);
                                           }};
        td.betterVisual_ObjectRef = Template{t.About + "_BV", [t, mats, ground](Scene& sc) {
                                                 return Scenery(sc, t.About + "_BV", t, *mats, ground, false, true);
                                             }};
        td.betterVisual_ObjectRef_L = Template{t.About + "_L_BV", [t, mats, ground](Scene& sc) {
                                                   return Scenery(sc, t.About + "_L_BV", t, *mats, ground, true, true);
                                               }};
        td.themeImage = PictureOf(t);
        td.themeFadeInOutColor = t.fade;
        // The themes keep the order they have in `d`, so an index into that list also fits
        // LevelObjects.
        tm->LevelObjects.push_back(std::move(td));
    }
    // Handed over only after the loop, when the pairs of all themes are in it.
    gm.bvreplacements = variant;
    // The first theme's ground is the starting look; with no themes the mesh is left without a
    // material from here.
    if (!tm->LevelObjects.empty()) groundMesh->setSharedMaterial(tm->LevelObjects.front().themeGroundColorMat);
    return tm;
}

}  // namespace tp
