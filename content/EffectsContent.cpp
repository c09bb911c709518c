#include "content/EffectsContent.h"

#include <cmath>
#include <memory>

#include "platform/physics/Rigidbody.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/runtime/Scene.h"
#include "troops/DashEffect.h"
#include "troops/SizeUpScript.h"
#include "troops/cube.h"

namespace tp {
namespace {

constexpr const char* kGold = "#FFC83D";

/// "Blast": the marker springs up from the ground above the spot, overshoots a little
/// and settles, growing from nothing.
std::shared_ptr<const AnimatorController> PopController() {
    static const std::shared_ptr<const AnimatorController> ctrl = [] {
        auto blast = std::make_shared<AnimationClip>("Blast", 0.45f, false);
        blast->AddCurve("", AnimatedProperty::LocalPosition,
                        {{0, {0, 0, -0.9f}}, {0.25f, {0, 0, -2.3f}}, {0.45f, {0, 0, -2.1f}}}, KeyInterpolation::Smooth);
        blast->AddCurve("", AnimatedProperty::LocalScale,
                        {{0, {0.2f, 0.2f, 0.2f}}, {0.2f, {1.25f, 1.25f, 1.25f}}, {0.45f, {1, 1, 1}}},
                        KeyInterpolation::Smooth);
        auto c = std::make_shared<AnimatorController>("SizeUp");
        c->AddState("Idle", nullptr);
        c->AddState("Blast", blast);
        return c;
    }();
    return ctrl;
}

/// An upward arrow in the marker's own plane (local XY, y up), drawn from both sides.
ModelPtr ArrowModel() {
    static const ModelPtr m = [] {
        auto a = std::make_shared<Model>("SizeUpArrow");
        a->Add(PrimitiveKind::Box, {0, -0.12f, 0}, {0.2f, 0.5f, 0.06f}, 0);
        a->Add(PrimitiveKind::Box, {-0.13f, 0.16f, 0}, {0.2f, 0.42f, 0.06f}, 0, {0, 0, -45});
        a->Add(PrimitiveKind::Box, {0.13f, 0.16f, 0}, {0.2f, 0.42f, 0.06f}, 0, {0, 0, 45});
        return ModelPtr(a);
    }();
    return m;
}

/// Confetti: a few dozen flat scraps in the palette's bright colours.
Template Confetti() {
    return Template{"Confetti", [](Scene& s) {
        static const char* kColours[] = {kGold, "#3DDC84", "#2F7BFF", "#FF7A1A", "#FFFFFF"};
        GameObject* root = s.CreateObject("Confetti");
        std::vector<MaterialPtr> mats;
        for (const char* c : kColours) mats.push_back(Material::Create(std::string("Confetti") + c, Color::Hex(c)));
        for (int i = 0; i < 36; ++i) {
            GameObject* bit = s.CreateObject("Scrap", root->transform());
            // Spread in a small ball so the blast throws them every way.
            const float a = float(i) * 2.39996f, r = 0.15f + 0.02f * float(i % 9);
            bit->transform()->setLocalPosition({r * std::cos(a), r * std::sin(a), -0.05f * float(i % 5)});
            bit->transform()->setLocalEulerAngles({float(i * 37 % 180), float(i * 53 % 180), 0});
            bit->AddComponent<MeshRenderer>(Model::Box({0.22f, 0.14f, 0.02f}, "Scrap"),
                                            std::vector<MaterialPtr>{mats[size_t(i) % mats.size()]})
                ->sortingOrder = 30;
            auto* body = bit->AddComponent<Rigidbody>();
            body->setMass(0.05f);
            body->setDrag(1.2f);
        }
        s.Destroy(root, 3.0f);
        return root;
    }};
}

}  // namespace

void EffectsContent::SizeUpMarker(Scene& s, Transform* parent) {
    // DashEffect plays "Blast" on the marker: it pops up above the spot.
    GameObject* marker = s.CreateObject("SizeUp", parent);
    auto* pop = marker->AddComponent<Animator>();
    pop->setRuntimeAnimatorController(PopController());
    pop->poseOnlyWhenDrawn = true;  // a sign for the eye alone
    marker->AddComponent<DashEffect>();
    GameObject* arrow = s.CreateObject("Arrow", marker->transform());
    arrow->AddComponent<MeshRenderer>(ArrowModel(), std::vector<MaterialPtr>{Material::Create("SizeUp", Color::Hex(kGold))})
        ->sortingOrder = 25;
    auto* sizeUp = arrow->AddComponent<SizeUpScript>();
    sizeUp->Anim = pop;
    sizeUp->speed = 1.0f;
    sizeUp->isBilboardOn = true;
}

void EffectsContent::WinBurst(GameObject* win) {
    if (!win) return;
    auto* burst = win->AddComponent<cube>();
    burst->spawn = Confetti();
    burst->m_force = 14.0f;
    burst->m_offset = {0, 0, 0.6f};  // below the pieces: they fly up and out
    auto go = std::make_shared<AnimationClip>("Burst", 0.2f, false);
    go->AddEvent(0.02f, "Explosion");
    auto ctrl = std::make_shared<AnimatorController>("WinBurst");
    ctrl->AddState("Burst", go);
    win->AddComponent<Animator>()->setRuntimeAnimatorController(ctrl);
}

}  // namespace tp
