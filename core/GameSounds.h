#pragma once
// The game's sounds by name: every moment a player should hear, and the two music
// loops. content/SoundBank.cpp makes a clip for each name; game code plays them
// through these calls only, so a name is spelt once.
#include <string_view>

#include "core/TroopType.h"

namespace tp {

enum class GameSound {
    PickUp, Drop, Walk, Push, Duel, Fall,
    MergeMedium, MergeLarge, Giant,  // merges, by the size they make
    SlotCharged, Coin, Victory, Defeat, Tick, Go, Button,
};

enum class GameMusic { Home, Match };

struct GameSounds {
    static std::string_view Name(GameSound s);
    static std::string_view Name(GameMusic m);
    /// Every effect, in the enumeration's order.
    static const GameSound kAll[16];

    /// Plays `s` once. The same effect again within 70 ms of real time is dropped, so a
    /// crowd of contacts in one step sounds like one.
    static void Play(GameSound s);
    /// The merge into `result`: rises with the size; the giant has its own.
    static void PlayMerge(TroopType result);
    static void PlayMusic(GameMusic m);
    static void StopMusic();
};

}  // namespace tp
