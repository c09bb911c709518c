// From a fresh install, the autopilot wins match after match headless: the game
// asks for the rate-us card after every win, and the card appears at most once,
// never before the third win and never over a result card.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameHooks.h"
#include "app/GameSession.h"
#include "app/GameSim.h"
#include "match/GameManager.h"
#include "frontend/GameplayUI.h"
#include "tests/platform/publisher/PublisherTestDir.h"

namespace tp {
namespace {

bool Up(GameObject* go) { return go && go->activeInHierarchy(); }

bool ResultCardUp() {
    GameplayUI* ui = GameplayUI::_instance;
    return ui && (Up(ui->GameOverScreen) || Up(ui->WinnerScreen) || Up(ui->LoseScreen) || Up(ui->RewardUIScreen));
}

TEST(AppRaterAutoplayTest, TwentyWinsFromAFreshInstallShowTheCardOnceAfterTheThirdWin) {
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    testing_support::PublisherTestDir dir;
    GameSession::Config config;
    config.dataDir = dir.path() / "data";
    config.events = dir.path() / "events.jsonl";
    config.seed = 11;
    GameSim game(hooks);
    int wins = 0;
    {
        GameSession session(config, game.Builder());
        ASSERT_TRUE(session.ok()) << session.error();
        bool over = false;
        int cards = 0;
        for (int frame = 0; wins < 20 && frame < 60 * 60 * 90; ++frame) {
            session.Frame(1.0 / 60, false);
            const bool nowOver = GameManager::GameState() == GameState::GAME_OVER;
            if (nowOver && !over && GameManager::WinnerId() == 1) ++wins;
            over = nowOver;
            if (session.publisher().RaterCardsOpened() != cards) {
                cards = session.publisher().RaterCardsOpened();
                SCOPED_TRACE("card after win " + std::to_string(wins));
                EXPECT_GE(wins, 3);
                EXPECT_FALSE(ResultCardUp());
            }
        }
        ASSERT_EQ(wins, 20);
        EXPECT_EQ(cards, 1);
    }
    // The log has one request per win, each saying whether it showed.
    std::ifstream in(config.events);
    int asked = 0, shown = 0;
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j["call"] != "showAppRater") continue;
        ++asked;
        shown += j["args"].at("shown").get<bool>();
    }
    EXPECT_GE(asked, 19);  // the last win's request may come after the loop stopped
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace tp
