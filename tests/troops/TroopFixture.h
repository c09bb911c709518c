#pragma once
// A small match for troop tests: the match core and level manager with a one-row
// table of two narrow lanes per side (local start lines at y = -2.75, the bot's at
// +2.75; the easier table is the same), the real troop templates and merge effects,
// coins and the first-merge pop-ups. No queue and no bot: tests deploy through the
// sides themselves.
// Frames step the virtual clock (1/60 s); nothing sleeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/TroopTemplates.h"
#include "match/GameManager.h"
#include "match/LevelManager_Game.h"
#include "frontend/GameplayUI.h"
#include "frontend/MergePopup.h"
#include "frontend/ScoreManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "troops/Troop.h"

namespace tp {

class TroopFixture : public ::testing::Test {
protected:
    static constexpr float kStartS = 2.75f;
    static constexpr float kLaneX[2] = {-2.4f, 2.4f};

    SettingsStore store;
    SettingsStore* previousStore = SettingsStore::SetCurrent(&store);
    std::shared_ptr<LevelData> table = MakeTable();
    bool pushAndDrop = true;
    std::unique_ptr<Scene> scene;
    GameManager* gm = nullptr;
    ScoreManager* score = nullptr;
    GameplayUI* ui = nullptr;

    ~TroopFixture() override {
        scene.reset();
        Time::setTimeScale(1);
        SettingsStore::SetCurrent(previousStore);
    }

    static std::shared_ptr<LevelData> MakeTable() {
        auto t = std::make_shared<LevelData>();
        t->upgradeValue_S = 0.1f;
        t->upgradeValue_M = 0.2f;
        t->upgradeValue_L = 0.3f;
        t->obstaclePushStrength_S = 0.01f;
        t->obstaclePushStrength_M = 0.02f;
        t->obstaclePushStrength_L = 0.03f;
        Levels row;
        row.maxLevel = 1000;
        row.lane_S = 2;
        t->m_levelDataList.push_back(row);
        return t;
    }

    /// Loads the match and runs it until both sides are paired and the match is running.
    void StartMatch() {
        Random::InitState(7);
        scene = std::make_unique<Scene>();
        scene->SetBuilder([this](Scene& s) { Build(s); });
        scene->Load();
        Run(0.5f);
        ASSERT_NE(Local(), nullptr);
        ASSERT_NE(Bot(), nullptr);
        ASSERT_NE(LocalLane(0)->myOppositeLane, nullptr);
        gm->StartGame();
        // As if the player had already dropped a troop: no tutorial pause at the middle.
        gm->charPlayerCount = 1;
    }

    void Build(Scene& s) {
        gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
        gm->PushAndDropActive = pushAndDrop;
        gm->MergeActive = true;
        gm->PlayerTemplate = Side(true);
        gm->BOTTemplate = Side(false);
        gm->troopTemplates = TroopTemplates::All();
        gm->MergeFX = TroopTemplates::MergeFX();
        gm->MergeFxUltimate = TroopTemplates::MergeFxUltimate();
        for (MaterialPtr* m : {&gm->BodyS_PlayerMat, &gm->BodyM_PlayerMat, &gm->BodyL_PlayerMat, &gm->OthersS_PlayerMat,
                               &gm->OthersM_PlayerMat, &gm->OthersL_PlayerMat, &gm->BodyS_BOTMat, &gm->BodyM_BOTMat,
                               &gm->BodyL_BOTMat, &gm->OthersS_BOTMat, &gm->OthersM_BOTMat, &gm->OthersL_BOTMat})
            *m = Material::Create("SideMat");  // one of each, so a wrong pick shows
        auto* lm = s.CreateObject("LevelManager")->AddComponent<LevelManager_Game>();
        lm->normalLevelData = table;
        lm->EasierlevelsData = table;
        score = s.CreateObject("ScoreManager")->AddComponent<ScoreManager>();
        score->CoinsSS = 5;
        score->CoinsMM = 7;
        score->CoinsLL = 11;
        ui = s.CreateObject("GameplayUI")->AddComponent<GameplayUI>();
        ui->SmallMergePopup = s.CreateObject("SmallMergePopup");
        ui->MediumMergePopup = s.CreateObject("MediumMergePopup");
        for (GameObject* popup : {ui->SmallMergePopup, ui->MediumMergePopup}) {
            popup->AddComponent<MergePopup>();
            popup->SetActive(false);
        }
    }

