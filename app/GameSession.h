#pragma once
// One running game: its settings store, its publisher SDK and its scene, installed
// as the calling thread's current ones for as long as the session lives. The
// windowed game, headless runs, simulations and tests all drive a session the same
// way: build it, then call Frame once per frame.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/publisher/LocalPublisherSdk.h"
#include "platform/runtime/Scene.h"
#include "platform/settings/SettingsStore.h"

namespace tp {

class GameSession {
public:
    struct Config {
        /// Where settings.json and publisher.json live; empty keeps everything in memory.
        std::filesystem::path dataDir;
        uint64_t seed = 0;
        bool headless = true;
        std::optional<std::string> cohort;
        std::filesystem::path events;
        bool noReward = false;
        bool consent = false;
        /// For a memory-only store: what it holds before the scene loads, in the
        /// settings file's shape (a replay starts from the recorded settings).
        nlohmann::json initialSettings;
    };

    /// Opens the store, installs it and the SDK on this thread, seeds the random
    /// source, and loads the scene with `builder`. Check ok() afterwards.
    GameSession(Config config, Scene::Builder builder);
    /// Uninstalls what it installed; the scene's objects go first.
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// What must be stored before the first scene of `config` loads (the level to
    /// start at: the level manager reads it at load): opens a session on `config`
    /// without a scene, runs `seed` on it and closes it again. A memory-only store's
    /// values are handed on as `config.initialSettings`; a data directory keeps them
    /// itself. Returns the session's error, or empty.
    static std::string SeedBeforeLoad(Config& config, const std::function<void(GameSession&)>& seed);

    bool ok() const { return error_.empty(); }
    uint64_t seed() const { return config_.seed; }
    const std::string& error() const { return error_; }

    /// One frame of `realDt` seconds: the publisher's clock, then the scene; after a
    /// reload, the publisher hears of the new screen.
    void Frame(double realDt, bool draw);

    /// The settings as they were before the scene first loaded.
    const nlohmann::ordered_json& initialSettings() const { return initialSettings_; }
    Scene& scene() { return *scene_; }
    SettingsStore& settings() { return *store_; }
    LocalPublisherSdk& publisher() { return *sdk_; }

private:
    Config config_;
    std::string error_;
    std::unique_ptr<SettingsStore> store_;
    SettingsStore* previousStore_ = nullptr;
    std::unique_ptr<LocalPublisherSdk> sdk_;
    PublisherSdk* previousSdk_ = nullptr;
    std::unique_ptr<Scene> scene_;
    nlohmann::ordered_json initialSettings_;
};

}  // namespace tp
