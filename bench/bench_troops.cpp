// Cost of a busy lane pair: ten Small troops a side packed nose to tail, the two
// leaders duelling (bars that never run out, merging off), per fixed step:
//   - BM_TroopLanePair_FixedStep: every troop's FixedUpdate, then the physics step
//     with its contact callbacks (the troop rules), as the frame loop runs them;
//   - BM_BareBox2D_SameBodies: the same twenty bodies in a bare b2World, their
//     velocities set by hand each step;
//   - BM_TroopLanePair_Frame: a whole headless frame of 0.02 s (one fixed step plus
//     Update, sequences and the animators' poses), for scale.
// The ratio of the first two is the troop layer's overhead over the physics it uses.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "battlefield/Lane.h"
#include "battlefield/Player.h"
#include "content/Content.h"
#include "content/TroopTemplates.h"
#include "match/GameManager.h"
#include "match/LevelManager_Game.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "troops/Troop.h"

namespace {

constexpr int kPerSide = 10;
constexpr float kSpacing = 0.6f;  // a Small collider's depth: nose to tail
// The start lines stand at -12 and +12, so that both columns, stretched by their
// friend-ahead contacts to about a unit a troop, stay inside the range.

tp::Template Side(bool local) {
    const std::string name = local ? "PlayerSide" : "BotSide";
    return tp::Template{name, [local, name](tp::Scene& s) {
        tp::GameObject* root = s.CreateObject(name);
        auto* p = root->AddComponent<tp::Player>();
        p->IsLocalPlayer = local;
        p->troopSequenceShort.assign(40, 0);
        for (int i = 0; i < 2; ++i) {
            tp::GameObject* laneObj = s.CreateObject("Lane" + std::to_string(i), root->transform());
            auto* lane = laneObj->AddComponent<tp::Lane>();
            lane->laneId = i;
            tp::GameObject* a = s.CreateObject("Start_S", laneObj->transform());
            a->transform()->setPosition({i == 0 ? -2.4f : 2.4f, local ? -12.0f : 12.0f, -1.5f});
            lane->startPos_S = lane->startPos_M = lane->startPos_L = a;
            p->allLanes.push_back(lane);
        }
        return root;
    }};
}

struct BusyLanePair {
    tp::SettingsStore store;
    tp::SettingsStore* previous = tp::SettingsStore::SetCurrent(&store);
    tp::Scene scene;
    std::vector<tp::Troop*> troops;

    BusyLanePair() {
        tp::Random::InitState(3);
        auto table = std::make_shared<tp::LevelData>();
        tp::Levels row;
        row.maxLevel = 1000;
        row.lane_S = 2;
        table->m_levelDataList.push_back(row);
        tp::GameManager* gm = nullptr;
        scene.SetBuilder([&](tp::Scene& s) {
            gm = s.CreateObject("GameManager")->AddComponent<tp::GameManager>();
            gm->MergeActive = false;
            gm->PlayerTemplate = Side(true);
            gm->BOTTemplate = Side(false);
            gm->troopTemplates = tp::TroopTemplates::All();
            s.CreateObject("LevelManager")->AddComponent<tp::LevelManager_Game>()->normalLevelData = table;
        });
        scene.Load();
        for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60, false);
        gm->StartGame();
        for (int id : {1, 0}) {
            tp::Player* side = tp::GameManager::GetPlayerById(id);
            for (int i = 0; i < kPerSide; ++i) {
                tp::Troop* t = side->CreateTroopRPC(0, side->allLanes[0], tp::TroopType::Small, 1, false);
                const float y = (0.3f + kSpacing * float(i)) * (id == 1 ? -1.0f : 1.0f);
                t->transform()->setPosition({-2.4f, y, -1.5f});
                t->waterHealth->size.x = 1e9f;  // the duel goes on for the whole run
                troops.push_back(t);
            }
        }
        for (int i = 0; i < 100; ++i) scene.Frame(0.02, false);  // contacts made, first runs over
    }
    ~BusyLanePair() { tp::SettingsStore::SetCurrent(previous); }

    /// The work of one fixed step, as the frame loop does it.
    void FixedStep() {
        for (tp::Troop* t : troops) t->FixedUpdate();
        tp::PhysicsWorld2D::Of(scene).FixedStep();
    }
};

void BM_TroopLanePair_FixedStep(benchmark::State& state) {
    BusyLanePair pair;
    for (auto _ : state) pair.FixedStep();
    state.counters["contacts"] = double(tp::PhysicsWorld2D::Of(pair.scene).trackedContactCount());
}

void BM_TroopLanePair_Frame(benchmark::State& state) {
    BusyLanePair pair;
    for (auto _ : state) pair.scene.Frame(0.02, false);
}

void BM_BareBox2D_SameBodies(benchmark::State& state) {
    const auto content = tp::Content::CurrentOrDefault();
    const tp::TroopData::Size small = content ? content->troops->sizes[tp::TroopType::Small] : tp::TroopData::Size{};
    b2World world(b2Vec2(0, 0));
    struct Body {
        b2Body* body;
        float vy;
    };
    std::vector<Body> bodies;
    for (int side : {1, -1}) {
        for (int i = 0; i < kPerSide; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            // The shapes the troop rules leave: the leader 0.1 shorter (enemy contact), the
            // others 0.4 longer (a friend ahead), packed as the troop columns settle.
            const float depth = small.colliderSize.y + (i == 0 ? -0.1f : 0.4f);
            const float lead = (small.colliderSize.y - 0.1f) * 0.5f;
            const float y = i == 0 ? lead : lead + (small.colliderSize.y - 0.1f) * 0.5f + depth * 0.5f +
                                                 (small.colliderSize.y + 0.4f) * float(i - 1);
            def.position.Set(-2.4f, -float(side) * y);
            b2Body* b = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(small.colliderSize.x * 0.5f, depth * 0.5f);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.friction = 0;
            b->CreateFixture(&fd);
            b2MassData md;
            b->GetMassData(&md);
            md.mass = small.mass + 0.1f;
            b->SetMassData(&md);
            bodies.push_back({b, float(side) * small.speed * 0.02f});
        }
    }
    auto step = [&] {
        for (auto& b : bodies) b.body->SetLinearVelocity({0, b.vy});
        world.Step(0.02f, 8, 3);
        int touching = 0;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching();
        benchmark::DoNotOptimize(touching);
    };
    for (int i = 0; i < 100; ++i) step();
    for (auto _ : state) step();
}

}  // namespace

BENCHMARK(BM_TroopLanePair_FixedStep);
BENCHMARK(BM_BareBox2D_SameBodies);
BENCHMARK(BM_TroopLanePair_Frame);
BENCHMARK_MAIN();
