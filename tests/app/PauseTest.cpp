// The program's own pause: nothing of the game moves while it holds, the card takes
// the presses, and Resume and Home leave it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/GameHooks.h"
#include "app/PauseCard.h"
#include "app/PlayRun.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "match/GameManager.h"
#include "platform/audio/RecordingAudio.h"
#include "content/PausePort.h"
#include "platform/runtime/Ports.h"
#include "platform/runtime/Time.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Text.h"
#include "content/Strings.h"
#include "tests/platform/publisher/PublisherTestDir.h"
#include "troops/Troop.h"

namespace tp {
namespace {

// Lists the positions by side, then lane, then the lane's own order, so two snapshots can be
// compared with ==. A troop added or removed changes the length and shows up as a difference as
// well.
std::vector<Vec3> TroopPositions() {
    std::vector<Vec3> out;
    for (Player* side : {GameManager::LocalPlayer(), GameManager::RemotePlayer()})
        for (Lane* lane : side->allLanes)
            for (Troop* t : lane->allAddedTroops) out.push_back(t->transform()->position());
    return out;
}

// Steps a headless run by hand, one frame at a time. Members are destroyed in reverse order, so
// the run is gone before the data folder it was given; keep dir declared above run.
struct PausedRun : ::testing::Test {
    testing_support::PublisherTestDir dir;
    std::unique_ptr<PlayRun> run;
    bool touchPage = false;
    void SetUp() override { Start(); }
    // Also called again by a test that needs a run with another touchPage, which is read only
    // here. The data folder stays the same, so a second run finds what the first one saved. The
    // fixed seed keeps the autopilot's match from varying with a random one.
    void Start() {
        Options o;
        o.headless = true;
        o.autoplay = true;
        o.seed = 3;
        o.seedGiven = true;
        o.dataDir = dir.path();
        // Far above the few hundred frames a test steps through, so the limit does not end a run
        // early.
        o.frames = 100000;
        run = std::make_unique<PlayRun>(o, MakeGameHooks());
        run->SetTouchPage(touchPage);
        ASSERT_FALSE(run->Configure().has_value());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run->Frame(false);
    }
    // Looked up on every call, since loading the scene again may replace the card. It has to find
    // the card while hidden too: the tests ask for it after Resume.
    PauseCard* Card() { return run->session()->scene().FindObjectOfType<PauseCard>(true); }
};

TEST_F(PausedRun, NothingMovesWhilePausedAndResumeGoesOn) {
    Frames(60 * 8);  // the first level starts by itself; the autopilot deploys
    ASSERT_EQ(GameManager::GameState(), GameState::RUNNING);
    // With no troops on the field, the comparison after the pause would match two empty lists and
    // prove nothing.
    ASSERT_FALSE(TroopPositions().empty());
    const auto before = TroopPositions();
    const double gameTime = Time::timeAsDouble(), realTime = Time::realtimeAsDouble();
    const int deployed = GameManager::_instance->charPlayerCount;

    // In place before the pause begins, so that both the hold and its release reach this recorder.
    ScopedRecordingAudio audio;
    run->SetPaused(true);
    EXPECT_TRUE(Card()->shown());
    EXPECT_TRUE(audio->held());
    Frames(120);
    EXPECT_EQ(TroopPositions(), before);
    // Exact equality on purpose: over 120 paused frames neither clock may creep forward, not even
    // by a rounding error.
    EXPECT_EQ(Time::timeAsDouble(), gameTime);
    EXPECT_EQ(Time::realtimeAsDouble(), realTime);
    EXPECT_EQ(GameManager::_instance->charPlayerCount, deployed);  // the card keeps the pointer

    // Click works the button directly, and its effect is checked before another frame runs.
    Card()->resume()->Click();
    EXPECT_FALSE(run->paused());
    EXPECT_FALSE(Card()->shown());
    EXPECT_FALSE(audio->held());
    Frames(30);
    EXPECT_GT(Time::timeAsDouble(), gameTime);
    EXPECT_NE(TroopPositions(), before);
}

TEST_F(PausedRun, ThePauseButtonAsksAndHomeLeavesTheMatch) {
    Frames(60 * 3);
    ASSERT_EQ(GameManager::GameState(), GameState::RUNNING);
    Port<PausePort>().AskPause(PausePage::Card);  // what the match screen's pause button does
    // The request goes through a port and gets one frame to be taken up, whereas the tests read
    // the effect of SetPaused straight away.
    Frames(1);
    EXPECT_TRUE(run->paused());
    // Counted before the click, so that the one extra load can be put down to Home.
    const int loads = run->session()->scene().loadCount();
    Card()->home()->Click();
    Frames(2);
    EXPECT_FALSE(run->paused());
    EXPECT_EQ(run->session()->scene().loadCount(), loads + 1);

    // The home screen's settings open the card straight on its settings page.
    Port<PausePort>().AskPause(PausePage::Settings);
    Frames(1);
    EXPECT_TRUE(run->paused());
    // Resume hidden and Reset visible is how the test tells the settings page from the card's
    // first page.
    EXPECT_FALSE(Card()->resume()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Card()->reset()->gameObject()->activeInHierarchy());
}

TEST_F(PausedRun, ResetAsksTwiceThenPutsTheSaveAsideAndStartsAfresh) {
    Frames(60);
    SettingsStore& store = run->session()->settings();
    store.SetInt("CurrentLevel", 6);
    // An easily recognised value: it must vanish from the store and turn up in the file put aside.
    store.SetInt("CurrentScore", 900);
    run->SetPaused(true);
    PauseCard* card = Card();
    card->settings()->Click();
    card->reset()->Click();  // only asks
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 6);
    const int loads = run->session()->scene().loadCount();
    card->reset()->Click();
    EXPECT_FALSE(run->paused());
    // Asks for the key itself, because GetInt would hide a missing one behind its default.
    EXPECT_FALSE(store.HasKey("CurrentLevel"));
    EXPECT_FALSE(store.HasKey("CurrentScore"));
    Frames(2);
    EXPECT_EQ(run->session()->scene().loadCount(), loads + 1);

