/*
 * Builds the troops' two animator controllers in code. For the model, each state has a small
 * function from time to a Pose, which Apply writes onto the bones; the merge controller uses a
 * keyed scale curve instead. Poses depend on time alone and keep no state, so a single controller
 * can serve many troops. The model's transitions all start from any state and wait for a trigger,
 * so a clip that has ended gives way only when another trigger fires.
 */
#include "content/TroopAnimations.h"

#include <cmath>
#include <string>

#include "core/TroopType.h"
#include "platform/render/AnimationClip.h"
#include "platform/runtime/Transform.h"

namespace tp {
namespace {

/// Everything a troop pose sets; the rest pose is all zeros (and a unit scale).
struct Pose {
    // Bob and hop heights go here, in the hips' local units; the head and arms hang below the hips
    // and move along.
    float hipsY = 0;      // hop
    float lean = 0;       // forward tilt about x, degrees (negative tips backward)
    float spin = 0;       // turn about the body's axis
    Vec3 squash{1, 1, 1};
    float armL = 0, armR = 0;          // swing forward (negative) and back
    float armLSide = 0, armRSide = 0;  // raise sideways, degrees
    float headTilt = 0;
};

// Writes every channel on each call, including those a pose left at zero, so nothing from the
// previous state lingers. Without hips it does nothing; a missing head or arm is skipped.
void Apply(Transform* root, const Pose& p) {
    Transform* hips = root->Find("Hips");
    if (!hips) return;
    hips->setLocalPosition({0, p.hipsY, 0});
    hips->setLocalEulerAngles({p.lean, p.spin, 0});
    hips->setLocalScale(p.squash);
    if (Transform* head = hips->Find("Head")) head->setLocalEulerAngles({p.headTilt, 0, 0});
    // The left arm's sideways angle is negated so that a positive value raises either arm outward,
    // away from the body.
    if (Transform* l = hips->Find("ArmL")) l->setLocalEulerAngles({p.armL, 0, -p.armLSide});
    if (Transform* r = hips->Find("ArmR")) r->setLocalEulerAngles({p.armR, 0, p.armRSide});
}

// Names the channels Apply writes. Keep the two in step: a property added to Apply needs its entry
// here.
const std::vector<AnimationBinding>& Drives() {
    static const std::vector<AnimationBinding> d = {
        {"Hips", AnimatedProperty::LocalPosition},      {"Hips", AnimatedProperty::LocalEulerAngles},
        {"Hips", AnimatedProperty::LocalScale},         {"Hips/Head", AnimatedProperty::LocalEulerAngles},
        {"Hips/ArmL", AnimatedProperty::LocalEulerAngles}, {"Hips/ArmR", AnimatedProperty::LocalEulerAngles},
    };
    return d;
}

// Wraps a pose function as a clip. The function is moved into the clip and lives as long as it
// does, so it must not capture references to locals.
std::shared_ptr<const AnimationClip> Clip(const std::string& name, float length, bool loop,
                                          std::function<Pose(float t)> pose) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    clip->AddProcedural([pose = std::move(pose)](Transform* root, float t) { Apply(root, pose(t)); }, Drives());
    return clip;
}

constexpr float kTau = 6.2831853f;
// One full sine cycle per `period` seconds. Taking its absolute value halves the repeat time, so a
// looping clip stays seamless when a whole number of those repeats fits its length.
float Wave(float t, float period) { return std::sin(kTau * t / period); }
// Eases from 0 to 1 with no speed at either end, and holds outside that range: 0.25 gives 0.156,
// 0.5 gives 0.5, 2 gives 1.
float Smooth(float k) { k = Clamp01(k); return k * k * (3 - 2 * k); }

}  // namespace

