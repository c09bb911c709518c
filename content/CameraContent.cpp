/*
 * Nests three objects so that separate motions never write to the same transform: the rig travels
 * between the menu, match and exit views, the mount inside it makes the shop moves, and the camera
 * below stays free for its shakes. Build places the rig in the menu pose, which is also the first
 * key of both moves into the match, so they start without a jump. Two controllers hold the moves
 * as states entered by triggers, and CameraController receives the rig's animator to work with.
 */
#include "content/CameraContent.h"

#include <memory>

#include "battlefield/CameraController.h"
#include "content/Look.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Scene.h"

namespace tp {
namespace {

/// A move of the mount from one pose to another, easing in and out.
std::shared_ptr<AnimationClip> Move(const char* name, float length, Vec3 fromPos, Vec3 fromAng, Vec3 toPos,
                                    Vec3 toAng) {
    // The empty path addresses the object that carries the animator, so the same helper serves
    // both the rig and the shop mount.
    auto clip = std::make_shared<AnimationClip>(name, length, false);
    clip->AddCurve("", AnimatedProperty::LocalPosition, {{0, fromPos}, {length, toPos}}, KeyInterpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::LocalEulerAngles, {{0, fromAng}, {length, toAng}}, KeyInterpolation::Smooth);
    return clip;
}

std::shared_ptr<const AnimatorController> Controller(const MatchAuthoring& m) {
    const MatchAuthoring::CameraMoves& c = m.camera;
    const Vec3 at = m.cameraStartPosition;
    auto intoMatch = Move("Camera_M", c.moveTime, c.menuPosition, c.menuAngles, at, c.matchAngles);
    auto intoWide = Move("Camera_L", c.moveTime, c.menuPosition, c.menuAngles, at, c.matchAngles);
    // Large lanes reach further: the lens opens on the way in, the camera keeps its place.
    intoWide->AddProcedural([from = c.fieldOfView, to = c.wideFieldOfView, length = c.moveTime](Transform* root,
                                                                                              float t) {
        // The animator sits on the rig, two levels above the camera, so the lens has to be looked
        // up below the root.
        Camera* cam = root->gameObject()->GetComponentInChildren<Camera>(true);
        if (!cam) return;
        // Holding u at 1 keeps the lens at its wide value if t runs past the move. The easing is
        // 3u² - 2u³: a quarter of the way in, the lens has opened by about 0.16 of the difference,
        // and halfway by exactly half.
        const float u = std::min(t / length, 1.0f);
        cam->fieldOfView = from + (to - from) * u * u * (3 - 2 * u);
    });
    // Starts from the match pose, and transitions take no blend time, so firing it before a move
    // into the match has ended makes the mount jump to that pose first.
    auto exit = Move("Exit", c.exitTime, at, c.matchAngles, c.exitPosition, c.exitAngles);

    auto ctrl = std::make_shared<AnimatorController>("MainCamera");
    ctrl->AddTrigger("Camera_M").AddTrigger("Camera_L").AddTrigger("Exit");
    ctrl->AddState("Menu", nullptr);
    ctrl->AddState("Camera_M", intoMatch);
    ctrl->AddState("Camera_L", intoWide);
    ctrl->AddState("Exit", exit);
    // States share their trigger's name, which lets one loop wire them. Without self-transitions,
    // a trigger repeated during its own move does not restart it.
    for (const char* s : {"Camera_M", "Camera_L", "Exit"})
        ctrl->AddTransition(AnimatorController::kAnyState, s).If(s).Duration(0).CanTransitionToSelf(false);
    return ctrl;
}

// The camera's own moves inside its mount, for the front end's figures (which stand in
// the mount): into the shop ("CON"), back ("COFF"), and a push toward the figure of a
// completed reward ("RewardFull").
std::shared_ptr<const AnimatorController> ShopController() {
    const Vec3 home{0, 0, 0}, shop = CameraContent::kShopCameraPosition;
    const Vec3 level{0, 0, 0}, shopAngles = CameraContent::kShopCameraAngles;
    auto on = Move("CON", 0.6f, home, level, shop, shopAngles);
    auto off = Move("COFF", 0.6f, shop, shopAngles, home, level);
    // Pushes in by 0.35 s, holds its place until 0.8 s while the roll swings from -4 to 4 degrees,
    // then is home and level at 1.2 s.
    auto full = std::make_shared<AnimationClip>("RewardFull", 1.2f, false);
    full->AddCurve("", AnimatedProperty::LocalPosition,
                   {{0, home}, {0.35f, Vec3{0, 0.35f, 1.0f}}, {0.8f, Vec3{0, 0.35f, 1.0f}}, {1.2f, home}},
                   KeyInterpolation::Smooth);
    full->AddCurve("", AnimatedProperty::LocalEulerAngles,
                   {{0, level}, {0.35f, Vec3{0, 0, -4}}, {0.8f, Vec3{0, 0, 4}}, {1.2f, level}}, KeyInterpolation::Smooth);
    auto ctrl = std::make_shared<AnimatorController>("CameraShop");
    ctrl->AddTrigger("CON").AddTrigger("COFF");
    ctrl->AddState("Idle", nullptr);
    ctrl->AddState("CON", on);
    ctrl->AddState("COFF", off);
    // No transition made here leads into this state, so it has to be started by name; CON and COFF
    // can still interrupt it.
    ctrl->AddState("RewardFull", full);
    for (const char* t : {"CON", "COFF"})
        ctrl->AddTransition(AnimatorController::kAnyState, t).If(t).Duration(0).CanTransitionToSelf(false);
    return ctrl;
}

}  // namespace

void CameraContent::Build(Scene& s, const MatchAuthoring& m) {
    GameObject* rig = s.CreateObject("CameraRig");
    rig->transform()->setPosition(m.camera.menuPosition);
    rig->transform()->setEulerAngles(m.camera.menuAngles);
    // The shop's moves turn a mount of their own, so the camera's shakes stay its own.
    GameObject* shopMount = s.CreateObject("ShopMount", rig->transform());
    GameObject* go = s.CreateObject("Main Camera", shopMount->transform());
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = m.camera.fieldOfView;
    cam->backgroundColor = Color::Hex(Look::kWaterDeep);

    auto* anim = rig->AddComponent<Animator>();
    anim->setRuntimeAnimatorController(Controller(m));
    anim->setEnabled(false);
    rig->AddComponent<CameraController>()->anim = anim;
    shopMount->AddComponent<Animator>()->setRuntimeAnimatorController(ShopController());
}

}  // namespace tp
