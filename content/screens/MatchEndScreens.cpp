// The end of a match: backdrop, end cards, result screens, coin flight.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenKit.h"
#include "frontend/CoinAnimationEvent.h"
#include "frontend/EndScreen.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"

namespace tp::screens {
namespace {

// Coins fly from the match total up to the balance; each landing pulses and the
// balance text is refreshed as the first coins arrive and again at the end.
constexpr int kFlyingCoins = 6;
std::shared_ptr<const AnimatorController> CoinFlightController(Vec2 from, Vec2 to) {
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, false);
    auto fly = std::make_shared<AnimationClip>("Fly", 1.3f, false);
    for (int i = 0; i < kFlyingCoins; ++i) {
        const std::string path = "Coin" + std::to_string(i);
        const float t0 = i * 0.08f, t1 = t0 + 0.2f, t2 = t0 + 0.75f;
        const Vec3 start{from.x + (i - 2.5f) * 40, from.y + (i % 2) * 30, 0};
        idle->AddCurve(path, AnimatedProperty::LocalScale, {{0, Vec3{0, 0, 1}}});
        fly->AddCurve(path, AnimatedProperty::LocalScale,
                      {{0, Vec3{0, 0, 1}}, {t0, Vec3{0, 0, 1}}, {t1, Vec3::one()}, {t2 - 0.05f, Vec3::one()},
                       {t2, Vec3{0, 0, 1}}});
        fly->AddCurve(path, AnimatedProperty::LocalPosition,
                      {{0, start}, {t1, start}, {t2, Vec3{to.x, to.y, 0}}}, KeyInterpolation::Smooth);
        fly->AddEvent(t2, "DoHaptic");
    }
    fly->AddEvent(0.75f, "UpdateScore");
    fly->AddEvent(1.3f, "UpdateScore");
    auto ctrl = std::make_shared<AnimatorController>("CoinFlight");
    ctrl->AddTrigger("Enable");
    ctrl->AddState("Idle", Clip(idle));
    ctrl->AddState("Fly", Clip(fly));
    ctrl->AddTransition(AnimatorController::kAnyState, "Fly").If("Enable");
    return ctrl;
}

}  // namespace

void BuildMatchEndScreens(ScreenContext& ctx) {
    Ui& ui = ctx.ui;
    FrontEnd& fe = ctx.fe;
    GameplayUI& g = ctx.g;
    ScoreManager& sm = ctx.sm;
    Transform* root = ctx.root;
    const auto& coin = ctx.coin;
    auto* over = ui.Cover("GameOverScreen", root, Color{0, 0, 0, 0.5f});
    g.GameOverScreen = over->gameObject();
    auto* overBalance = ui.Panel("Balance", over->transform(), {1, 1}, {-190, -90}, {320, 100}, kPanel);
    ui.Picture("Coin", overBalance->transform(), {0, 0.5f}, {55, 0}, {70, 70}, coin);
    sm.AllScoreText.push_back(ui.Label("Amount", overBalance->transform(), {0.5f, 0.5f}, {30, 0}, {200, 80}, "0", kBody,
                                       kGold, FontStyle::Bold));
    Hide(over);

    auto* cards = ui.Stretch("EndCards", root);
    fe.endScreen = cards->gameObject()->AddComponent<EndScreen>();
    auto card = [&](const std::string& name, Color c, const std::string& headline) {
        Image* ribbon = ui.Panel(name, cards, {0.5f, 0.5f}, {0, 560}, {860, 230}, c);
        ribbon->raycastTarget = false;
        ribbon->transform()->setLocalScale(Vec3{0.2f, 0.2f, 1});
        Image* head = ui.Panel("Headline", ribbon->transform(), {0.5f, 0.5f}, {0, 0}, {700, 150}, kPanel);
        head->raycastTarget = false;
        head->transform()->setLocalScale(Vec3{0, 0, 1});
        ui.Label("Text", head->transform(), {0.5f, 0.5f}, {0, 0}, {680, 140}, headline, kTitle, kText, FontStyle::Bold);
        Hide(head);
        Hide(ribbon);
        fe.endScreen->gameEndCard.push_back(ribbon->gameObject());
        fe.endScreen->gameText.push_back(head);
        fe.endScreen->textSize.push_back(Vec3{1, 1, 1});
    };
    card("WinCard", kGreen, "VICTORY");
    card("LoseCard", kRed, "DEFEAT");
    fe.endScreen->endCardScale = Vec3{1, 1, 1};

    auto* win = ui.Stretch("WinnerScreen", root);
    g.WinnerScreen = win->gameObject();
    g.WinText = ui.Label("WinText", win, {0.5f, 0.5f}, {0, 250}, {900, 110}, "Well played!", kHeadline, kText,
                         FontStyle::Bold);
    ui.Picture("Coin", win, {0.5f, 0.5f}, {-150, 60}, {110, 110}, coin);
    sm.CurrenLevelScoreText.push_back(
        ui.Label("MatchCoins", win, {0.5f, 0.5f}, {60, 60}, {360, 130}, "+0", kTitle, kGold, FontStyle::Bold));
    fe.x3 = ui.MakeButton("X3Button", win, {0.5f, 0.5f}, {0, -200}, {640, 170}, "x3 COINS", true, kHeadline);
    ui.Label("Video", fe.x3->transform(), {0.5f, 0}, {0, -40}, {600, 50}, "watch a short video", kLabel, kSecondary);
    g.X3Button = fe.x3->gameObject();
    fe.noThanks = ui.MakeButton("NoThanks", win, {0.5f, 0.5f}, {0, -420}, {440, 110}, "No thanks", false);
    g.NothanksX3Button = fe.noThanks->gameObject();
    Hide(win);

    auto* lose = ui.Stretch("LoseScreen", root);
    g.LoseScreen = lose->gameObject();
    ui.Label("Headline", lose, {0.5f, 0.5f}, {0, 250}, {900, 110}, "So close!", kHeadline, kText, FontStyle::Bold);
    ui.Picture("Coin", lose, {0.5f, 0.5f}, {-150, 60}, {110, 110}, coin);
    sm.CurrenLevelScoreText.push_back(
        ui.Label("MatchCoins", lose, {0.5f, 0.5f}, {60, 60}, {360, 130}, "+0", kTitle, kGold, FontStyle::Bold));
    fe.loseContinue = ui.MakeButton("Continue", lose, {0.5f, 0.5f}, {0, -240}, {560, 160}, "CONTINUE", true, kHeadline);
    Hide(lose);

    auto* flight = ui.Stretch("CoinFlight", root);
    for (int i = 0; i < kFlyingCoins; ++i) {
        Image* c = ui.Picture("Coin" + std::to_string(i), flight, {0.5f, 0.5f}, {0, 0}, {76, 76}, coin);
        c->transform()->setLocalScale(Vec3{0, 0, 1});
    }
    auto* coinAnim = flight->gameObject()->AddComponent<Animator>();
    coinAnim->setRuntimeAnimatorController(CoinFlightController({0, 60}, {1080.0f / 2 - 190 - 105, 1920.0f / 2 - 90}));
    flight->gameObject()->AddComponent<CoinAnimationEvent>();
    g.coinAnimator = coinAnim;
}

}  // namespace tp::screens
