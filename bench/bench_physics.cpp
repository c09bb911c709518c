// Cost of our 2D physics layer over bare Box2D: 50 boxes in five lanes, shoving
// head-on every step as troops do (each sets its velocity every fixed step), with
// the same bodies, shapes, masses and friction in both. Ours runs whole scene frames
// (behaviours set velocities through Rigidbody2D, hear every contact's stay); bare
// Box2D runs the same loop by hand. The program ends with the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <box2d/box2d.h>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Scene.h"

namespace {

constexpr int kLanes = 5;
constexpr int kPerLane = 10;
constexpr float kSpeed = 0.8f;

struct Spot {
    float x, y, mass, vy;
};

Spot spot(int lane, int i) {
    const bool lower = i < kPerLane / 2;
    return {lane * 2.0f, float(i) - kPerLane / 2 + 0.5f, 1.0f + float((lane + i) % 3), lower ? kSpeed : -kSpeed};
}

class Walker : public tp::Component {
public:
    float vy = 0;
    int stays = 0;
    void Awake() override { rb_ = GetComponent<tp::Rigidbody2D>(); }
    void FixedUpdate() override { rb_->setVelocity({0, vy}); }
    void OnCollisionStay2D(const tp::Collision2D& c) override { stays += c.contactCount; }

private:
    tp::Rigidbody2D* rb_ = nullptr;
};

void BM_OurLayer(benchmark::State& state) {
    tp::Scene scene;
    scene.Load();
    for (int l = 0; l < kLanes; ++l)
        for (int i = 0; i < kPerLane; ++i) {
            const Spot s = spot(l, i);
            tp::GameObject* go = scene.CreateObject("box");
            go->transform()->setPosition({s.x, s.y, 0});
            go->AddComponent<tp::BoxCollider2D>();
            auto* rb = go->AddComponent<tp::Rigidbody2D>();
            rb->setMass(s.mass);
            rb->setConstraints(tp::RigidbodyConstraints2D::FreezeRotation);
            go->AddComponent<Walker>()->vy = s.vy;
        }
    for (int i = 0; i < 10; ++i) scene.Frame(0.02, false);  // contacts established
    for (auto _ : state) scene.Frame(0.02, false);            // one fixed step each
}
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMicrosecond);

void BM_BareBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0, 0));
    std::vector<std::pair<b2Body*, float>> bodies;
    for (int l = 0; l < kLanes; ++l)
        for (int i = 0; i < kPerLane; ++i) {
            const Spot s = spot(l, i);
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(s.x, s.y);
            def.fixedRotation = true;
            b2Body* b = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.5f, 0.5f, b2Vec2(0, 0), 0);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 0;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
            b2MassData md;
            md.mass = s.mass;
            md.center.SetZero();
            md.I = 0;
            b->SetMassData(&md);
            bodies.push_back({b, s.vy});
        }
    auto step = [&] {
        for (auto& [b, vy] : bodies) b->SetLinearVelocity(b2Vec2(0, vy));
        world.Step(0.02f, 8, 3);
    };
    for (int i = 0; i < 10; ++i) step();
    for (auto _ : state) step();
}
BENCHMARK(BM_BareBox2D)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                perIteration[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    std::map<std::string, double> perIteration;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ours = reporter.perIteration.find("BM_OurLayer"), bare = reporter.perIteration.find("BM_BareBox2D");
    if (ours != reporter.perIteration.end() && bare != reporter.perIteration.end() && bare->second > 0)
        std::printf("cost ratio, our layer / bare Box2D: %.3f (goal <= 1.3)\n", ours->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
