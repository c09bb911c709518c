// The notification and the spin wheel.
#include "content/screens/ScreenBuilders.h"

#include "content/ScreenArt.h"
#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/SpinWheel.h"
#include "frontend/ScoreManager.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

namespace tp::screens {
namespace {

// The wheel's marker circles its rim once a second.
std::shared_ptr<const AnimatorController> SpinWheelController(float radius) {
    auto spin = std::make_shared<AnimationClip>("Spin", 1.0f, true);
    std::vector<Keyframe> keys;
    for (int i = 0; i <= 16; ++i) {
        // Starts at the top and runs clockwise: i = 0 gives (0, radius) and i = 4 gives (radius,
        // 0). The loop includes i = 16, whose position at 1.0 s equals the first one, so the
        // repeat shows no jump.
        float a = kPi / 2 - 2 * kPi * i / 16;
        keys.push_back({i / 16.0f, Vec3{radius * std::cos(a), radius * std::sin(a), 0}});
    }
    // The path has to match the name of the wheel's child made in BuildOverlays.
    spin->AddCurve("Marker", AnimatedProperty::LocalPosition, std::move(keys));
    auto ctrl = std::make_shared<AnimatorController>("SpinWheel");
    ctrl->AddState("Spin", Clip(spin));
    return ctrl;
}

}  // namespace

void ScreenBuilder::BuildOverlays() {
    gameplay.notification = ui.Panel("Notification", root, box("overlays.Notification"), kPanel);
    gameplay.notification->raycastTarget = false;
    ui.Label("Text", gameplay.notification->transform(), box("overlays.Notification.Text"), "", kBody);
    Hide(gameplay.notification);

    // The face is the wheel's own picture; the marker, a white ball with a gold heart,
    // runs round its track.
    const ScreenBox& wheelBox = box("overlays.SpinWheel");
    Image* wheel = ui.Panel("SpinWheel", root, wheelBox, Color::white(), ImageShape::Circle);
    wheel->sprite = ScreenArt::SpinWheel();
    wheel->preserveAspect = true;
    wheel->raycastTarget = false;
    Image* marker = ui.Panel("Marker", wheel->transform(), box("overlays.SpinWheel.Marker"), Color::white(),
                             ImageShape::Circle);
    marker->raycastTarget = false;
    const ScreenBox& ball = box("overlays.SpinWheel.Marker");
    ui.Panel("Heart", marker->transform(), {0.5f, 0.5f}, {0, 0}, ball.size * 0.55f, kGold, ImageShape::Circle)
        ->raycastTarget = false;
    // It only tells, it takes no press: a troop in the row is charged, drag it.
    // On a plate of its own: the ground beside the lanes may be sand or snow.
    Image* plate = ui.Panel("Caption", wheel->transform(), box("overlays.SpinWheel.Caption"), kPanel);
    plate->raycastTarget = false;
    Text* caption = ui.Label("Text", plate->transform(), {0.5f, 0.5f}, {0, 0}, box("overlays.SpinWheel.Caption").size - Vec2{12, 8},
                             text("overlays.SpinWheel.Caption"), kLabel, kGold, FontStyle::Bold);
    caption->minFontSize = kLabel * 2 / 3;
    auto* wheelAnim = wheel->gameObject()->AddComponent<Animator>();
    wheelAnim->setRuntimeAnimatorController(SpinWheelController(wheelBox.size.x * 0.5f * 99.0f / 128.0f));
    wheel->gameObject()->AddComponent<SpinWheel>();
    gameplay.spinwheel = wheel->gameObject();
    Hide(wheel);
}

}  // namespace tp::screens
