// The giant: two friendly Large troops merge into a Large troop that grows, doubles its
// mass and runs faster for its show, then comes back exactly to what it was; in the
// fever cohorts a hidden second Large troop slides out behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/HapticManager.h"
#include "platform/device/RecordingHaptics.h"
#include "platform/publisher/RecordingPublisherSdk.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/runtime/Log.h"
#include "tests/troops/TroopFixture.h"
#include "troops/ForcedTestingParameters.h"

namespace tp {
namespace {

constexpr double kEven[] = {1.0 / 60};
constexpr double kUneven[] = {1.0 / 7, 1.0 / 61, 1.0 / 13, 1.0 / 240, 1.0 / 30};

struct UltimateTest : TroopFixture {
    RecordingPublisherSdk sdk;
    PublisherSdk* previousSdk = PublisherSdk::SetInstance(&sdk);
    RecordingHaptics haptics;
    Haptics* previousHaptics = Haptics::SetInstance(&haptics);
    std::vector<double> frames{std::begin(kEven), std::end(kEven)};
    size_t frameIndex = 0;

    ~UltimateTest() override {
        scene.reset();
        Haptics::SetInstance(previousHaptics);
        PublisherSdk::SetInstance(previousSdk);
    }

    /// Starts the match in `cohort` with haptics on, and the tuning switches object
    /// unless `allowed` is absent (-1).
    void Start(const char* cohort, int allowed = -1) {
        sdk.script().cohort = cohort;
        PlayerPrefs::SetFloat("Prefs_Power_Large_Multiplier", 0.3f);  // Large upgrade level 2
        GameplayUI::setIsHapticOn(0);
        StartMatch();
        scene->CreateObject("HapticManager")->AddComponent<HapticManager>();
        if (allowed >= 0)
            scene->CreateObject("ForcedTestingParameters")->AddComponent<ForcedTestingParameters>()->Ultimate_L_MergeAllowed =
                allowed == 1;
    }
    void Step() { Frame(frames[frameIndex++ % frames.size()]); }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        const float end = Time::time() + seconds;
        while (!done()) {
            if (Time::time() > end) return false;
            Step();
        }
        return true;
    }

    /// A Large troop standing `frontY` inside its own half and a second one walking into
    /// it from behind; returns the giant of their merge, in the merge's frame (listed in
    /// its lane).
    Troop* MakeGiant(bool local, float frontY) {
        Troop* front = Deploy(local, TroopType::Large);
        front->speed = 0;
        front->transform()->setPosition({kLaneX[0], local ? -frontY : frontY, -1.5f});
        Run(0.1f);
        Troop* rear = Deploy(local, TroopType::Large);
        rear->speed = 36;  // a fixed pace: the merge, and the frames the show falls on, stay put
        EXPECT_TRUE(StepUntil([&] { return !rear->gameObject()->activeSelf(); }, 8));
        Lane* lane = local ? LocalLane(0) : BotLane(0);
        return lane->allAddedTroops.empty() ? nullptr : lane->allAddedTroops.back();
    }
    /// The live troop named `name` other than `except`, or null.
    Troop* OtherNamed(const std::string& name, const Troop* except) const {
        for (auto& o : scene->objects())
            if (o->name() == name && !o->destroyPending())
                if (Troop* t = o->GetComponent<Troop>(); t && t != except) return t;
        return nullptr;
    }
    GameObject* Aura(Troop* giant) const {
        for (Transform* c : giant->transform()->children())
            if (c->gameObject()->name() == "MergeFxUltimate(Clone)") return c->gameObject();
        return nullptr;
    }
    static float Scale(const Troop* t) { return t->modelTrans->localScale().x; }
    static float Mass(const Troop* t) { return t->_rigidbody2D->mass(); }
    int SuccessPulses() const {
        int n = 0;
        for (HapticPulse p : haptics.Pulses()) n += p == HapticPulse::Success;
        return n;
    }
};

// ---- the show ----------------------------------------------------------------------------------------

// How far an object strays from its height, read as the frame is drawn.
struct DrawnHeight : Component {
    float ground = 0, lift = 0;
    void LateUpdate() override { lift = std::max(lift, std::fabs(transform()->position().z - ground)); }
};

struct ShowCase {
    bool local;
    const char* cohort;
    bool uneven;
    const char* name;
    int coins;
};

class GiantShowTest : public UltimateTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(GiantShowTest, GrowsChargesAndComesBackExactlyToItsMassSpeedAndColour) {
    const ShowCase c = GetParam();
    Start(c.cohort);
    // Every Large of a side wears its side's body material: give it an odd emission.
    const Color emission0{0.13f, 0.27f, 0.31f, 0.7f};
    (c.local ? gm->BodyL_PlayerMat : gm->BodyL_BOTMat)->SetColor("_EmissionColor", emission0);
    const bool fever = std::string(c.cohort).find("Fev") != std::string::npos;
    LogCapture log;
    Troop* giant = MakeGiant(c.local, 1.5f);
    ASSERT_NE(giant, nullptr);

