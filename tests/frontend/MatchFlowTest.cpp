// The whole loop on the real scene, as the program runs it: a fresh data directory
// starts level 1 by itself, a win is stored before any button can be pressed,
// continue reloads into the home screen, and play leads into the next match.
#include <gtest/gtest.h>

#include "content/Strings.h"

#include <fstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/SceneBuilder.h"
#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "frontend/GameplayUI.h"
#include "frontend/ScoreManager.h"
#include "platform/settings/SettingsStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "troops/Troop.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

// Drives a GameSession frame by frame on a scene made by SceneBuilder and checks what the player
// would see, what is on disk and what the publisher was told. Open must come first, since the
// other helpers use the session it creates. The session writes its settings and an event log into
// the test's directory, and the tests read both back while it is still running. Objects reached
// through _instance belong to the current scene, so they are fetched again after a reload.
constexpr double kFrame = 1.0 / 60;

class MatchFlow : public ::testing::Test {
protected:
    // Declared before the session so that it is destroyed after it: the session still has its
    // directory while it shuts down.
    testing_support::PublisherTestDir dir;
    std::unique_ptr<GameSession> session;

    void Open() {
        GameSession::Config config;
        config.dataDir = dir.path();
        config.events = dir.path() / "events.jsonl";
        // A fixed seed gives each run the same starting point.
        config.seed = 11;
        session = std::make_unique<GameSession>(config, [](Scene& s) { SceneBuilder::Build(s); });
        ASSERT_TRUE(session->ok()) << session->error();
    }
    // Tests the condition before stepping, so one that already holds returns 0. At the limit, 20 s
    // or about 1200 frames, it records a failure and returns -1, which also fails a time
    // comparison made on the result.
    template <typename Pred>
    double RunUntil(Pred pred, double limit = 20) {
        for (int i = 0; i * kFrame <= limit; ++i) {
            if (pred()) return i * kFrame;
            session->Frame(kFrame, false);
        }
        ADD_FAILURE() << "never happened";
        return -1;
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one when the
        // division lands just below an integer.
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) session->Frame(kFrame, false);
    }
    static bool Running() { return GameManager::GameState() == GameState::RUNNING; }
    // Reads the log from the start on each call and returns the matching lines from "args" to
    // their end. That tail includes the brace closing the whole event, which is why the expected
    // strings have one more brace than the arguments need.
    std::vector<std::string> Events(const std::string& call) {
        std::ifstream in(dir.path() / "events.jsonl");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"call\":\"" + call + "\"") != std::string::npos) out.push_back(line.substr(line.find("\"args\"")));
        return out;
    }
};

TEST_F(MatchFlow, FreshInstallPlaysTheFirstLevelByItselfAndAWinCarriesOverTheReload) {
    Open();
    // Waits for both sides to exist, so the 0.2 s below is measured from a scene that is set up.
    RunUntil([] { return GameManager::_instance && GameManager::_instance->players.size() == 2; });
    EXPECT_NEAR(RunUntil(Running), 0.2, 2 * kFrame);
    EXPECT_TRUE(Events("gameStarted").empty());

    GameManager::RemotePlayer()->ApplyDamage(100);
    Run(0.55);
    {
        // What a program started now would find.
        SettingsStore reopened(dir.path());
        // The fallback of 0 differs from the expected 1, so a value that was not written to disk
        // fails here.
        EXPECT_EQ(reopened.GetInt("CurrentLevel", 0), 1);
        EXPECT_EQ(reopened.GetInt("Prefs_Winning_Streak", 0), 1);
        // At least the win payment; coins from merges could add to it.
        EXPECT_GE(reopened.GetInt("CurrentScore", 0), session->scene().FindObjectOfType<ScoreManager>()->winningCoin);
    }
    const auto finished = Events("gameFinished");
    ASSERT_EQ(finished.size(), 1u);
    // The opponent falls right at the start, before any merge has earned coins, hence a score of
    // 0.0. The level is already the raised index.
    EXPECT_EQ(finished[0], R"("args":{"won":true,"score":0.0,"level":"1","properties":{}}})");

    Run(2.5);
    GameplayUI::_instance->PlayAgainClicked();
    RunUntil([&] { return session->scene().loadCount() == 2; }, 5);
    Run(0.1);
    // Fetched after the reload, because the earlier scene's GameplayUI does not carry over.
    GameplayUI* ui = GameplayUI::_instance;
    EXPECT_TRUE(ui->HomeScreen->activeSelf());
    EXPECT_EQ(ui->levelText->text, Tr("game.LevelPrefix") + "2");
    Run(1.0);
    EXPECT_FALSE(Running());

    ui->OnPlayButtonClicked();
    EXPECT_NEAR(RunUntil(Running), 1.9, 2 * kFrame);
    const auto started = Events("gameStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], R"("args":{"level":"1","properties":{}}})");
}

TEST_F(MatchFlow, NoWaterBarStaysOnScreenOverTheResult) {
    Open();
    RunUntil(Running);
    std::vector<Troop*> troops;
    // One troop per side, each in that side's first lane, so the bars are checked for the winner
    // and the loser alike.
    for (Player* side : {GameManager::LocalPlayer(), GameManager::RemotePlayer()}) {
        auto& [id, lane] = *side->lanes.begin();
        troops.push_back(side->CreateTroopRPC(id, lane, TroopType::Small, 1, false));
    }
    Run(0.1);
    for (Troop* t : troops) t->ShowWaterBar(true);  // as in a duel
    // The bar is switched through the parent of its fill, so that object's state is read.
    auto barShown = [](Troop* t) { return t->waterHealth->transform()->parent()->gameObject()->activeSelf(); };
    GameManager::LocalPlayer()->ApplyDamage(100);
    // The bars go with the result, half a second after the end: still up at 0.45 s, gone at 0.55
    // s.
    Run(0.45);
    for (Troop* t : troops) EXPECT_TRUE(barShown(t));
    Run(0.1);
    for (Troop* t : troops) EXPECT_FALSE(barShown(t));
}

TEST_F(MatchFlow, FromTheThirdLevelTheMatchingPresentationLeadsIn) {
    Open();
    // The fresh directory would start at index 0, which plays by itself. Storing 2 and reloading
    // gives a home screen that waits for the press.
    GameSettings::SetCurrentLevel(2);
    session->scene().RequestReload();
    Run(0.5);
    GameplayUI::_instance->OnPlayButtonClicked();
    // The plates 0.55 s after the press, three slides and a second, the countdown.
    const float h = GameplayUI::_instance->MathingAnimationHalftime;
    EXPECT_FLOAT_EQ(h, 0.5f);  // as authored: 4.65 s from Play to the match
    EXPECT_NEAR(RunUntil(Running), 0.55 + 3 * h + 1 + 1.6, 2 * kFrame);
}

}  // namespace
}  // namespace tp
