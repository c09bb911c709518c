#include "app/GameSession.h"

#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"

namespace tp {

GameSession::GameSession(Config config, Scene::Builder builder) : config_(std::move(config)) {
    store_ = config_.dataDir.empty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(config_.dataDir);
    if (!config_.dataDir.empty() && !store_->IsPersistent())
        error_ = "cannot use the data directory " + config_.dataDir.string();
    if (config_.dataDir.empty() && config_.initialSettings.is_object()) {
        const auto& j = config_.initialSettings;
        if (j.contains("ints") && j["ints"].is_object())
            for (auto& [k, v] : j["ints"].items()) if (v.is_number_integer()) store_->SetInt(k, v.get<int>());
        if (j.contains("floats") && j["floats"].is_object())
            for (auto& [k, v] : j["floats"].items()) if (v.is_number()) store_->SetFloat(k, v.get<float>());
        if (j.contains("strings") && j["strings"].is_object())
            for (auto& [k, v] : j["strings"].items()) if (v.is_string()) store_->SetString(k, v.get<std::string>());
    }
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

    Random::InitState(config_.seed);
    scene_ = std::make_unique<Scene>();
    scene_->SetBuilder(std::move(builder));
    scene_->Load();
}

GameSession::~GameSession() {
    scene_.reset();
    PublisherSdk::SetInstance(previousSdk_);
    sdk_.reset();
    SettingsStore::SetCurrent(previousStore_);
}

void GameSession::Frame(double realDt, bool draw) {
    sdk_->Tick(realDt);
    scene_->Frame(realDt, draw);
}

}  // namespace tp
