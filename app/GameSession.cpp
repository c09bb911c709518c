/*
 * Sets up one running game and takes it down in reverse. The constructor opens the settings store,
 * installs it and the publisher SDK as current, seeds the random source and only then loads the
 * scene, whose builder may use all three. The pointers that were current before are kept and put
 * back by the destructor, so sessions can nest if the inner one closes first. Each frame then
 * ticks the SDK ahead of the scene.
 */
#include "app/GameSession.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

namespace tp {

std::string GameSession::SeedBeforeLoad(Config& config, const std::function<void(GameSession&)>& seed) {
    // The session gets its own copy of the config, so `config` can be rewritten below while it is
    // open. Being installed as current, its store receives what `seed` writes through the static
    // settings.
    GameSession pre(config, [](Scene&) {});
    if (!pre.ok()) return pre.error();
    seed(pre);
    if (config.dataDir.empty()) config.initialSettings = pre.settings().ToJson();
    return {};
}

GameSession::GameSession(Config config, Scene::Builder builder) : config_(std::move(config)) {
    store_ = config_.dataDir.empty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(config_.dataDir);
    // Construction goes on after this error, so the object is complete and the caller has to ask
    // ok().
    if (!config_.dataDir.empty() && !store_->IsPersistent())
        error_ = "cannot use the data directory " + config_.dataDir.string();
    if (config_.dataDir.empty() && config_.initialSettings.is_object()) {
        const auto& j = config_.initialSettings;
        // Only values the store can hold: a log is checked when it is read, and
        // whatever else hands settings in gets no wrapped int or infinite float.
        const auto fitsInt = [](const nlohmann::json& v) {
            // The unsigned case comes first so that a value beyond the signed 64-bit range is
            // never read as signed. 3000000000 is refused here; -5 takes the second branch and
            // passes.
            return v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                   : v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
        };
        const auto fitsFloat = [](const nlohmann::json& v) {
            // Compared as double, before narrowing: 1e39 is refused, and a NaN fails the
            // comparison as well. Whole numbers are accepted.
            return v.is_number() && std::fabs(v.get<double>()) <= double(FLT_MAX);
        };
        if (j.contains("ints") && j["ints"].is_object())
            for (auto& [k, v] : j["ints"].items()) if (fitsInt(v)) store_->SetInt(k, int(v.get<int64_t>()));
        if (j.contains("floats") && j["floats"].is_object())
            for (auto& [k, v] : j["floats"].items()) if (fitsFloat(v)) store_->SetFloat(k, v.get<float>());
        if (j.contains("strings") && j["strings"].is_object())
            for (auto& [k, v] : j["strings"].items()) if (v.is_string()) store_->SetString(k, v.get<std::string>());
    }
    // Taken before the builder runs, so nothing the scene writes can get into the snapshot.
    initialSettings_ = store_->ToJson();
    previousStore_ = SettingsStore::SetCurrent(store_.get());

    LocalPublisherSdk::Config pc;
    pc.headless = config_.headless;
    pc.cohortFlag = config_.cohort;
    pc.dataDir = config_.dataDir;
    pc.eventsFile = config_.events;
    pc.noReward = config_.noReward;
    pc.consentApplies = config_.consent;
    pc.gameSeconds = [] { return Time::timeAsDouble(); };
    sdk_ = std::make_unique<LocalPublisherSdk>(std::move(pc));
    previousSdk_ = PublisherSdk::SetInstance(sdk_.get());

    // Seeding comes before Load, so draws made while the scene is built repeat for the same seed.
    Random::InitState(config_.seed);
    scene_ = std::make_unique<Scene>();
    scene_->SetBuilder(std::move(builder));
    scene_->Load();
}

GameSession::~GameSession() {
    // The scene goes while the store and SDK are still installed, since its objects may use them
    // as they are destroyed. The SDK is then uninstalled before it is freed.
    scene_.reset();
    PublisherSdk::SetInstance(previousSdk_);
    sdk_.reset();
    SettingsStore::SetCurrent(previousStore_);
}

void GameSession::Frame(double realDt, bool draw) {
    sdk_->Tick(realDt);
    // Read before the frame, because a reload can happen inside it and shows only as a changed
    // count.
    const int loads = scene_->loadCount();
    scene_->Frame(realDt, draw);
    // A reload leaves the last match's result screens behind.
    if (scene_->loadCount() != loads) sdk_->OnNewScreen();
}

}  // namespace tp