    EXPECT_EQ(giant->gameObject()->name(), c.name);
    EXPECT_EQ(giant->troopId, std::stoi(c.name));
    EXPECT_EQ(giant->TroopType(), TroopType::Large);
    EXPECT_EQ(giant->player, c.local ? Local() : Bot());
    EXPECT_TRUE(giant->createdFromMerge);
    EXPECT_EQ(score->CurrentLevelScore, c.coins);
    EXPECT_EQ(CountNamed(c.name), fever ? 2 : 1);
    EXPECT_EQ(giant->mergeBlocked, fever);
    GameObject* aura = Aura(giant);
    ASSERT_NE(aura, nullptr);
    Troop* second = OtherNamed(c.name, giant);
    ASSERT_EQ(second != nullptr, fever);
    if (second) {
        EXPECT_FALSE(second->meshRnd->enabled());
        EXPECT_TRUE(second->_rigidbody2D->isKinematic());
        EXPECT_FALSE(InLane(giant->myLane, second));
    }

    // Its own values once it has run, before the show starts (kept slow so that the
    // charge stays inside this short field); from here on the frames may be uneven.
    Step();
    giant->speed = 10;
    const float mass0 = Mass(giant), speed0 = giant->speed;
    if (c.uneven) frames.assign(std::begin(kUneven), std::end(kUneven));
    float maxScale = 0, maxMass = 0, maxSpeed = 0;
    // The glow lies on the ground under the giant in every frame drawn, also while
    // the aura shrinks.
    Transform* glow = aura->transform()->Find("Glow");
    ASSERT_NE(glow, nullptr);
    auto* drawn = glow->gameObject()->AddComponent<DrawnHeight>();
    drawn->ground = glow->position().z;
    ASSERT_TRUE(StepUntil([&] {
        maxScale = std::max(maxScale, Scale(giant));
        maxMass = std::max(maxMass, Mass(giant));
        maxSpeed = std::max(maxSpeed, giant->speed);
        return !aura->activeSelf();
    }, 8));
    if (c.uneven) EXPECT_GT(maxScale, 1.28f);  // the last grow frame may overshoot
    else EXPECT_NEAR(maxScale, 1.3f, 0.035f);  // one frame's growth
    EXPECT_EQ(maxMass, 2 * mass0);
    EXPECT_EQ(maxSpeed, 2.5f * speed0);
    EXPECT_EQ(SuccessPulses(), 1);
    EXPECT_LT(drawn->lift, 0.01f);

    EXPECT_EQ(Mass(giant), mass0);
    EXPECT_EQ(giant->speed, speed0);
    EXPECT_EQ(giant->meshRnd->material()->GetColor("_EmissionColor"), emission0);
    EXPECT_NEAR(Scale(giant), 1.0f, c.uneven ? 0.1f : 0.02f);
    EXPECT_EQ(log.count(std::string("************ Ultimate merging last animation: ")), fever ? 1 : 0);

