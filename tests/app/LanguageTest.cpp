// One language at a time: a whole run in either language shows no text of the other
// (names aside), the command line and the settings choose it, and the settings'
// switch shows the other language at once and keeps it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/GameHooks.h"
#include "app/PauseCard.h"
#include "app/PlayRun.h"
#include "content/Content.h"
#include "match/GameManager.h"
#include "frontend/GameplayUI.h"
#include "content/PausePort.h"
#include "platform/runtime/Ports.h"
#include "platform/settings/DesktopPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/fixtures/Language.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

std::unique_ptr<PlayRun> StartRun(const std::filesystem::path& dir, const std::string& language, int level = 2) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.seed = 11;
    o.seedGiven = true;
    o.dataDir = dir;
    o.level = level;
    o.frames = 1000000;
    o.lang = language;
    auto run = std::make_unique<PlayRun>(o, MakeGameHooks());
    EXPECT_FALSE(run->Configure().has_value());
    return run;
}

PauseCard* Card(PlayRun& run) { return run.session()->scene().FindObjectOfType<PauseCard>(true); }

// Every text element of the scene, shown or not, against the language shown; the
// offending texts with the element that holds them.
void Walk(PlayRun& run, Language shown, std::map<std::string, std::string>& found) {
    for (Text* t : run.session()->scene().FindObjectsOfType<Text>(true)) {
        if (!test::OtherLanguageIn(t->text, shown).empty()) found.emplace(t->text, t->gameObject()->name());
    }
}

TEST(Language, EveryScreenOfAWholeRunShowsOneLanguage) {
    for (Language shown : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(lang::Name(shown));
        testing_support::PublisherTestDir dir;
        auto run = StartRun(dir.path(), lang::Name(shown));
        EXPECT_EQ(lang::Current(), shown);
        std::map<std::string, std::string> found;
        // The settings page with its values, over the home screen.
        Port<PausePort>().AskPause(PausePage::Settings);
        run->Frame(false);
        ASSERT_TRUE(Card(*run)->shown());
        Walk(*run, shown, found);
        run->SetPaused(false);
        // Home, matching, countdown, the match, its end and the screens after it.
        bool ran = false;
        int after = -1;  // frames since the match ended
        for (int f = 0; f < 60 * 240 && after < 60 * 6; ++f) {
            run->Frame(false);
            ran = ran || GameManager::GameState() == GameState::RUNNING;
            if (after >= 0 || (ran && GameManager::GameState() == GameState::GAME_OVER)) ++after;
            if (f % 20 == 0) Walk(*run, shown, found);
        }
        EXPECT_TRUE(ran);
        EXPECT_GE(after, 60 * 6);
        for (const auto& [text, element] : found) ADD_FAILURE() << element << " shows \"" << text << "\"";
    }
}

TEST(Language, TheCommandLineThenTheSettingsChooseAndTheSwitchShowsTheOtherAtOnce) {
    testing_support::PublisherTestDir dir;
    {
        auto run = StartRun(dir.path(), "");  // no choice yet: as it stands (Chinese for the tests)
        EXPECT_EQ(lang::Current(), Language::Chinese);
        run->Frame(false);
        Port<PausePort>().AskPause(PausePage::Settings);
        run->Frame(false);
        const int loads = run->session()->scene().loadCount();
        Card(*run)->language()->Click();
        run->Frame(false);
        EXPECT_EQ(lang::Current(), Language::English);
        EXPECT_EQ(run->session()->scene().loadCount(), loads + 1);
        // The scene is new, in English, with the settings page open again.
        Text* play = GameplayUI::_instance->PlayButton->GetComponentInChildren<Text>(true);
        EXPECT_EQ(play->text, Content::CurrentOrDefault()->strings.Get("home.PlayButton", Language::English));
        EXPECT_TRUE(Card(*run)->shown());
        EXPECT_TRUE(Card(*run)->language()->gameObject()->activeInHierarchy());
        EXPECT_EQ(DesktopPrefs::Load(dir.path()).language, "en");
        EXPECT_EQ(run->session()->settings().GetString("CurrentPlayerName", "玩家"), "玩家");
    }
    lang::Set(Language::Chinese);
    EXPECT_EQ((StartRun(dir.path(), ""), lang::Current()), Language::English);    // the kept choice
    EXPECT_EQ((StartRun(dir.path(), "zh"), lang::Current()), Language::Chinese);  // the command line's, for the run
    EXPECT_EQ(DesktopPrefs::Load(dir.path()).language, "en");
}

}  // namespace
}  // namespace tp
