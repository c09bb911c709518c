// A troop tree that leaves the match is kept by the scene and reused for the next troop
// of its size: the match must play, and look, exactly as when every troop is built new,
// and however long the match, the troops' objects stay those of the troops in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/publisher/RecordingPublisherSdk.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "tests/troops/TroopFixture.h"

namespace tp {
namespace {

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%a ", double(v));
    return buf;
}
std::string Num(Vec3 v) { return Num(v.x) + Num(v.y) + Num(v.z); }
std::string Num(Vec2 v) { return Num(v.x) + Num(v.y); }
std::string Num(Color c) { return Num(c.r) + Num(c.g) + Num(c.b) + Num(c.a); }

/// Everything one can see or the rules read of a troop tree's object.
void Describe(GameObject* go, std::string& out) {
    const Transform* t = go->transform();
    out += go->name() + (go->activeSelf() ? " on " : " off ") + Num(t->localPosition()) + Num(t->localEulerAngles()) +
           Num(t->localScale()) + std::to_string(t->childCount()) + "\n";
    for (const auto& owned : go->components()) {
        Component* c = owned.get();
        out += std::string(" ") + typeid(*c).name() + (c->enabled() ? " on " : " off ");
        if (auto* troop = dynamic_cast<Troop*>(c)) {
            out += std::to_string(int(troop->troopType)) + " " + Num(troop->speed) + Num(troop->WaterLeft()) +
                   Num(troop->randomVariation) + Num(troop->obstaclePushStrength) + troop->lastAnimTrigger + " " +
                   std::to_string(troop->troopId) + std::to_string(troop->myAILevel) + std::to_string(troop->IsLocal()) +
                   std::to_string(troop->mergeOngoing) + std::to_string(troop->fellIntoWater) +
                   std::to_string(troop->IsInRange()) + std::to_string(troop->createdFromMerge) +
                   std::to_string(troop->separationOngoing) + std::to_string(int(troop->WornAccessories()));
        } else if (auto* body = dynamic_cast<Rigidbody2D*>(c)) {
            out += Num(body->mass()) + Num(body->velocity()) + Num(body->position()) + std::to_string(body->isKinematic());
        } else if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
            out += Num(box->size());
        } else if (auto* anim = dynamic_cast<Animator*>(c)) {
            const auto state = anim->GetCurrentAnimatorStateInfo();
            out += std::string(state.name) + " " + Num(state.normalizedTime);
        }
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) out += Num(sprite->size) + Num(sprite->color);
        if (auto* r = dynamic_cast<Renderer*>(c)) {
            out += std::to_string(r->sortingOrder);
            for (const MaterialPtr& m : r->sharedMaterials())
                if (m) out += " " + m->name + " " + Num(m->color) + Num(m->GetColor("_EmissionColor"));
        }
        out += "\n";
    }
}

struct ReuseFixture : TroopFixture {
    RecordingPublisherSdk sdk;
    PublisherSdk* previousSdk = PublisherSdk::SetInstance(&sdk);
    int builds = 0;

    ~ReuseFixture() override {
        scene.reset();
        PublisherSdk::SetInstance(previousSdk);
    }

    /// Starts a match whose troop templates count their builds, reused or not.
    void Start(const char* cohort, bool reuse) {
        store.DeleteAll();
        sdk.script().cohort = cohort;
        PlayerPrefs::SetInt("isFirstMergedSmall", 1);
        PlayerPrefs::SetInt("isFirstMergedMedium", 1);
        StartMatch();
        // The sides wear different sets, so a kept tree comes back for a troop that
        // wears another set than the one it wore.
        gm->AccessoriesSelectedID = AccessoriesType::Pirate;
        gm->AIRandomAccessories = AccessoriesType::Pilot;
        for (Template& t : gm->troopTemplates) {
            t.build = [inner = t.build, this](Scene& s) {
                ++builds;
                return inner(s);
            };
            if (!reuse) t.reuse = nullptr;
        }
    }

    /// What the troops look like now: every object of every troop tree, in the
    /// scene's order.
    std::string Troops() const {
        std::string out;
        for (const auto& o : scene->objects()) {
            const Transform* root = o->transform();
            while (root->parent()) root = root->parent();
            if (Troop* t = root->gameObject()->GetComponent<Troop>()) {
                if (root == o->transform()) out += "troop at " + Num(t->transform()->position()) + "\n";
                Describe(o.get(), out);
            }
        }
        return out;
    }
};

