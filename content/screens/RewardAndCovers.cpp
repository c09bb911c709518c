// The reward progress screen with its 3D stage, the black cover and the loading cover;
// and the stage the front end's figures stand on.
//
// Object tree:
//   FrontEnd/RewardScreen                GameplayUI::RewardUIScreen (clear, it only holds
//     Caption, Card                      the controls: the figure shows through)
//     Percent, Bar/Fill                  RewardManager::ProgressText, ProgressBar
//     UseNow, OK                         RewardManager::UseNowButton, GameplayUI::OnRewardOKClicked
//   CameraRig/Reward3DModel              GameManager::Reward3DModel = RewardManager::Reward3DObjectScreen
//     Backdrop, Floor, Glow, Figure      the figure is RewardManager::RewardCharacter
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenButtons.h"
#include "content/CameraContent.h"
#include "content/TroopTemplates.h"
#include "content/screens/ScreenKit.h"
#include "match/GameManager.h"
#include "deployment/TroopShow.h"
#include "frontend/EndScreen.h"
#include "frontend/GameplayUI.h"
#include "frontend/RewardManager.h"
#include "frontend/ScoreManager.h"
#include "frontend/ShowWith.h"
#include "deployment/TroopQueueItem.h"
#include "platform/ui/Text.h"
#include "battlefield/CameraController.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace tp::screens {
namespace {

SpriteRenderer* Flat(Scene& s, const char* name, Transform* parent, Vec3 at, Vec2 size, Color c, SpriteShape shape,
                     int order) {
    GameObject* go = s.CreateObject(name, parent);
    go->transform()->setLocalPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->size = size;
    sr->color = c;
    sr->shape = shape;
    sr->sortingOrder = order;
    return sr;
}

// The screen's two entrances: the caption and the bar pop in; when the set completes
// the caption swells twice and the use-now button bounces in after it.
std::shared_ptr<const AnimatorController> RewardScreenController() {
    const Vec3 one = Vec3::one(), none{0.01f, 0.01f, 1};
    auto pop = [&](AnimationClip& c, const char* path, float at) {
        c.AddCurve(path, AnimatedProperty::LocalScale,
                   {{0, none}, {at, none}, {at + 0.25f, one * 1.12f}, {at + 0.4f, one}}, KeyInterpolation::Smooth);
    };
    auto on = std::make_shared<AnimationClip>("rewardscreenon", 0.6f, false);
    pop(*on, "Caption", 0);
    pop(*on, "Bar", 0.1f);
    auto full = std::make_shared<AnimationClip>("rewardscreenfull", 1.3f, false);
    full->AddCurve("CaptionFull", AnimatedProperty::LocalScale,
                   {{0, none}, {0.25f, one * 1.2f}, {0.45f, one}, {0.7f, one * 1.15f}, {0.9f, one}},
                   KeyInterpolation::Smooth);
    pop(*full, "Bar", 0.1f);
    pop(*full, "UseNow", 0.6f);
    auto ctrl = std::make_shared<AnimatorController>("RewardScreen");
    ctrl->AddState("Idle", nullptr);
    ctrl->AddState("rewardscreenon", Clip(on));
    ctrl->AddState("rewardscreenfull", Clip(full));
    return ctrl;
}

}  // namespace

std::vector<GameObject*> WorldLabels(Scene& s) {
    std::vector<GameObject*> out;
    for (TroopQueueItem* slot : s.FindObjectsOfType<TroopQueueItem>(true))
        if (slot->tmp && slot->tmp->transform()->parent()) out.push_back(slot->tmp->transform()->parent()->gameObject());
    return out;
}

GameObject* FigureStage(Scene& s, const std::string& name, Vec3 at, float width, GameObject* use) {
    GameObject* stage = use ? use : s.CreateObject(name);
    Camera* cam = s.FindObjectOfType<Camera>(true);
    // In the camera's rig, which the front end's camera moves do not turn.
    auto* rig = cam ? cam->GetComponentInParent<CameraController>() : nullptr;
    Transform* mount = rig ? rig->transform() : nullptr;
    stage->transform()->SetParent(mount, false);
    stage->transform()->setLocalPosition(at);
    stage->transform()->setLocalEulerAngles(Vec3{0, 0, 0});
    // Facing the camera (the mount looks along +z): a dark wall that hides the field,
    // a lit ellipse the figures stand on, and a soft gold ring round it.
    Flat(s, "Backdrop", stage->transform(), {0, 0, 5}, {60, 60}, kInk, SpriteShape::Rect, kStageOrder - 3);
    const float floor = CameraContent::kStageFloor;
    Flat(s, "Glow", stage->transform(), {0, floor - 0.05f, 0.6f}, {width + 0.3f, 0.2f * width + 0.07f}, kWheelGlow, SpriteShape::Circle,
         kStageOrder - 2);
    Flat(s, "Floor", stage->transform(), {0, floor - 0.05f, 0.5f}, {width, 0.18f * width}, kField, SpriteShape::Circle,
         kStageOrder - 1);
    stage->SetActive(false);
    return stage;
}

