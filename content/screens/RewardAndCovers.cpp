// The reward progress screen, the black cover and the loading cover.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

namespace tp::screens {
namespace {

// The loading cover stands for a moment, then lifts off the top of the screen.
std::shared_ptr<const AnimatorController> CoverController() {
    auto lift = std::make_shared<AnimationClip>("Lift", 0.9f, false);
    lift->AddCurve("", AnimatedProperty::LocalPosition, {{0, Vec3{}}, {0.35f, Vec3{}}, {0.9f, Vec3{0, 1920, 0}}},
                   KeyInterpolation::Smooth);
    auto ctrl = std::make_shared<AnimatorController>("LoadingCover");
    ctrl->AddState("Lift", Clip(lift));
    return ctrl;
}

}  // namespace

void BuildRewardAndCovers(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    FrontEnd& fe = ctx.fe;
    GameplayUI& g = ctx.g;
    Transform* root = ctx.root;
    auto* reward = ui.Cover("RewardScreen", root, kPanel);
    g.RewardUIScreen = reward->gameObject();
    ui.Label("Caption", reward->transform(), {0.5f, 0.5f}, {0, 420}, {900, 120}, "NEW OUTFIT", kTitle, kGold,
             FontStyle::Bold);
    Image* bar = ui.Panel("Bar", reward->transform(), {0.5f, 0.5f}, {0, 150}, {760, 70}, kField);
    Image* fill = ui.Panel("Fill", bar->transform(), {0.5f, 0.5f}, {0, 0}, {760, 70}, kGreen);
    fill->type = ImageType::Filled;
    fill->setFillAmount(0);
    fe.rewardOk = ui.MakeButton("OK", reward->transform(), {0.5f, 0.5f}, {0, -250}, {400, 150}, "OK", true);
    Hide(reward);

    g.blackScreen = ui.Cover("BlackScreen", root, Color::black())->gameObject();
    Hide(g.blackScreen);

    Image* cover = ui.Cover("LoadingFadeIn", root, kInk);
    ui.Label("Title", cover->transform(), {0.5f, 0.5f}, {0, 0}, {900, 140}, "TIDEPUSH", kTitle, kText, FontStyle::Bold);
    cover->gameObject()->AddComponent<Animator>()->setRuntimeAnimatorController(CoverController());
    g.LoadingFadeIn = cover->gameObject();
}

}  // namespace tp::screens