struct ReuseCase {
    const char* cohort;
};
struct TroopReuseTest : ReuseFixture, ::testing::WithParamInterface<ReuseCase> {};

// Both sides keep deploying every size on both lanes: troops fight, fall, merge (a
// giant among them, with its rider in the fever cohorts) and score, and their trees come
// back for new ones. Frame by frame, the troops are exactly what they are when every
// troop is built new.
TEST_P(TroopReuseTest, AMatchReusingTroopTreesPlaysAndLooksAsOneBuildingEveryTroop) {
    std::vector<std::string> frames[2];
    int built[2] = {0, 0};
    int giants = 0;
    for (int reuse : {0, 1}) {
        builds = 0;
        Start(GetParam().cohort, reuse == 1);
        Troop::OnMerged.Subscribe([&](Troop*, TroopType t) { giants += t == TroopType::Ultimate; });
        Player::OnHealthChanged.Clear();  // nobody wins: the match goes on
        const TroopType sizes[] = {TroopType::Small, TroopType::Small, TroopType::Medium, TroopType::Large,
                                   TroopType::Large, TroopType::Small, TroopType::Medium, TroopType::Medium};
        for (int step = 0; step < 36; ++step) {
            Deploy(true, sizes[step % 8], step % 2);
            Deploy(false, sizes[step % 8], step % 2);
            for (int f = 0; f < 45; ++f) {
                Frame();
                if (f % 2 == 0) frames[reuse].push_back(Troops());
            }
        }
        built[reuse] = builds;
        scene.reset();
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    for (size_t i = 0; i < frames[0].size(); ++i)
        if (frames[0][i] != frames[1][i]) {
            // The first line that differs, and the troop it belongs to.
            std::istringstream built(frames[0][i]), reused(frames[1][i]);
            std::string a, b, troop;
            while (std::getline(built, a) && std::getline(reused, b) && a == b)
                if (a.rfind("troop at", 0) == 0) troop = a;
            FAIL() << "frame " << 2 * i << ", " << troop << "\n built:  " << a << "\n reused: " << b;
        }
    EXPECT_LT(built[1], built[0] * 3 / 5);  // well over a third came in a kept tree
    EXPECT_GE(giants, 2);               // one in each run at least
}

INSTANTIATE_TEST_SUITE_P(Cohorts, TroopReuseTest,
                         ::testing::Values(ReuseCase{""}, ReuseCase{"Better_Visual"}, ReuseCase{"Diff_Fever"}),
                         [](const auto& info) { return *info.param.cohort ? std::string(info.param.cohort) : "Default"; });

// Five minutes of a lane where two Small troops merge and the Medium they make leaves
// again: the troops' trees are built in the first seconds only, and the scene holds the
// same objects at the end as after the first cycles.
using LongMatchTest = ReuseFixture;

TEST_F(LongMatchTest, OverALongMatchTheTroopsObjectsStayThoseOfTheTroopsInIt) {
    Start("", true);
    EventToken stop = Troop::OnMerged.Subscribe([](Troop* made, TroopType) { made->speed = 0; });
    size_t most[2] = {0, 0};
    int builtEarly = 0;
    for (int cycle = 0; cycle < 150; ++cycle) {
        Troop* front = Deploy(true, TroopType::Small);
        front->speed = 0;
        Run(0.2f);
        Deploy(true, TroopType::Small);
        ASSERT_TRUE(RunUntil([&] { return !front->gameObject()->activeSelf(); }, 5)) << "cycle " << cycle;
        Run(0.5f);
        // The Medium leaves the match, as one pushed back out does.
        Troop* merged = LocalLane(0)->allAddedTroops.back();
        std::erase(LocalLane(0)->allAddedTroops, merged);
        Troop::Retire(merged);
        Run(0.3f);
        if (cycle == 10) builtEarly = builds;
        if (cycle >= 10) most[cycle < 80 ? 0 : 1] = std::max(most[cycle < 80 ? 0 : 1], scene->objects().size());
    }
    Troop::OnMerged.Unsubscribe(stop);
    EXPECT_EQ(builds, builtEarly);
    EXPECT_LE(most[1], most[0]);
}

}  // namespace
}  // namespace tp
