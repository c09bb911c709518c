#pragma once
// What the program needs from the game, filled in by content: kept apart so the
// command line, the loops and the simulator can be built and tested without it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/PlayerModel.h"
#include "core/LevelData.h"
#include "platform/runtime/Scene.h"

namespace tp {

class GameSession;

struct GameHooks {
    /// Reads and checks the content folder (empty: the built-in one); false with one
    /// line naming the file and field.
    std::function<bool(const std::filesystem::path& dir, std::string* error)> loadContent;
    /// Builds the match scene (at every load).
    Scene::Builder builder;
    /// The match part of --dump-state: state of the match and its sides.
    std::function<nlohmann::ordered_json(Scene&)> dumpMatch;
    /// Installs the autopilot on the local side after a scene load; `seed` is its own
    /// (it never draws from the game's random source); `player` says how it plays.
    std::function<void(Scene&, uint64_t seed, const PlayerModel& player)> autopilot;
    /// The level table a player of `cohort` plays (after loadContent), or null.
    std::function<std::shared_ptr<const LevelData>(const std::string& cohort)> levelTable;
    /// The player's progress for --dump-state: {"upgrades": {...}, "coins": N}.
    std::function<nlohmann::ordered_json()> dumpProgress;
    /// Builds the accessory contact sheet's scene.
    Scene::Builder accessorySheet;
    /// Makes the local troops wear set `id` (an AccessoriesType value) in the scene just built.
    std::function<void(Scene&, int id)> forceAccessory;
    /// The winner once the match has ended, else -1.
    std::function<int()> winner;
};

/// The game's hooks (defined next to main; tests make their own).
GameHooks MakeGameHooks();

}  // namespace tp