    if (second) {
        // Out behind the giant (toward its own start line), a normal Large troop again.
        const float behind = c.local ? -1.02f : 1.02f;
        EXPECT_NEAR(Y(second), Y(giant) + behind, 1e-4f);
        EXPECT_TRUE(second->meshRnd->enabled());
        EXPECT_FALSE(second->_rigidbody2D->isKinematic());
        EXPECT_TRUE(second->_collider2D->enabled());
        EXPECT_FALSE(second->separationOngoing);
        EXPECT_TRUE(second->canEnableAccessories);
        EXPECT_EQ(second->meshRnd->material()->GetColor("_EmissionColor"), emission0);
        const float y = Y(second);
        Run(0.5f);
        EXPECT_TRUE(c.local ? Y(second) > y + 0.1f : Y(second) < y - 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GiantShowTest,
    ::testing::Values(ShowCase{true, "", false, "1992", 11 * 2}, ShowCase{false, "", true, "0992", 0},
                      ShowCase{true, "Diff_Fever", true, "1992", 22}, ShowCase{false, "DiffFev_EasierDiff", false, "0992", 0}),
    [](const auto& info) {
        const ShowCase& c = info.param;
        return std::string(c.local ? "Local" : "Bot") + (*c.cohort ? c.cohort : "AnyCohort") +
               (c.uneven ? "UnevenFrames" : "");
    });

// The giant stays big for 1.8 s from the moment the merge freeze lets it go (its 1.4 s
// charge, then 0.4 s as its glow dims), and as it shrinks its weight comes down to its
// own and never below, even over frames as long as the clock allows.
TEST_F(UltimateTest, TheGiantStaysBigForItsChargeAndNeverWeighsLessThanItself) {
    Start("");
    Troop* giant = MakeGiant(true, 1.5f);
    ASSERT_NE(giant, nullptr);
    Step();
    giant->speed = 10;
    const float mass0 = Mass(giant);
    ASSERT_TRUE(StepUntil([&] { return !giant->mergeOngoing && Scale(giant) > 1.25f; }, 3));
    const double released = Time::timeAsDouble();
    const float big = Scale(giant);
    float bigLightest = Mass(giant);
    ASSERT_TRUE(StepUntil([&] {
        if (Scale(giant) < big) return true;
        bigLightest = std::min(bigLightest, Mass(giant));
        return false;
    }, 4));
    // The shrink shows in the first frame after the big phase.
    EXPECT_NEAR(Time::timeAsDouble() - released, 1.8, 1.5 / 60);
    EXPECT_EQ(bigLightest, 2 * mass0) << "full weight through the big phase";
    frames.assign({0.3});  // 0.6 of the shrink per frame: a second step would pass its own weight
    float lightest = Mass(giant);
    ASSERT_TRUE(StepUntil([&] {
        lightest = std::min(lightest, Mass(giant));
        return !Aura(giant)->activeSelf();
    }, 4));
    EXPECT_EQ(lightest, mass0);
    EXPECT_EQ(Mass(giant), mass0);
}

// ---- who may merge again -----------------------------------------------------------------------------

struct BlockCase {
    const char* cohort;
    int allowed;  // Ultimate_L_MergeAllowed; -1 without the switches object
    bool second, giantBlocked, secondBlocked;
};

class GiantBlockTest : public UltimateTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(GiantBlockTest, OnlyTheFeverCohortsMakeASecondTroopAndBlockMerges) {
    const BlockCase c = GetParam();
    Start(c.cohort, c.allowed);
    Troop* giant = MakeGiant(true, 1.5f);
    ASSERT_NE(giant, nullptr);
    Troop* second = OtherNamed("1992", giant);
    ASSERT_EQ(second != nullptr, c.second);
    EXPECT_EQ(giant->mergeBlocked, c.giantBlocked);
    if (second) EXPECT_EQ(second->mergeBlocked, c.secondBlocked);
}

INSTANTIATE_TEST_SUITE_P(Cohorts, GiantBlockTest,
                         ::testing::Values(BlockCase{"", -1, false, false, false}, BlockCase{"FS_Merge", 1, false, false, false},
                                           BlockCase{"Diff_Fever", -1, true, true, true},
                                           BlockCase{"Diff_Fever", 0, true, true, true},
                                           BlockCase{"Diff_Fever", 1, true, true, false},
                                           BlockCase{"DiffFev_EasierDiff", 1, true, true, false}),
                         [](const auto& info) {
                             const BlockCase& c = info.param;
                             return std::string(*c.cohort ? c.cohort : "AnyCohort") +
                                    (c.allowed < 0 ? "NoSwitches" : c.allowed ? "Allowed" : "NotAllowed");
                         });

TEST_F(UltimateTest, OutsideTheFeverCohortsALargeTroopFromBehindMergesWithTheGiantAgain) {
    Start("");
    Troop* giant = MakeGiant(true, 1.5f);
    ASSERT_NE(giant, nullptr);
    giant->speed = 0;  // it waits for the next one
    Run(0.1f);
    Troop* third = Deploy(true, TroopType::Large);
    ASSERT_TRUE(StepUntil([&] { return !third->gameObject()->activeSelf(); }, 8));
    EXPECT_FALSE(giant->gameObject()->activeSelf());
    ASSERT_EQ(LocalLane(0)->allAddedTroops.size(), 1u);
    Troop* again = LocalLane(0)->allAddedTroops.front();
    EXPECT_NE(again, giant);
    EXPECT_EQ(again->gameObject()->name(), "1992");
    EXPECT_EQ(score->CurrentLevelScore, 2 * 22);
}

// ---- the second troop goes away during the show ----------------------------------------------------

struct RemovalCase {
    const char* when;  // "grow", "ride" or "separation"
    bool destroy;      // removed from the scene, or only retired (deactivated)
};

class SecondRemovedTest : public UltimateTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(SecondRemovedTest, TheGiantsShowSkipsItAndStillEndsExactly) {
    const RemovalCase c = GetParam();
    Start("Diff_Fever");
    Troop* giant = MakeGiant(true, 1.5f);
    ASSERT_NE(giant, nullptr);
    Troop* second = OtherNamed("1992", giant);
    ASSERT_NE(second, nullptr);
    GameObject* aura = Aura(giant);
    Step();
    giant->speed = 10;
    const float mass0 = Mass(giant), speed0 = giant->speed;

    const std::string when = c.when;
    if (when == "ride") Run(1.0f);
    if (when == "separation") ASSERT_TRUE(StepUntil([&] { return second->meshRnd->enabled(); }, 5));
    if (when != "grow") Step();
    if (c.destroy) scene->Destroy(second->gameObject());
    else second->gameObject()->SetActive(false);

    ASSERT_TRUE(StepUntil([&] { return !aura->activeSelf(); }, 8));
    EXPECT_EQ(Mass(giant), mass0);
    EXPECT_EQ(giant->speed, speed0);
    EXPECT_EQ(CountNamed("1992"), c.destroy ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Phases, SecondRemovedTest,
                         ::testing::Values(RemovalCase{"grow", true}, RemovalCase{"ride", false},
                                           RemovalCase{"separation", true}),
                         [](const auto& info) { return std::string(info.param.when) + (info.param.destroy ? "Destroyed" : "Retired"); });

TEST_F(UltimateTest, WhenTheGiantLeavesTheMatchMidShowItsSecondTroopStepsOutAndFightsOn) {
    Start("Diff_Fever");
    Troop* giant = MakeGiant(true, 1.5f);
    ASSERT_NE(giant, nullptr);
    Troop* second = OtherNamed("1992", giant);
    ASSERT_NE(second, nullptr);
    Run(1.0f);  // riding hidden inside the charging giant
    ASSERT_FALSE(second->meshRnd->enabled());
    giant->gameObject()->SetActive(false);  // as when it has sunk
    Run(0.1f);
    EXPECT_TRUE(second->meshRnd->enabled());
    EXPECT_FALSE(second->separationOngoing);
    EXPECT_FALSE(second->_rigidbody2D->isKinematic());
    EXPECT_TRUE(second->_collider2D->enabled());
    const float y = Y(second);
    Run(0.5f);
    EXPECT_GT(Y(second), y + 0.1f);
}

// ---- the giant in a fight ------------------------------------------------------------------------------

class GiantShoveTest : public UltimateTest, public ::testing::WithParamInterface<TroopType> {};

TEST_P(GiantShoveTest, TheChargingGiantShovesASingleEnemyBack) {
    pushAndDrop = false;  // shoving only, no water duel
    Start("");
    Troop* enemy = Deploy(false, GetParam());
    Troop* giant = MakeGiant(true, 1.5f);
    ASSERT_NE(giant, nullptr);
    // The enemy waits just ahead of the giant while the merge freezes the lane pair.
    enemy->transform()->setPosition({kLaneX[0], Y(giant) + 1.4f, -1.5f});
    const float y0 = Y(enemy);
    ASSERT_TRUE(StepUntil([&] { return !giant->mergeOngoing; }, 2));
    Run(1.6f);
    EXPECT_GT(Y(enemy), y0 + 0.5f);
    EXPECT_GT(Y(giant), -1.5f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GiantShoveTest, ::testing::Values(TroopType::Small, TroopType::Medium, TroopType::Large),
                         [](const auto& info) { return std::string(TroopTypeName(info.param)); });

}  // namespace
}  // namespace tp
