#pragma once
// A scene with the match core and the authored front end, on the virtual clock,
// with an in-memory settings store, a recording publisher SDK and recording haptics.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/Content.h"
#include "content/ScreensContent.h"
#include "match/GameManager.h"
#include "core/GameSettings.h"
#include "core/GameState.h"
#include "core/Globals.h"
#include "frontend/GameplayUI.h"
#include "frontend/RewardManager.h"
#include "frontend/ScoreManager.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/publisher/RecordingPublisherSdk.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"

namespace tp::test {

class FrontEndFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    FrontEndFixture() {
        previousStore_ = SettingsStore::SetCurrent(&store);
        previousSdk_ = PublisherSdk::SetInstance(&sdk);
        previousHaptics_ = Haptics::SetInstance(&haptics);
        Globals::isRestart = false;
        Time::setTimeScale(1);
    }
    ~FrontEndFixture() override {
        scene_.reset();
        Globals::isRestart = false;
        Time::setTimeScale(1);
        Haptics::SetInstance(previousHaptics_);
        PublisherSdk::SetInstance(previousSdk_);
        SettingsStore::SetCurrent(previousStore_);
    }

    /// Loads the scene at this level index (stored first).
    void Load(int level) {
        GameSettings::SetCurrentLevel(level);
        scene_ = std::make_unique<Scene>();
        scene_->SetBuilder([this](Scene& s) {
            gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
            fe = ScreensContent::Build(s, data);
            if (authoredRewards) fe.rewards->fallbackRewards = Content::CurrentOrDefault()->normalLevels->allRewardDatas;
            if (afterBuild) afterBuild(s);
        });
        scene_->Load();
    }
    Scene& scene() { return *scene_; }
    /// Tears the scene down (its managers save as they go), as before a fresh Load.
    void Unload() { scene_.reset(); }

    /// Steps whole frames for about `seconds` of game time.
    void Run(double seconds) {
        const int frames = int(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) scene_->Frame(kFrame, false);
    }
    /// Steps until `pred` holds; returns the game seconds it took (-1 when it never did).
    template <typename Pred>
    double RunUntil(Pred pred, double limit = 20) {
        for (int i = 0; i * kFrame <= limit; ++i) {
            if (pred()) return i * kFrame;
            scene_->Frame(kFrame, false);
        }
        return -1;
    }

    /// Ends the match with this winner (1: the local player), as the match core does.
    void EndMatch(int winner) {
        gm->AnnonceWinnerRPC(winner);
        gm->SetGameState(GameState::GAME_OVER);
    }
    bool Running() const { return gm && gm->gameState == GameState::RUNNING; }

    SettingsStore store;
    RecordingPublisherSdk sdk;
    RecordingHaptics haptics;
    // Code defaults for the numbers a test may change; the authored placement of
    // every element (its texts come from the authored string table).
    ScreensData data = [] {
        ScreensData d;
        d.layout = Content::CurrentOrDefault()->screens.layout;
        return d;
    }();
    std::function<void(Scene&)> afterBuild;
    /// The reward manager gets the shipped reward list (otherwise none: no reward is due).
    bool authoredRewards = false;
    GameManager* gm = nullptr;
    FrontEnd fe;

private:
    SettingsStore* previousStore_;
    PublisherSdk* previousSdk_;
    Haptics* previousHaptics_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace tp::test
