/*
 * Produces the two obstacle templates, each a name plus a function that assembles the obstacle in
 * whichever scene it is given. Medium and Large only choose the values; one shared builder makes
 * the block, its collider, its break effect and its wear tint, then links them together. The
 * authored values are copied into the function, so a template does not depend on the
 * MatchAuthoring it came from.
 */
#include "content/ObstacleTemplates.h"

#include <string>
#include <vector>

#include "battlefield/BreakEffect.h"
#include "battlefield/Obstacle.h"
#include "battlefield/WearTint.h"
#include "content/Look.h"
#include "content/MatchAuthoring.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

// Captured by value in the template's function. Only the pointer of `name` is copied, so it must
// refer to text that outlives the template, such as a literal.
struct Kind {
    const char* name;
    MatchAuthoring::ObstacleValues values;
    float depth;
    bool crate;
};

// The pieces start where they sat in the block (model space: -z is up).
GameObject* BuildEffect(Scene& s, Transform* parent, bool crate, const std::vector<MaterialPtr>& mats) {
    GameObject* fx = s.CreateObject(crate ? "CrateBreakFX" : "BarrierBreakFX", parent);
    auto* burst = fx->AddComponent<BreakEffect>();
    const int n = crate ? 7 : 8;
    for (int i = 0; i < n; ++i) {
        GameObject* piece = s.CreateObject("Piece_" + std::to_string(i), fx->transform());
        // Spreads the pieces evenly from -0.75 to 0.75, inside the 1.9 wide collider. With 7 crate
        // pieces the step is 0.25, so piece 3 starts at 0. The count must stay above 1, or the
        // division is by zero.
        const float x = -0.75f + 1.5f * float(i) / float(n - 1);
        // Alternates two heights. The crate's pivot is 0.4 above the ground, so its pieces start
        // at 0.6 (odd) and 0.25 (even); the barrier's, with a pivot at 0.9, start at 0.9 and 0.35.
        const float z = crate ? (i % 2 ? -0.2f : 0.15f) : (i % 2 ? 0.0f : 0.55f);
        piece->transform()->setLocalPosition({x, 0, z});
        piece->transform()->setLocalEulerAngles({0, 0, float(i) * 37.0f});
        // Slot 1 goes to crate pieces 1 and 4 and to barrier pieces 1 and 5; the others take slot
        // 0.
        const MaterialPtr& mat = crate ? mats[size_t(i % 3 == 1 ? 1 : 0)] : mats[size_t(i % 4 == 1 ? 1 : 0)];
        piece->AddComponent<MeshRenderer>(crate ? Look::Board() : Look::Chunk(), std::vector<MaterialPtr>{mat});
        burst->pieces.push_back(piece);
    }
    // The crate keeps BreakEffect's own defaults.
    if (!crate) burst->lift = 2.6f, burst->speed = 2.2f, burst->duration = 1.0f;
    fx->SetActive(false);
    return fx;
}

Template Build(const Kind& k) {
    return Template{k.name, [k](Scene& s) {
        GameObject* root = s.CreateObject(k.name);
        // Made inside the function, not captured, because materials belong to the scene thread
        // that builds them. The block and its pieces share this one set.
        std::vector<MaterialPtr> mats =
            k.crate ? std::vector<MaterialPtr>{Look::Make("CrateBoards", Look::kWood), Look::Make("CrateFrame", Look::kWoodDark)}
                    : std::vector<MaterialPtr>{Look::Make("Concrete", Look::kConcrete), Look::Make("WarningBand", Look::kGold),
                                               Look::Make("WarningChevron", Look::kInk)};
        auto* mesh = root->AddComponent<MeshRenderer>(k.crate ? Look::Crate() : Look::Barrier(), mats);
        auto* block = root->AddComponent<BoxCollider2D>();
        block->setSize({ObstacleTemplates::kWidth, k.depth});
        auto* obstacle = root->AddComponent<Obstacle>();
        obstacle->myType = k.values.myType;
        obstacle->PanelStrength = k.values.PanelStrength;
        obstacle->myFX = BuildEffect(s, root->transform(), k.crate, mats);
        auto* tint = root->AddComponent<WearTint>();
        tint->obstacle = obstacle;
        tint->block = mesh;
        return root;
    }};
}

}  // namespace

Template ObstacleTemplates::Medium(const MatchAuthoring& m) { return Build({"Obstacle_M", m.Obstacle_M, kDepthM, true}); }

Template ObstacleTemplates::Large(const MatchAuthoring& m) { return Build({"Obstacle_L", m.Obstacle_L, kDepthL, false}); }

}  // namespace tp
