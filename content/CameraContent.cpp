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
        Camera* cam = root->gameObject()->GetComponentInChildren<Camera>(true);
        if (!cam) return;
        const float u = std::min(t / length, 1.0f);
        cam->fieldOfView = from + (to - from) * u * u * (3 - 2 * u);
    });
    auto exit = Move("Exit", c.exitTime, at, c.matchAngles, c.exitPosition, c.exitAngles);

    auto ctrl = std::make_shared<AnimatorController>("MainCamera");
    ctrl->AddTrigger("Camera_M").AddTrigger("Camera_L").AddTrigger("Exit");
    ctrl->AddState("Menu", nullptr);
    ctrl->AddState("Camera_M", intoMatch);
    ctrl->AddState("Camera_L", intoWide);
    ctrl->AddState("Exit", exit);
    for (const char* s : {"Camera_M", "Camera_L", "Exit"})
        ctrl->AddTransition(AnimatorController::kAnyState, s).If(s).Duration(0).CanTransitionToSelf(false);
    return ctrl;
}

}  // namespace

void CameraContent::Build(Scene& s, const MatchAuthoring& m) {
    GameObject* rig = s.CreateObject("CameraRig");
    rig->transform()->setPosition(m.camera.menuPosition);
    rig->transform()->setEulerAngles(m.camera.menuAngles);
    GameObject* go = s.CreateObject("Main Camera", rig->transform());
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = m.camera.fieldOfView;
    cam->backgroundColor = Color::Hex(Look::kWaterDeep);

    auto* anim = rig->AddComponent<Animator>();
    anim->setRuntimeAnimatorController(Controller(m));
    anim->setEnabled(false);
    rig->AddComponent<CameraController>()->anim = anim;
}

}  // namespace tp
