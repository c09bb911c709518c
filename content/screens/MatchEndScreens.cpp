// The end of a match: backdrop, end cards, result screens, coin flight.
#include "content/screens/ScreenBuilders.h"

#include "content/screens/ScreenButtons.h"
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
// Makes the controller for the flight from one point to another. Tracks are bound by child name,
// "Coin0" to "Coin5", so these paths must match the pictures BuildMatchEndScreens creates under
// the object that carries the Animator.
std::shared_ptr<const AnimatorController> CoinFlightController(Vec2 from, Vec2 to) {
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f, false);
    auto fly = std::make_shared<AnimationClip>("Fly", 1.3f, false);
    for (int i = 0; i < kFlyingCoins; ++i) {
        const std::string path = "Coin" + std::to_string(i);
        // Each coin runs the same timeline 0.08 s after the one before. Coin 0 is fully grown at
        // 0.2 and lands at 0.75; coin 5 starts at 0.4, is grown at 0.6 and lands at 1.15, inside
        // the 1.3 s clip. With more than seven coins the last landing would fall past the clip's
        // end.
        const float t0 = i * 0.08f, t1 = t0 + 0.2f, t2 = t0 + 0.75f;
        // Spreads six coins evenly about the start, from -100 to +100 in x, with odd ones 30
        // higher. The 2.5 is the middle of indices 0 to 5 and has to follow kFlyingCoins.
        const Vec3 start{from.x + (i - 2.5f) * 40, from.y + (i % 2) * 30, 0};
        idle->AddCurve(path, AnimatedProperty::LocalScale, {{0, Vec3{0, 0, 1}}});
        // A coin waits at zero size until t0, grows until t1, and shrinks away in the last 0.05 s
        // before t2.
        fly->AddCurve(path, AnimatedProperty::LocalScale,
                      {{0, Vec3{0, 0, 1}}, {t0, Vec3{0, 0, 1}}, {t1, Vec3::one()}, {t2 - 0.05f, Vec3::one()},
                       {t2, Vec3{0, 0, 1}}});
        // The position holds until t1, so a coin finishes growing before it leaves.
        fly->AddCurve(path, AnimatedProperty::LocalPosition,
                      {{0, start}, {t1, start}, {t2, Vec3{to.x, to.y, 0}}}, KeyInterpolation::Smooth);
        fly->AddEvent(t2, "DoHaptic");
    }
    // Written as plain numbers: 0.75 is the landing of coin 0 and 1.3 the clip length. Both must
    // be changed along with the timings above.
    fly->AddEvent(0.75f, "UpdateScore");
    fly->AddEvent(1.3f, "UpdateScore");
    auto ctrl = std::make_shared<AnimatorController>("CoinFlight");
    ctrl->AddTrigger("Enable");
    ctrl->AddState("Idle", Clip(idle));
    ctrl->AddState("Fly", Clip(fly));
    // Nothing leads back out of Fly. Its last keys leave the coins at zero size, so none stays
    // visible over the balance.
    ctrl->AddTransition(AnimatorController::kAnyState, "Fly").If("Enable");
    return ctrl;
}

}  // namespace