void ScreenBuilder::BuildRewardAndCovers() {
    RewardManager& rm = *frontEnd.rewards;
    // Clear, so the figure on its stage shows; it still takes every press off the field.
    auto* reward = ui.Cover("RewardScreen", root, Color{0, 0, 0, 0});
    gameplay.RewardUIScreen = reward->gameObject();
    // The caption fits the bar: the next outfit while it fills, the new one once it is
    // full (shown with the use-now button, which comes exactly then).
    Text* caption = ui.Label("Caption", reward->transform(), box("reward.Caption"), text("reward.Caption"), kTitle,
                             kText, FontStyle::Bold);
    Text* captionFull = ui.Label("CaptionFull", reward->transform(), box("reward.CaptionFull"), text("reward.CaptionFull"),
                                 kTitle, kGold, FontStyle::Bold);
    Hide(captionFull);
    Text* percent = ui.Label("Percent", reward->transform(), box("reward.Percent"), text("reward.Percent"), kHeadline,
                             kText, FontStyle::Bold);
    Image* bar = ui.Panel("Bar", reward->transform(), box("reward.Bar"), kField, ImageShape::Circle);
    Image* fill = ui.Panel("Fill", bar->transform(), box("reward.Fill"), kGreen, ImageShape::Circle);
    fill->type = ImageType::Filled;
    fill->setFillAmount(0);
    // Wearing the new set at once is the green action; OK is the plain gold one.
    frontEnd.rewardUseNow = ui.MakeButton("UseNow", reward->transform(), box("reward.UseNow"), text("reward.UseNow"), true);
    frontEnd.rewardUseNow->gameObject()->GetComponent<Image>()->color = kGreen;
    frontEnd.rewardOk = ScreenButtons::Of(ui.scene).Add(
        ScreenButton::Ok, ui.MakeButton("OK", reward->transform(), box("reward.OK"), text("reward.OK"), true));
    rm.ProgressBar = fill;
    rm.ProgressText = percent;
    rm.UseNowButton = frontEnd.rewardUseNow->gameObject();
    auto* full = rm.UseNowButton->AddComponent<ShowWith>();
    full->target = captionFull->gameObject();
    full->hidden = {caption->gameObject()};
    Hide(rm.UseNowButton);
    gameplay.RewardUIScreenAnimator = reward->gameObject()->AddComponent<Animator>();
    gameplay.RewardUIScreenAnimator->setRuntimeAnimatorController(RewardScreenController());
    // The result screen and the end card stand aside while the bar fills.
    auto* with = reward->gameObject()->AddComponent<ShowWith>();
    for (GameObject* label : WorldLabels(ui.scene)) with->hidden.emplace_back(label);
    for (GameObject* go : {gameplay.WinnerScreen, gameplay.LoseScreen, frontEnd.endScreen ? frontEnd.endScreen->gameObject() : nullptr})
        if (go) with->hidden.push_back(go);
    Hide(reward);

    // The stage is the match core's reward model, which the OK button puts away.
    GameObject* core = ui.scene.Find("GameManager");
    GameManager* gm = core ? core->GetComponent<GameManager>() : nullptr;
    GameObject* stage = FigureStage(ui.scene, "Reward3DModel", CameraContent::kRewardStage, 3.4f,
                                    gm ? gm->Reward3DModel : nullptr);
    if (gm) gm->Reward3DModel = stage;
    rm.Reward3DObjectScreen = stage;
    GameObject* spot = ui.scene.CreateObject("Figure", stage->transform());
    spot->transform()->setLocalPosition({0, CameraContent::kStageFloor, 0.5f});
    spot->transform()->setLocalEulerAngles({80, 0, 0});
    spot->transform()->setLocalScale(Vec3::one() * 1.45f);
    rm.RewardCharacter = {TroopTemplates::DressedPreview(ui.scene, TroopType::Medium, spot->transform(),
                                                         gm ? gm->BodyM_PlayerMat : nullptr,
                                                         gm ? gm->OthersM_PlayerMat : nullptr, kStageOrder)};

    gameplay.blackScreen = ui.Cover("BlackScreen", root, Color::black())->gameObject();
    Hide(gameplay.blackScreen);

    // The loading cover fills the whole frame in the theme's colour; the screen fades
    // take it away at start-up and bring it back for the play button.
    gameplay.LoadingFadeIn = ui.Cover("LoadingFadeIn", root, kInk)->gameObject();
}

}  // namespace tp::screens
