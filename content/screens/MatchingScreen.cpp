// The matching presentation.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

namespace tp::screens {
namespace {

// The opponent's name pops once the plates are in: they start sliding 0.25 s after
// the clip starts and take `halftime` seconds. The clip lasts until its last key.
std::shared_ptr<const AnimatorController> OpponentNameController(float halftime) {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    const float landed = 0.25f + halftime;
    auto pop = std::make_shared<AnimationClip>("Opponent", landed + 0.75f, false);
    pop->AddCurve("", AnimatedProperty::LocalScale,
                  {{0, Vec3::one()}, {landed + 0.05f, Vec3::one()}, {landed + 0.35f, Vec3{1.3f, 1.3f, 1}},
                   {landed + 0.75f, Vec3::one()}},
                  KeyInterpolation::Smooth);
    auto ctrl = std::make_shared<AnimatorController>("OpponentName");
    ctrl->AddState("Idle", Clip(idle));
    ctrl->AddState("Opponent", Clip(pop));
    return ctrl;
}

}  // namespace

void ScreenBuilder::BuildMatchingScreen() {
    // No backdrop: the plates slide out over the starting match, and nothing here
    // may stand in the way of the first drags. The caption and the names being
    // "searched" ride on the VS plate.
    auto* matching = ui.OverField("Matching", root);  // under the bot's row, as on 9:16
    gameplay.MatchingObject = matching->gameObject();
    Transform* mt = matching->transform();
    // The plates start where the front end slides them from.
    const ScreenBox& plateBox = box("matching.Plate");
    auto plate = [&](const std::string& name, Color colour, Vec3 start, bool mine) {
        Image* bg = ui.Panel(name, mt, plateBox.at, {start.x, start.y}, plateBox.size, colour);
        bg->raycastTarget = false;
        Image* flag = ui.Picture("Flag", bg->transform(), box("matching.Plate.Flag"),
                                 mine ? gameplay.flagSprites.front() : nullptr);
        Text* label = ui.Label("Name", bg->transform(), box("matching.Plate.Name"), "", kBody, kText, FontStyle::Bold);
        (mine ? gameplay.GameplayerFlagimage : gameplay.GameOpponentflagimage).push_back(flag);
        (mine ? gameplay.GameplayerNametext : gameplay.GameOpponentNameText).push_back(label);
        return bg->rectTransform();
    };
    gameplay.Playername1 = plate("Playername1", kBlue, gameplay.startPosPlayername1, true);
    gameplay.Playername2 = plate("Playername2", kOrange, gameplay.startPosPlayername2, false);
    auto* oppName = gameplay.GameOpponentNameText.front()->gameObject()->AddComponent<Animator>();
    oppName->setRuntimeAnimatorController(OpponentNameController(data.MathingAnimationHalftime));
    gameplay.opponentNameAnimator = oppName;
    const ScreenBox& vsBox = box("matching.PlayernameVS");
    Image* vs = ui.Panel("PlayernameVS", mt, vsBox.at, {gameplay.startPosPlayernameVS.x, gameplay.startPosPlayernameVS.y},
                         vsBox.size, kGold, ImageShape::Circle);
    vs->raycastTarget = false;
    ui.Label("VS", vs->transform(), box("matching.VS"), text("matching.VS"), kHeadline, kInk, FontStyle::Bold);
    Image* searching = ui.Panel("Searching", vs->transform(), box("matching.Searching"), kPanel);
    searching->raycastTarget = false;
    ui.Label("Caption", searching->transform(), box("matching.Searching.Caption"), text("matching.Searching.Caption"), kHeadline, kText,
             FontStyle::Bold);
    const ScreenBox& searched = box("matching.Searching.Name");
    for (int i = 0; i < 4; ++i)
        gameplay.dummynamesText.push_back(ui.Label("Name" + std::to_string(i), searching->transform(), searched.at,
                                            searched.pos + searched.step * float(i), searched.size, "", kLabel,
                                            kSecondary));
    gameplay.PlayernameVS = vs->rectTransform();
    Hide(matching);
}

}  // namespace tp::screens
