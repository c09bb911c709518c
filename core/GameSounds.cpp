/*
 * Turns sound and music values into clip names and passes them to Audio. Effects go through Play,
 * which drops a repeat of the same sound that comes too soon; music skips that check.
 */
#include "core/GameSounds.h"

#include <array>

#include "platform/audio/Audio.h"
#include "platform/runtime/Time.h"

namespace tp {
namespace {
// Name indexes this by enum value, so the order must follow GameSound. A new sound also needs room
// in kAll and in Play's array of times.
constexpr std::array<std::string_view, 16> kNames = {
    "pickup", "drop", "walk", "push", "duel", "fall", "merge_medium", "merge_large", "giant",
    "slot_charged", "coin", "victory", "defeat", "tick", "go", "button",
};
constexpr double kRepeatGap = 0.07;
}  // namespace

const GameSound GameSounds::kAll[16] = {
    GameSound::PickUp, GameSound::Drop, GameSound::Walk, GameSound::Push, GameSound::Duel, GameSound::Fall,
    GameSound::MergeMedium, GameSound::MergeLarge, GameSound::Giant,
    GameSound::SlotCharged, GameSound::Coin, GameSound::Victory, GameSound::Defeat, GameSound::Tick,
    GameSound::Go, GameSound::Button,
};

std::string_view GameSounds::Name(GameSound s) { return kNames[size_t(s)]; }
std::string_view GameSounds::Name(GameMusic m) { return m == GameMusic::Home ? "music_home" : "music_match"; }

void GameSounds::Play(GameSound s) {
    thread_local std::array<double, 16> last = [] {
        std::array<double, 16> a{};
        // -1 marks a sound not yet played; 0 would mute requests made just after the clock starts.
        a.fill(-1.0);
        return a;
    }();
    const double now = Time::realtimeSinceStartup();
    double& then = last[size_t(s)];
    // A sound played at 10.00 is dropped at 10.05 but plays at 10.08, because dropped requests
    // leave the stored time alone. If the clock has gone back, it plays.
    if (then >= 0 && now >= then && now - then < kRepeatGap) return;
    then = now;
    Audio::Instance().Play(Name(s));
}

void GameSounds::PlayMerge(TroopType result) {
    switch (result) {
        case TroopType::Small:
        case TroopType::Medium: Play(GameSound::MergeMedium); break;
        case TroopType::Large: Play(GameSound::MergeLarge); break;
        case TroopType::Ultimate: Play(GameSound::Giant); break;
    }
}

void GameSounds::PlayMusic(GameMusic m) { Audio::Instance().PlayMusic(Name(m)); }
void GameSounds::StopMusic() { Audio::Instance().PlayMusic(""); }

}  // namespace tp