std::shared_ptr<const AnimatorController> TroopAnimations::Model() {
    static const std::shared_ptr<const AnimatorController> built = [] {
        auto c = std::make_shared<AnimatorController>("Troop");
        auto state = [&](const std::string& name, std::shared_ptr<const AnimationClip> clip) {
            c->AddState(name, std::move(clip));
        };
        state("Run", Clip("Run", 0.5f, true, [](float t) {
                  Pose p;
                  // The period is twice the clip's length, so the absolute value gives one hop per
                  // loop: 0 at the start, 0.08 at 0.25 s and 0 again at 0.5 s.
                  p.hipsY = 0.08f * std::fabs(Wave(t, 1.0f));
                  p.lean = 10;
                  p.armL = 35 * Wave(t, 0.5f);
                  p.armR = -p.armL;
                  return p;
              }));
        state("Walk", Clip("Walk", 0.8f, true, [](float t) {
                  Pose p;
                  p.hipsY = 0.04f * std::fabs(Wave(t, 1.6f));
                  p.lean = 5;
                  p.armL = 20 * Wave(t, 0.8f);
                  p.armR = -p.armL;
                  return p;
              }));
        state("Idle", Clip("Idle", 2.0f, true, [](float t) {
                  Pose p;
                  p.hipsY = 0.015f * Wave(t, 2.0f);
                  p.armL = 3 * Wave(t, 2.0f);
                  p.armR = p.armL;
                  return p;
              }));
        state("Push", Clip("Push", 0.6f, true, [](float t) {
                  Pose p;
                  p.lean = 25 + 3 * Wave(t, 0.6f);
                  // Two arm pulses per loop, between -86 and -74 degrees, against one sway of the
                  // body.
                  p.armL = p.armR = -80 + 6 * Wave(t, 0.3f);
                  // Tips the head back against the body's lean: 25 forward less 15 leaves it about
                  // 10 degrees forward.
                  p.headTilt = -15;
                  return p;
              }));
        state("PushSame", Clip("PushSame", 0.6f, true, [](float t) {
                  Pose p;
                  p.lean = 15 + 2 * Wave(t, 0.6f);
                  p.armL = p.armR = -60;
                  return p;
              }));
        state("Attack", Clip("Attack", 0.6f, false, [](float t) {
                  Pose p;
                  // Half a sine: nothing at 0, full shove at 0.3 s, back to rest at 0.6 s, where
                  // the clamp holds it.
                  const float bump = std::sin(3.1415927f * Clamp01(t / 0.6f));
                  p.lean = 30 * bump;
                  p.armL = p.armR = -100 * bump;
                  return p;
              }));
        state("Fall", Clip("Fall", 0.6f, false, [](float t) {
                  Pose p;
                  p.lean = -90 * Smooth(t / 0.6f);
                  // The arms are out by 0.3 s, when the body is only halfway down at -45 degrees;
                  // Smooth then keeps them at 70.
                  p.armLSide = p.armRSide = 70 * Smooth(t / 0.3f);
                  return p;
              }));
        state("Dance", Clip("Dance", 0.8f, true, [](float t) {
                  Pose p;
                  p.hipsY = 0.3f * std::fabs(Wave(t, 0.8f));
                  // Exactly one turn per loop, so the jump from 360 to 0 doesn't show. The body
                  // hops twice meanwhile, peaking at 0.2 and 0.6 s.
                  p.spin = 360 * t / 0.8f;
                  p.armLSide = 150 + 20 * Wave(t, 0.4f);
                  p.armRSide = 150 - 20 * Wave(t, 0.4f);
                  return p;
              }));
        state("Merge", Clip("Merge", 0.35f, false, [](float t) {
                  Pose p;
                  // Three stretches of 0.12, 0.13 and 0.1 s, flat, then tall, then normal. Each
                  // starts at the scale where the last one ended, so the body doesn't jump.
                  if (t < 0.12f)
                      p.squash = Lerp(Vec3{1, 1, 1}, Vec3{1.25f, 0.7f, 1.25f}, Smooth(t / 0.12f));
                  else if (t < 0.25f)
                      p.squash = Lerp(Vec3{1.25f, 0.7f, 1.25f}, Vec3{0.9f, 1.2f, 0.9f}, Smooth((t - 0.12f) / 0.13f));
                  else
                      p.squash = Lerp(Vec3{0.9f, 1.2f, 0.9f}, Vec3{1, 1, 1}, Smooth((t - 0.25f) / 0.1f));
                  p.armLSide = p.armRSide = 120;
                  return p;
              }));
        state("Ultimate", Clip("Ultimate", 1.0f, true, [](float t) {
                  Pose p;
                  p.hipsY = 0.05f * std::fabs(Wave(t, 1.0f));
                  p.armLSide = p.armRSide = 160;
                  p.headTilt = -10;
                  return p;
              }));
        state("Wave", Clip("Wave", 1.0f, true, [](float t) {
                  Pose p;
                  p.armRSide = 150 + 25 * Wave(t, 0.5f);
                  return p;
              }));
        c->SetDefaultState("Idle");

        // Adds a trigger that leads from any state to `target` with a short blend. A trigger for
        // the state already playing doesn't restart it.
        auto to = [&](const std::string& trigger, const std::string& target) {
            c->AddTrigger(trigger);
            c->AddTransition(std::string(AnimatorController::kAnyState), target)
                .If(trigger)
                .Duration(0.08f)
                .CanTransitionToSelf(false);
        };
        for (const char* name : {"Run", "Walk", "Idle", "Attack", "Fall", "Dance", "Merge", "Ultimate", "Wave"})
            to(name, name);
        // Push triggers first: a contact that fires a push and then a lean on a friend
        // ends in the lean, one frame later.
        for (int a = 0; a < kTroopTypes; ++a)
            for (int b = 0; b < kTroopTypes; ++b)
                to(std::string(TroopTypeName(TroopType(a))) + TroopTypeName(TroopType(b)) + "Push", "Push");
        // Every size's lean on its own kind shares one state, as does the plain trigger below.
        for (int a = 0; a < kTroopTypes; ++a) to(std::string(TroopTypeName(TroopType(a))) + "PushSame", "PushSame");
        to("HandlePushSame", "PushSame");
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return built;
}

std::shared_ptr<const AnimatorController> TroopAnimations::MergePop() {
    static const std::shared_ptr<const AnimatorController> built = [] {
        auto clip = std::make_shared<AnimationClip>("Pop", 0.35f, false);
        // Starts and ends at unit scale, leaving the model undistorted. "Pop" sits above the mesh,
        // so this scale multiplies with the hips' squash in the Merge state.
        clip->AddCurve("Pop", AnimatedProperty::LocalScale,
                       {{0, {1, 1, 1}}, {0.1f, {1.15f, 0.8f, 1.15f}}, {0.22f, {0.92f, 1.15f, 0.92f}}, {0.35f, {1, 1, 1}}},
                       KeyInterpolation::Smooth);
        auto c = std::make_shared<AnimatorController>("TroopMerge");
        c->AddState("Pop", std::move(clip));
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return built;
}

}  // namespace tp