// Builds each screen under root and stores it for gameplay, score and frontEnd. The game-over, win
// and lose screens are hidden as a whole, while the end cards and the coin flight hide only their
// contents. Run this before BuildRewardAndCovers: that method collects WinnerScreen, LoseScreen
// and endScreen for hiding and skips those still null.
void ScreenBuilder::BuildMatchEndScreens() {
    ScreenButtons& buttons = ScreenButtons::Of(ui.scene);
    auto* over = ui.Cover("GameOverScreen", root, kShade);
    gameplay.GameOverScreen = over->gameObject();
    auto* overBalance = ui.Panel("Balance", over->transform(), box("matchend.over.Balance"), kPanel);
    ui.Picture("Coin", overBalance->transform(), box("matchend.over.Coin"), coin);
    score.AllScoreText.push_back(ui.Label("Amount", overBalance->transform(), box("matchend.over.Amount"), text("matchend.over.Amount"), kBody,
                                       kGold, FontStyle::Bold));
    Hide(over);

    auto* cards = ui.Stretch("EndCards", root);
    frontEnd.endScreen = cards->gameObject()->AddComponent<EndScreen>();
    // Each call appends one entry to gameEndCard, gameText and textSize, so the same index means
    // the same card in all three. Ribbon and headline start shrunken and hidden; their full scales
    // are kept apart, in endCardScale and textSize.
    auto card = [&](const std::string& name, Color colour, const std::string& headline) {
        Image* ribbon = ui.Panel(name, cards, box("matchend.card.Ribbon"), colour);
        ribbon->raycastTarget = false;
        ribbon->transform()->setLocalScale(Vec3{0.2f, 0.2f, 1});
        Image* head = ui.Panel("Headline", ribbon->transform(), box("matchend.card.Headline"), kPanel);
        head->raycastTarget = false;
        head->transform()->setLocalScale(Vec3{0, 0, 1});
        ui.Label("Text", head->transform(), box("matchend.card.Text"), headline, kTitle, kText, FontStyle::Bold);
        Hide(head);
        Hide(ribbon);
        frontEnd.endScreen->gameEndCard.push_back(ribbon->gameObject());
        frontEnd.endScreen->gameText.push_back(head);
        frontEnd.endScreen->textSize.push_back(Vec3{1, 1, 1});
    };
    // The call order fixes the indices: 0 is the win card, 1 the lose card.
    card("WinCard", kGreen, text("matchend.card.Win"));
    card("LoseCard", kRed, text("matchend.card.Lose"));
    frontEnd.endScreen->endCardScale = Vec3{1, 1, 1};

    auto* win = ui.OverField("WinnerScreen", root);  // its place over the field on a taller frame too
    gameplay.WinnerScreen = win->gameObject();
    // Each result sits on its card, off the field and the rows under it.
    ui.Panel("Card", win, box("matchend.win.Card"), kPanel)->raycastTarget = false;
    gameplay.WinText = ui.Label("WinText", win, box("matchend.win.WinText"), text("matchend.win.WinText"), kHeadline, kText,
                         FontStyle::Bold);
    ui.Picture("Coin", win, box("matchend.win.Coin"), coin);
    score.CurrenLevelScoreText.push_back(
        ui.Label("MatchCoins", win, box("matchend.win.MatchCoins"), text("matchend.win.MatchCoins"), kTitle, kGold, FontStyle::Bold));
    // The button is kept twice, as a Button in frontEnd and as its object in gameplay. No click
    // handler is attached here.
    frontEnd.x3 = buttons.Add(ScreenButton::TripleCoins, ui.MakeButton("X3Button", win, box("matchend.win.X3Button"),
                                                                   text("matchend.win.X3Button"), true, kHeadline));
    ui.Label("Video", frontEnd.x3->transform(), box("matchend.win.Video"), text("matchend.win.Video"), kLabel, kSecondary);
    gameplay.X3Button = frontEnd.x3->gameObject();
    frontEnd.noThanks = buttons.Add(ScreenButton::NoThanks, ui.MakeButton("NoThanks", win, box("matchend.win.NoThanks"),
                                                                      text("matchend.win.NoThanks"), false));
    gameplay.NothanksX3Button = frontEnd.noThanks->gameObject();
    frontEnd.noThanks->gameObject()->GetComponent<Image>()->color = kField;  // a button on the card
    Hide(win);

    auto* lose = ui.OverField("LoseScreen", root);
    gameplay.LoseScreen = lose->gameObject();
    ui.Panel("Card", lose, box("matchend.lose.Card"), kPanel)->raycastTarget = false;
    ui.Label("Headline", lose, box("matchend.lose.Headline"), text("matchend.lose.Headline"), kHeadline, kText, FontStyle::Bold);
    ui.Picture("Coin", lose, box("matchend.lose.Coin"), coin);
    score.CurrenLevelScoreText.push_back(
        ui.Label("MatchCoins", lose, box("matchend.lose.MatchCoins"), text("matchend.lose.MatchCoins"), kTitle, kGold, FontStyle::Bold));
    frontEnd.loseContinue = buttons.Add(ScreenButton::Continue, ui.MakeButton("Continue", lose, box("matchend.lose.Continue"),
                                                                          text("matchend.lose.Continue"), true, kHeadline));
    Hide(lose);

    // The coins share one box and start at zero size, so nothing shows before the clip spreads
    // them out.
    auto* flight = ui.Stretch("CoinFlight", root);
    for (int i = 0; i < kFlyingCoins; ++i) {
        Image* flying = ui.Picture("Coin" + std::to_string(i), flight, box("matchend.FlyingCoin"), coin);
        flying->transform()->setLocalScale(Vec3{0, 0, 1});
    }
    // The target works out to (245, 870): 540 - 190 - 105 across and 960 - 90 up, measured from
    // the centre of a 1080 by 1920 frame. It is fixed here, so moving the balance panel means
    // changing it too.
    auto* coinAnim = flight->gameObject()->AddComponent<Animator>();
    // From above the match coins to the coin of the balance in the top right corner.
    coinAnim->setRuntimeAnimatorController(CoinFlightController({0, 60}, {1080.0f / 2 - 190 - 105, 1920.0f / 2 - 90}));
    coinAnim->poseOnlyWhenDrawn = true;  // the flying coins take no presses
    flight->gameObject()->AddComponent<CoinAnimationEvent>();
    // The flight starts when the "Enable" trigger is set on this animator, which is not done here.
    gameplay.coinAnimator = coinAnim;
}

}  // namespace tp::screens