    int asides = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 can match only at the very start, so this skips names without the
        // prefix, such as settings.json itself.
        if (name.rfind("settings.json.reset-", 0) != 0) continue;
        ++asides;
        std::ifstream in(e.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Matches the text as written, including the space after the colon, so it depends on how
        // the store formats its JSON.
        EXPECT_NE(text.find("\"CurrentScore\": 900"), std::string::npos) << text;
    }
    // Exactly one file: the first click, which only asks, must not have put anything aside.
    EXPECT_EQ(asides, 1);
}

TEST_F(PausedRun, HowToPlayOpensFromBothSettingsWithItsThreePicturesAndClosesBackWhereItCameFrom) {
    Frames(60);
    run->SetPaused(true);
    PauseCard* card = Card();
    card->settings()->Click();
    ASSERT_TRUE(card->howToPlay()->gameObject()->activeInHierarchy());
    card->howToPlay()->Click();
    EXPECT_TRUE(card->howToPlayShown());
    EXPECT_FALSE(card->reset()->gameObject()->activeInHierarchy());  // one page at a time
    GameObject* page = card->transform()->Find("PauseBlocker/HowToPlay")->gameObject();
    std::vector<const Picture*> pictures;
    // Other images may sit on the page, so only those on an object called Picture and with a
    // sprite set are counted.
    for (Image* img : page->GetComponentsInChildren<Image>())
        if (img->gameObject()->name() == "Picture" && img->sprite) pictures.push_back(img->sprite.get());
    ASSERT_EQ(pictures.size(), 3u);
    // Checks a 6:5 shape by cross-multiplying, which avoids integer division: 600 by 500 gives
    // 6000 on both sides.
    for (const Picture* pic : pictures) EXPECT_EQ(pic->width() * 10, pic->height() * 12);
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);

    Frames(30);  // it holds like the rest of the card
    EXPECT_TRUE(card->howToPlayShown());
    // Opened from the card's settings, the page closes back onto them and the game stays paused.
    // Opened straight through the port, below, closing it ends the pause.
    card->transform()->Find("PauseBlocker/HowToPlay/Close")->gameObject()->GetComponent<Button>()->Click();
    EXPECT_FALSE(card->howToPlayShown());
    EXPECT_TRUE(card->reset()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(run->paused());

    // The home screen's settings open it straight; closing it goes back to the game.
    run->SetPaused(false);
    Port<PausePort>().AskPause(PausePage::HowToPlay);  // what its button there does
    Frames(1);
    EXPECT_TRUE(run->paused());
    EXPECT_TRUE(card->howToPlayShown());
    EXPECT_FALSE(card->resume()->gameObject()->activeInHierarchy());
    card->transform()->Find("PauseBlocker/HowToPlay/Close")->gameObject()->GetComponent<Button>()->Click();
    EXPECT_FALSE(run->paused());
    EXPECT_FALSE(card->shown());
}

// The texts of the card a player can see now.
std::string ShownTexts(PauseCard* card) {
    std::string all;
    // Each text ends with a newline, so a search cannot match across the end of one and the start
    // of the next.
    for (Text* t : card->gameObject()->GetComponentsInChildren<Text>())
        if (t->gameObject()->activeInHierarchy()) all += t->text + "\n";
    return all;
}

TEST_F(PausedRun, APhonesPageHasNoKeyOrWindowTextsAndPausesWhenThePageIsHidden) {
    // SetUp has already started a run without the touch page, so setting this has no effect until
    // the loop starts a new one.
    touchPage = true;
    // The language is shared by the whole process and is put back at the end for the tests that
    // follow.
    const Language before = lang::Current();
    for (Language language : {Language::English, Language::Chinese}) {
        lang::Set(language);
        // Ends the old run before the next is built, so two never share the data folder.
        run.reset();
        Start();
        Frames(60);
        run->PageHidden();  // the player switched to another app
        ASSERT_TRUE(run->paused());
        PauseCard* card = Card();
        std::string shown = ShownTexts(card);
        card->settings()->Click();
        // Adds the settings page to the first page's texts, so that the search below covers both.
        shown += ShownTexts(card);
        // Words of both languages are looked for in both rounds, which also catches a text left
        // untranslated. The space in "M " keeps words that merely begin with M from matching.
        for (const char* desktopOnly : {"Esc", "F11", "M ", "Fullscreen", "window", "全屏", "窗口", "静音，"})
            EXPECT_EQ(shown.find(desktopOnly), std::string::npos) << desktopOnly << " in:\n" << shown;
        EXPECT_NE(shown.find(language == Language::English ? "page is hidden: on" : "页面隐藏时暂停：开"),
                  std::string::npos) << shown;
        EXPECT_FALSE(card->fullscreen()->gameObject()->activeInHierarchy());

        // Switched off, hiding the page no longer pauses.
        card->focusPause()->Click();
        EXPECT_NE(ShownTexts(card).find(language == Language::English ? "hidden: off" : "暂停：关"), std::string::npos);
        run->SetPaused(false);
        run->PageHidden();
        EXPECT_FALSE(run->paused());
        run->SetPaused(true);  // on again, as the data folder keeps it for the next round
        card->settings()->Click();
        card->focusPause()->Click();
    }
    lang::Set(before);
}

}  // namespace
}  // namespace tp
