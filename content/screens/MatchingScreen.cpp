// The matching presentation.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

namespace tp::screens {
namespace {

// The opponent's name pops as the plates come in.
std::shared_ptr<const AnimatorController> OpponentNameController() {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
    auto pop = std::make_shared<AnimationClip>("Opponent", 0.6f, false);
    pop->AddCurve("", AnimatedProperty::LocalScale,
                  {{0, Vec3::one()}, {1.8f, Vec3::one()}, {2.1f, Vec3{1.3f, 1.3f, 1}}, {2.5f, Vec3::one()}},
                  KeyInterpolation::Smooth);
    auto ctrl = std::make_shared<AnimatorController>("OpponentName");
    ctrl->AddState("Idle", Clip(idle));
    ctrl->AddState("Opponent", Clip(pop));
    return ctrl;
}

}  // namespace

void BuildMatchingScreen(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    GameplayUI& g = ctx.g;
    Transform* root = ctx.root;
    // No backdrop: the plates slide out over the starting match, and nothing here
    // may stand in the way of the first drags. The caption and the names being
    // "searched" ride on the VS plate.
    auto* matching = ui.Stretch("Matching", root);
    g.MatchingObject = matching->gameObject();
    Transform* mt = matching->transform();
    auto plate = [&](const std::string& name, Color c, Vec3 start, bool mine) {
        Image* bg = ui.Panel(name, mt, {0.5f, 0.5f}, {start.x, start.y}, {400, 320}, c);
        bg->raycastTarget = false;
        Image* flag = ui.Picture("Flag", bg->transform(), {0.5f, 1}, {0, -100}, {180, 120},
                                 mine ? g.flagSprites.front() : nullptr);
        Text* label = ui.Label("Name", bg->transform(), {0.5f, 0}, {0, 80}, {370, 90}, "", kBody, kText, FontStyle::Bold);
        (mine ? g.GameplayerFlagimage : g.GameOpponentflagimage).push_back(flag);
        (mine ? g.GameplayerNametext : g.GameOpponentNameText).push_back(label);
        return bg->rectTransform();
    };
    g.Playername1 = plate("Playername1", kBlue, g.startPosPlayername1, true);
    g.Playername2 = plate("Playername2", kOrange, g.startPosPlayername2, false);
    auto* oppName = g.GameOpponentNameText.front()->gameObject()->AddComponent<Animator>();
    oppName->setRuntimeAnimatorController(OpponentNameController());
    g.opponentNameAnimator = oppName;
    Image* vs = ui.Panel("PlayernameVS", mt, {0.5f, 0.5f}, {g.startPosPlayernameVS.x, g.startPosPlayernameVS.y},
                         {170, 170}, kGold, ImageShape::Circle);
    vs->raycastTarget = false;
    ui.Label("VS", vs->transform(), {0.5f, 0.5f}, {0, 0}, {150, 120}, "VS", kHeadline, kInk, FontStyle::Bold);
    Image* searching = ui.Panel("Searching", vs->transform(), {0.5f, 0.5f}, {0, 470}, {760, 380}, kPanel);
    searching->raycastTarget = false;
    ui.Label("Caption", searching->transform(), {0.5f, 1}, {0, -60}, {700, 100}, "MATCHING", kHeadline, kText,
             FontStyle::Bold);
    for (int i = 0; i < 4; ++i)
        g.dummynamesText.push_back(ui.Label("Name" + std::to_string(i), searching->transform(), {0.5f, 1},
                                            {0, -150.0f - i * 56}, {700, 54}, "", kLabel, kSecondary));
    g.PlayernameVS = vs->rectTransform();
    Hide(matching);
}

}  // namespace tp::screens