    static Template Side(bool local) {
        const std::string name = local ? "PlayerSide" : "BotSide";
        return Template{name, [local, name](Scene& s) {
            GameObject* root = s.CreateObject(name);
            auto* p = root->AddComponent<Player>();
            p->IsLocalPlayer = local;
            p->troopSequenceShort.assign(40, 0);
            const float sign = local ? -1.0f : 1.0f;
            for (int i = 0; i < 2; ++i) {
                GameObject* laneObj = s.CreateObject("Lane" + std::to_string(i), root->transform());
                auto* lane = laneObj->AddComponent<Lane>();
                lane->laneId = i;
                auto anchor = [&](const char* n, float y) {
                    GameObject* a = s.CreateObject(n, laneObj->transform());
                    a->transform()->setPosition({kLaneX[i], sign * y, -1.5f});
                    return a;
                };
                lane->startPos_S = anchor("Start_S", kStartS);
                lane->startPos_M = anchor("Start_M", 3.85f);
                lane->startPos_L = anchor("Start_L", 4.95f);
                p->allLanes.push_back(lane);
            }
            return root;
        }};
    }

    Player* Local() const { return GameManager::GetPlayerById(1); }
    Player* Bot() const { return GameManager::GetPlayerById(0); }
    Lane* LocalLane(int i) const { return Local()->allLanes[size_t(i)]; }
    Lane* BotLane(int i) const { return Bot()->allLanes[size_t(i)]; }

    /// Deploys a troop as a side does (the local one 1.05 below its start line).
    Troop* Deploy(bool local, TroopType tt, int lane = 0, int aiLevel = 1) {
        Player* side = local ? Local() : Bot();
        return side->CreateTroopRPC(lane, side->allLanes[size_t(lane)], tt, aiLevel, false);
    }

    void Frame(double dt = 1.0 / 60) { scene->Frame(dt); }
    void Run(float seconds) {
        const int frames = int(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
    }
    /// Steps frames until `done` holds; false if `seconds` pass first.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = int(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    static float Y(const Troop* t) { return t->transform()->position().y; }
    static bool InLane(const Lane* lane, const Troop* t) {
        return std::find(lane->allAddedTroops.begin(), lane->allAddedTroops.end(), t) != lane->allAddedTroops.end();
    }
    static bool BarShown(const Troop* t) { return t->waterHealth->transform()->parent()->gameObject()->activeSelf(); }
    /// The live objects named `name`.
    int CountNamed(const std::string& name) const {
        int n = 0;
        for (auto& o : scene->objects())
            if (o->name() == name && !o->destroyPending()) ++n;
        return n;
    }
};

/// Records the triggers a troop fires, with the game time of each.
struct TriggerLog {
    struct Entry { std::string trigger; float time; };
    std::vector<Entry> entries;
    EventToken token = 0;
    Troop* troop = nullptr;

    explicit TriggerLog(Troop* t) : troop(t) {
        token = t->OnTriggerFired.Subscribe([this](std::string_view s) { entries.push_back({std::string(s), Time::time()}); });
    }
    ~TriggerLog() { troop->OnTriggerFired.Unsubscribe(token); }
    int Count(const std::string& trigger) const {
        int n = 0;
        for (auto& e : entries) n += e.trigger == trigger;
        return n;
    }
    /// The time of the first firing of `trigger`, or -1.
    float TimeOf(const std::string& trigger) const {
        for (auto& e : entries)
            if (e.trigger == trigger) return e.time;
        return -1;
    }
};

}  // namespace tp
