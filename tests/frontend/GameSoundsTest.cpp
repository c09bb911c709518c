// The match is heard: the recording output listens to a headless match played by the
// autopilot and to the sounds' own making.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameHooks.h"
#include "app/GameSession.h"
#include "battlefield/Player.h"
#include "content/SoundBank.h"
#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameSounds.h"
#include "frontend/GameplayUI.h"
#include "platform/audio/RecordingAudio.h"

namespace tp {
namespace {

constexpr double kFrame = 1.0 / 60;

// One match played by the autopilot until it has merged and something has fallen
// (false when the match ends first: the seed gave no such match).
bool PlayUntilAMergeAndAFall(const GameHooks& hooks, uint64_t seed) {
    ScopedRecordingAudio audio;
    GameSession::Config config;
    config.seed = seed;
    GameSession::SeedBeforeLoad(config, [](GameSession&) { GameSettings::SetCurrentLevel(1); });
    GameSession session(config, [&](Scene& s) {
        hooks.builder(s);
        hooks.autopilot(s, 74 + seed, PlayerModel{});
    });
    EXPECT_TRUE(session.ok()) << session.error();
    auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) session.Frame(kFrame, false);
    };
    run(0.5);
    EXPECT_EQ(audio->music(), GameSounds::Name(GameMusic::Home));

    auto heard = [&](GameSound s) { return audio->Count(GameSounds::Name(s)); };
    auto merges = [&] {
        return heard(GameSound::MergeMedium) + heard(GameSound::MergeLarge) + heard(GameSound::Giant);
    };
    GameplayUI* ui = GameplayUI::_instance;
    EXPECT_NE(ui, nullptr);
    if (!ui) return false;
    ui->OnPlayButtonClicked();
    for (int i = 0; i < int(120 / kFrame) && GameManager::GameState() != GameState::GAME_OVER &&
                    (merges() == 0 || heard(GameSound::Fall) == 0);
         ++i)
        session.Frame(kFrame, false);
    if (GameManager::GameState() != GameState::RUNNING) return false;
    EXPECT_EQ(heard(GameSound::Tick), 3);
    EXPECT_EQ(heard(GameSound::Go), 1);
    EXPECT_EQ(audio->music(), GameSounds::Name(GameMusic::Match));
    EXPECT_GE(merges(), 1);
    EXPECT_GE(heard(GameSound::Fall), 1);
    EXPECT_GE(heard(GameSound::Drop), 1);

    GameManager::RemotePlayer()->ApplyDamage(100);
    run(1.0);
    EXPECT_EQ(heard(GameSound::Victory), 1);
    EXPECT_EQ(heard(GameSound::Defeat), 0);
    EXPECT_EQ(audio->music(), "");  // the fanfare alone
    run(2.0);
    EXPECT_EQ(audio->music(), GameSounds::Name(GameMusic::Home));  // then the home tune under the card
    return true;
}

TEST(GameSoundsTest, AMatchSoundsItsMergesFallsMusicAndVictory) {
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    // Which seed gives a merge and a fall before the end moves with the content and
    // the bot's tuning; the sounds are what is checked, so the first such match will do.
    bool played = false;
    for (uint64_t seed = 6; seed < 26 && !played; ++seed) played = PlayUntilAMergeAndAFall(hooks, seed);
    EXPECT_TRUE(played) << "no match of 20 seeds had a merge and a fall before its end";
}

TEST(GameSoundsTest, EverySoundIsMadeShortLoudEnoughAndWithoutClipping) {
    const std::vector<SoundClip> clips = SoundBank::Make(22050);
    std::set<std::string> names;
    for (const SoundClip& c : clips) names.insert(c.name);
    for (GameSound s : GameSounds::kAll) EXPECT_TRUE(names.count(std::string(GameSounds::Name(s)))) << GameSounds::Name(s);
    for (GameMusic m : {GameMusic::Home, GameMusic::Match})
        EXPECT_TRUE(names.count(std::string(GameSounds::Name(m)))) << GameSounds::Name(m);
    for (const SoundClip& c : clips) {
        const bool music = c.name.rfind("music_", 0) == 0;
        EXPECT_GT(c.seconds(), music ? 5.0 : 0.03) << c.name;
        EXPECT_LT(c.seconds(), music ? 30.0 : 2.0) << c.name;
        int peak = 0;
        for (int16_t v : c.samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 32767 / 4) << c.name;
        EXPECT_LT(peak, 32767) << c.name;  // soft, never at full scale
    }
}

}  // namespace
}  // namespace tp
