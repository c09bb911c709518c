// Cost of the animators per frame: troop-like models (a body, a head, two arms)
// running a looping clip of keyframe curves, a procedural bob and two events.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/Animator.h"
#include "platform/runtime/Scene.h"

namespace {

// Curve paths start below the object holding the Animator, so they must match the names and
// nesting that build() creates.
std::shared_ptr<tp::AnimatorController> troopController() {
    using tp::AnimatedProperty;
    auto run = std::make_shared<tp::AnimationClip>("Run", 0.6f, true);
    run->AddCurve("Body/ArmL", AnimatedProperty::LocalEulerAngles, {{0, {40, 0, 0}}, {0.3f, {-40, 0, 0}}, {0.6f, {40, 0, 0}}},
                  tp::KeyInterpolation::Smooth);
    // Mirrors the left arm's keys, so the arms swing in opposition; equal first and last keys let
    // each loop restart without a jump.
    run->AddCurve("Body/ArmR", AnimatedProperty::LocalEulerAngles, {{0, {-40, 0, 0}}, {0.3f, {40, 0, 0}}, {0.6f, {-40, 0, 0}}},
                  tp::KeyInterpolation::Smooth);
    run->AddCurve("Body/Head", AnimatedProperty::LocalScale, {{0, {1, 1, 1}}, {0.3f, {1.05f, 0.95f, 1}}, {0.6f, {1, 1, 1}}});
    run->AddProcedural(
        [](tp::Transform* root, float t) {
            // Child 0 of the troop is Body, the only child build() gives it. The absolute sine
            // peaks about every 0.3 s, so a 0.6 s loop holds two bobs, each taking z from -0.5 to
            // -0.55 and back.
            if (tp::Transform* b = root->GetChild(0)) b->setLocalPosition({0, 0, -0.5f - 0.05f * std::abs(std::sin(t * 10.5f))});
        },
        {{"Body", AnimatedProperty::LocalPosition}});
    run->AddEvent(0.0f, "Step").AddEvent(0.3f, "Step");
    auto push = std::make_shared<tp::AnimationClip>("Push", 0.5f, true);
    push->AddCurve("Body", AnimatedProperty::LocalEulerAngles, {{0, {15, 0, 0}}, {0.5f, {20, 0, 0}}});
    auto c = std::make_shared<tp::AnimatorController>("Troop");
    c->AddTrigger("Push").AddTrigger("Run");
    c->AddState("Run", run);
    c->AddState("Push", push);
    // Both transitions leave from any state, so the trigger alone picks the target; barring
    // self-transitions keeps a repeated trigger from restarting its own state.
    c->AddTransition(tp::AnimatorController::kAnyState, "Push").If("Push").Duration(0.2f).CanTransitionToSelf(false);
    c->AddTransition(tp::AnimatorController::kAnyState, "Run").If("Run").Duration(0.2f).CanTransitionToSelf(false);
    return c;
}

// Counts the clip's "Step" events; the name registered here must equal the one passed to
// AddEvent().
struct Feet : tp::Component {
    void Awake() override { RegisterMethod("Step", [this] { ++steps; }); }
    int steps = 0;
};

void build(tp::Scene& scene, int n) {
    scene.Load();
    auto ctrl = troopController();
    for (int i = 0; i < n; ++i) {
        tp::GameObject* troop = scene.CreateObject("Troop" + std::to_string(i));
        tp::GameObject* body = scene.CreateObject("Body", troop->transform());
        for (const char* piece : {"Head", "ArmL", "ArmR"}) scene.CreateObject(piece, body->transform());
        troop->AddComponent<Feet>();
        troop->AddComponent<tp::Animator>()->setRuntimeAnimatorController(ctrl);
    }
}

void BM_AnimatorsRunning(benchmark::State& state) {
    tp::Scene scene;
    build(scene, int(state.range(0)));
    for (auto _ : state) scene.Frame(1.0 / 60, false);
    // An item is one troop for one frame.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AnimatorsCrossFading(benchmark::State& state) {
    // Every troop flips between Run and Push every 0.2 s: always in a cross-fade.
    tp::Scene scene;
    build(scene, int(state.range(0)));
    auto anims = scene.FindObjectsOfType<tp::Animator>();
    int frame = 0;
    for (auto _ : state) {
        // frame is already incremented when the trigger is chosen: at frame 0, 1 / 12 = 0 gives
        // Run; at 12, 13 / 12 = 1 gives Push. Twelve frames at 60 Hz equal the transitions' 0.2 s
        // duration.
        if (frame++ % 12 == 0)
            for (auto* a : anims) a->SetTrigger((frame / 12) % 2 ? "Push" : "Run");
        scene.Frame(1.0 / 60, false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_AnimatorsRunning)->Arg(100);
BENCHMARK(BM_AnimatorsCrossFading)->Arg(100);
BENCHMARK_MAIN();
