// The match is heard: the recording output listens to a headless match played by the
// autopilot and to the sounds' own making.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/GameHooks.h"
#include "app/GameSession.h"
#include "battlefield/Player.h"
#include "content/SoundBank.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameSounds.h"
#include "frontend/GameplayUI.h"
#include "platform/audio/RecordingAudio.h"

namespace tp {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(GameSoundsTest, AMatchSoundsItsMergesFallsMusicAndVictory) {
    ScopedRecordingAudio audio;
    GameHooks hooks = MakeGameHooks();
    std::string err;
    ASSERT_TRUE(hooks.loadContent("", &err)) << err;
    GameSession::Config config;
    config.seed = 6;  // a match that has a merge and a fall before it ends
    GameSession::SeedBeforeLoad(config, [](GameSession&) { GameSettings::SetCurrentLevel(1); });
    GameSession session(config, [&](Scene& s) {
        hooks.builder(s);
        hooks.autopilot(s, 80, PlayerModel{});
    });
    ASSERT_TRUE(session.ok()) << session.error();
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
    ASSERT_NE(ui, nullptr);
    ui->OnPlayButtonClicked();
    for (int i = 0; i < int(120 / kFrame) && GameManager::GameState() != GameState::GAME_OVER &&
                    (merges() == 0 || heard(GameSound::Fall) == 0);
         ++i)
        session.Frame(kFrame, false);
    ASSERT_EQ(GameManager::GameState(), GameState::RUNNING) << "the match ended before a merge and a fall";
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
    EXPECT_EQ(audio->music(), "");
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
