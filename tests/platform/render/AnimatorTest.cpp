/*
 * Plays small hand-built state machines through an Animator and checks what a game would see: the
 * current state, the pose of a child object, the events heard and the errors logged. The fixture
 * builds one object with a Listener and an Animator, plus a child called "Body" that the clips
 * move by name. A typical test fills a controller, installs it with use(), steps the scene with
 * frames() and reads the results back. Times are chosen to fall on whole frames of 1/60 s, so 30
 * frames are half a second at normal time scale. The time scale is global and is put back after
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Animator.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

using namespace tp;

namespace {

constexpr double kFrame = 1.0 / 60;

// The single key at time 0 holds for the whole clip, so the body's x alone tells which state is
// posing it: holdX("jump", 1) keeps it at 1 from the first frame.
std::shared_ptr<AnimationClip> holdX(std::string name, float x, float length = 1, bool loop = false) {
    auto c = std::make_shared<AnimationClip>(std::move(name), length, loop);
    c->AddCurve("Body", AnimatedProperty::LocalPosition, {{0, {x, 0, 0}}});
    return c;
}

// Writes down the methods animation events call on its object, with the game time.
struct Listener : Component {
    void listen(std::vector<std::string> names) {
        // The lambda copies the name because the vector it comes from is gone when listen()
        // returns, long before an event calls it.
        for (auto& n : names) RegisterMethod(n, [this, n] { calls.push_back({n, Time::time()}); });
    }
    struct Call {
        std::string name;
        float time;
    };
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.name);
        return out;
    }
    std::vector<Call> calls;
};

// The scene creates the objects and the fixture keeps plain pointers to them, so they are good
// only while the scene keeps those objects. The child must be called "Body", since the clips find
// their target by that name.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Load();
        root = scene.CreateObject("Troop");
        body = scene.CreateObject("Body", root->transform());
        listener = root->AddComponent<Listener>();
        anim = root->AddComponent<Animator>();
    }
    // The scale is static and outlasts the scene: the clip event test ends at 0.5, which would
    // slow every test run after it in the same process.
    void TearDown() override { Time::setTimeScale(1); }
    // dt is the frame's length before the time scale is applied, so at scale 0.5 a default frame
    // moves game time by 1/120 s.
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) scene.Frame(dt);
    }
    void use(std::shared_ptr<AnimatorController> c) { anim->setRuntimeAnimatorController(std::move(c)); }
    float bodyX() const { return body->transform()->localPosition().x; }

    Scene scene;
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Listener* listener = nullptr;
    Animator* anim = nullptr;
};

}  // namespace

TEST_F(AnimatorTest, TriggerMovesToItsStateAndIsUsedUp) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Jump");
    c->AddState("Idle", holdX("idle", 0));
    c->AddState("Jump", holdX("jump", 1, 0.5f));
    // This transition has one condition, the trigger. If the trigger stayed set after use, it
    // would pull the machine back to Jump as soon as it reached Idle.
    c->AddTransition(AnimatorController::kAnyState, "Jump").If("Jump");
    // The exit time is a fraction of the clip, so 1 means the end of the 0.5 s jump, which is 30
    // frames.
    c->AddTransition("Jump", "Idle").ExitTime(1);
    use(c);
    frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    anim->SetTrigger("Jump");
    frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Jump");
    EXPECT_EQ(bodyX(), 1.0f);
    frames(30);  // the jump ends; the used trigger does not bring it back
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    frames(30);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_EQ(bodyX(), 0.0f);
}

TEST_F(AnimatorTest, UnknownParameterLogsOneLineAndChangesNothing) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Run");
    c->AddState("Idle", holdX("idle", 0));
    use(c);
    LogCapture log;
    anim->SetTrigger("Fly");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "Parameter 'Fly' does not exist.");
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    log.clear();
    EXPECT_FALSE(anim->GetBool("Walk"));
    // A wrong type is reported in the same words as a missing name, and the bool called "Run" must
    // keep its value.
    anim->SetFloat("Run", 1);  // exists, but not as a float
    EXPECT_EQ(log.count("Parameter 'Walk' does not exist."), 1);
    EXPECT_EQ(log.count("Parameter 'Run' does not exist."), 1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(anim->GetBool("Run"));
}

TEST_F(AnimatorTest, BoolAndFloatConditionsChooseTheState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Running").AddFloat("Speed", 1);
    c->AddState("Idle", holdX("idle", 0));
    c->AddState("Run", holdX("run", 1, 1, true));
    c->AddState("Sprint", holdX("sprint", 2, 1, true));
    c->AddTransition("Idle", "Run").If("Running");
    c->AddTransition("Run", "Idle").IfNot("Running");
    // Both conditions must hold. Running alone leaves the machine in Run, because Speed starts at
    // 1 and has to pass 2.
    c->AddTransition("Run", "Sprint").If("Running").Greater("Speed", 2);
    c->AddTransition("Sprint", "Run").Less("Speed", 2);
    use(c);
    struct Step { bool running; float speed; const char* state; };
    // Each step gets one frame, so each expected state is at most one transition from the one
    // before. The speeds 1 and 3 lie on either side of the limit 2, and the limit itself is not
    // tried.
    for (Step s : {Step{false, 1, "Idle"}, Step{true, 1, "Run"}, Step{true, 3, "Sprint"}, Step{true, 1, "Run"},
                   Step{false, 1, "Idle"}}) {
        anim->SetBool("Running", s.running);
        anim->SetFloat("Speed", s.speed);
        frames(1);
        EXPECT_EQ(anim->GetCurrentStateName(), s.state);
    }
    EXPECT_TRUE(anim->GetBool("Running") == false && anim->GetFloat("Speed") == 1);
}

TEST_F(AnimatorTest, ClipEventCallsItsMethodAtItsTimeInGameTime) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        listener->calls.clear();
        // The second pass registers "Ping" again on the same listener, so the count of one below
        // also requires that a name registered twice is called once.
        listener->listen({"Ping"});
        auto clip = std::make_shared<AnimationClip>("coins", 1.0f);
        clip->AddEvent(0.5f, "Ping");
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Fly", clip);
        use(c);
        Time::setTimeScale(scale);
        // Game time runs on from the first pass, so the call is measured from here.
        const float t0 = Time::time();
        // The event lies 0.5 s into the clip in game time: 30 frames at scale 1, 60 at scale 0.5.
        // One frame fewer must stay silent.
        const int due = int(30 / scale);
        frames(due - 1);
        EXPECT_TRUE(listener->calls.empty());
        frames(1);
        ASSERT_EQ(listener->calls.size(), 1u);
        EXPECT_NEAR(listener->calls[0].time - t0, 0.5f, 1e-4f);
        frames(120);
        EXPECT_EQ(listener->calls.size(), 1u);  // a clip that does not loop fires once
    }
}

TEST_F(AnimatorTest, LoopingEventsFireInOrderEveryLoopEvenWhenAFrameSkipsLoops) {
    listener->listen({"A", "B"});
    auto clip = std::make_shared<AnimationClip>("step", 0.1f, true);
    // The later event is added first, so the order heard has to come from the event times and not
    // from the order of adding.
    clip->AddEvent(0.05f, "B").AddEvent(0.0f, "A");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", clip);
    use(c);
    frames(1, 0.25);  // A at 0, B at 0.05, A at 0.1 ... up to 0.25
    // The frame covers two and a half loops. The last B is due at 0.25 s, exactly the end of the
    // frame, and still belongs to it.
    EXPECT_EQ(listener->names(), (std::vector<std::string>{"A", "B", "A", "B", "A", "B"}));
    LogCapture log;
    clip->AddEvent(0.07f, "Nobody");
    use(c);
    // Six frames are 0.1 s, one loop of the clip, so the event without a receiver comes due once
    // and logs one line.
    frames(6);
    EXPECT_EQ(log.count("Animation event 'Nobody' on 'Troop' has no receiver."), 1);
}

TEST_F(AnimatorTest, PlayStartsAtTheNormalizedTime) {
    listener->listen({"Early", "Half", "Late"});
    auto clip = std::make_shared<AnimationClip>("slide", 1.0f);
    clip->AddCurve("Body", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
    clip->AddEvent(0.2f, "Early").AddEvent(0.5f, "Half").AddEvent(0.9f, "Late");
    auto c = std::make_shared<AnimatorController>();
    // A state may have no clip at all; the machine simply rests in it.
    c->AddState("Idle", nullptr);
    c->AddState("Slide", clip);
    use(c);
    frames(3);
    EXPECT_FALSE(anim->HasState("Fly"));
    ASSERT_TRUE(anim->HasState("Slide"));
    // Starting at 0.5 of a 1 s clip passes over "Early" without calling it, while "Half", which
    // lies exactly on the start, does fire. Six frames later the clip is at 0.5 + 0.1 = 0.6, so x
    // is 6.
    anim->Play("Slide", -1, 0.5f);
    frames(6);
    EXPECT_EQ(anim->GetCurrentStateName(), "Slide");
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.6f, 1e-4f);
    EXPECT_NEAR(bodyX(), 6.0f, 1e-3f);
    EXPECT_EQ(listener->names(), (std::vector<std::string>{"Half"}));
    // This runs to 1.1 s, past the end: "Late" fires once and the pose stays on the last key.
    frames(30);
    EXPECT_EQ(listener->names(), (std::vector<std::string>{"Half", "Late"}));
    EXPECT_EQ(bodyX(), 10.0f);
}

TEST_F(AnimatorTest, SpeedZeroAndDisablingFreezeThePose) {
    auto clip = std::make_shared<AnimationClip>("slide", 1.0f, true);
    clip->AddCurve("Body", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Slide", clip);
    use(c);
    frames(15);
    const float x = bodyX();
    EXPECT_NEAR(x, 2.5f, 1e-3f);
    // At speed 0 the frames go by but clip time stands at 0.25 s, and the body must stay exactly
    // where it was, not just near it.
    anim->speed = 0;
    frames(15);
    EXPECT_EQ(bodyX(), x);
    anim->speed = 1;
    anim->setEnabled(false);
    frames(15);
    EXPECT_EQ(bodyX(), x);
    EXPECT_NEAR(anim->GetCurrentNormalizedTime(), 0.25f, 1e-4f);
    // Enabling resumes from the frozen time. The 30 frames spent still are not made up, and 15
    // more lead from 0.25 to 0.5, so x is 5; a restart would give 2.5.
    anim->setEnabled(true);
    frames(15);
    EXPECT_NEAR(bodyX(), 5.0f, 1e-3f);
}

TEST_F(AnimatorTest, KeyframesInterpolateLinearlyOrSmoothly) {
    AnimationCurve lin{{"", AnimatedProperty::LocalScale}, {{0, {0, 0, 0}}, {1, {4, 0, 0}}, {2, {0, 8, 0}}}};
    AnimationCurve smooth = lin;
    smooth.interpolation = KeyInterpolation::Smooth;
    struct Case { float t; Vec3 linear; };
    // Times outside the keys take the nearest end key, as -1 and 3 show. At 1.5, halfway between
    // the last two keys, x falls from 4 to 2 while y rises from 0 to 4.
    for (Case k : {Case{-1, {0, 0, 0}}, Case{0.5f, {2, 0, 0}}, Case{1, {4, 0, 0}}, Case{1.5f, {2, 4, 0}},
                   Case{3, {0, 8, 0}}}) {
        SCOPED_TRACE(k.t);
        EXPECT_EQ(lin.Evaluate(k.t), k.linear);
    }
    EXPECT_EQ(smooth.Evaluate(1), (Vec3{4, 0, 0}));          // passes through its keys
    EXPECT_LT(smooth.Evaluate(0.25f).x, lin.Evaluate(0.25f).x);  // eases out of the first key
    EXPECT_GT(smooth.Evaluate(0.9f).x, lin.Evaluate(0.9f).x);    // and rounds over the peak
}

TEST_F(AnimatorTest, CrossFadeBlendsAndLeftValuesReturnToRest) {
    // Set before the controller is installed, so that 2 is the resting scale the body goes back to
    // once no playing state animates it.
    body->transform()->setLocalScale({2, 2, 2});
    auto grow = std::make_shared<AnimationClip>("grow", 1.0f, true);
    grow->AddCurve("Body", AnimatedProperty::LocalScale, {{0, {3, 3, 3}}});
    grow->AddCurve("Body", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}});
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Go");
    c->AddState("Big", grow);
    c->AddState("Far", holdX("far", 10, 1, true));
    c->AddTransition("Big", "Far").If("Go").Duration(0.5f);
    use(c);
    frames(2);
    EXPECT_EQ(body->transform()->localScale(), (Vec3{3, 3, 3}));
    anim->SetTrigger("Go");
    frames(1);
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_EQ(anim->GetNextAnimatorStateInfo().name, "Far");
    // The frame that took the trigger starts the fade at zero, so 15 more frames are 0.25 s of
    // 0.5, half way. Position blends from 0 to 10 and gives 5. Far has no scale curve, so scale
    // blends from 3 towards the resting 2 and gives 2.5.
    frames(15);
    EXPECT_NEAR(bodyX(), 5.0f, 1e-3f);
    EXPECT_NEAR(body->transform()->localScale().x, 2.5f, 1e-3f);
    frames(15);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->GetCurrentStateName(), "Far");
    EXPECT_EQ(bodyX(), 10.0f);
    EXPECT_EQ(body->transform()->localScale(), (Vec3{2, 2, 2}));  // Far leaves the scale alone
}

TEST_F(AnimatorTest, ProceduralPoseGetsClipTimeAndHigherLayersWin) {
    std::vector<float> times;
    auto bob = std::make_shared<AnimationClip>("bob", 0.5f, true);
    // A procedural clip poses through a function, so it also lists the properties that function
    // writes. Here that is the same property the upper layer animates, which makes the two compete
    // for it.
    bob->AddProcedural(
        [&](Transform* r, float t) {
            times.push_back(t);
            r->Find("Body")->setLocalPosition({0, t, 0});
        },
        {{"Body", AnimatedProperty::LocalPosition}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Bob", bob);
    const int top = c->AddLayer("Wave");
    c->AddState("Hand", holdX("hand", 7), top);
    use(c);
    frames(40);  // wraps past 0.5 s
    // While clip time moves, the function runs once a frame. After 40 frames it gets 0.667 - 0.5,
    // about 0.167 s, not the total time played.
    ASSERT_EQ(times.size(), 40u);
    EXPECT_NEAR(times.back(), 40.0f / 60 - 0.5f, 1e-4f);
    EXPECT_EQ(bodyX(), 7.0f);  // the upper layer's value
    EXPECT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->GetCurrentStateName(1), "Hand");
}

TEST_F(AnimatorTest, ProceduralPoseHeldAtItsEndRunsAgainOnlyWhenItsTransformMoved) {
    int calls = 0;
    auto settle = std::make_shared<AnimationClip>("settle", 0.1f, false);
    settle->AddProcedural(
        [&](Transform* r, float t) {
            ++calls;
            r->Find("Body")->setLocalPosition({t, 0, 0});
        },
        {{"Body", AnimatedProperty::LocalPosition}});
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Settle", settle);
    use(c);
    frames(12);  // 0.1 s in: the clip time holds at its end from here
    // Twelve frames are 0.2 s, twice the clip's length. The count so far is only a baseline: from
    // here an unchanged time and an untouched body must cause no further run.
    const int settled = calls;
    frames(10);
    EXPECT_EQ(calls, settled);
    EXPECT_FLOAT_EQ(bodyX(), 0.1f);
    body->transform()->setLocalPosition({5, 0, 0});  // moved from outside: the pose puts it back
    frames(1);
    // Exactly one more run: the outside move makes the held pose stale, and the pose's own write
    // must not count as another move.
    EXPECT_EQ(calls, settled + 1);
    EXPECT_FLOAT_EQ(bodyX(), 0.1f);
}

TEST_F(AnimatorTest, StatePlayedDuringAFrameCountsFromThatFrame) {
    struct Starter : Component {
        void Update() override {
            // Play is called from inside a running frame here, whereas the other tests call it
            // between frames.
            if (Time::frameCount() == frame) GetComponent<Animator>()->Play("Pop");
        }
        int frame = 0;
    };
    listener->listen({"Pop"});
    auto clip = std::make_shared<AnimationClip>("pop", 1.0f);
    clip->AddEvent(0.1f, "Pop");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", nullptr);
    c->AddState("Pop", clip);
    use(c);
    auto* s = root->AddComponent<Starter>();
    // Picks the first of the frames below.
    s->frame = Time::frameCount() + 1;
    // The frame that calls Play counts as time zero for the new state, so after six frames it has
    // played 5/60 s, about 0.083. The seventh brings it to 0.1, where the event lies.
    frames(6);
    EXPECT_TRUE(listener->calls.empty());
    frames(1);
    EXPECT_EQ(listener->calls.size(), 1u);
}

TEST_F(AnimatorTest, AnEventThatStopsTheAnimatorStopsTheRestOfItsEvents) {
    // "C" is registered although it must not be called, so that a stray call would show up in the
    // list of names.
    listener->listen({"A", "C"});
    listener->RegisterMethod("Stop", [this] {
        listener->calls.push_back({"Stop", 0});
        anim->setEnabled(false);
    });
    listener->RegisterMethod("Swap", [this] {
        listener->calls.push_back({"Swap", 0});
        // This drops the controller while one of its own events is being delivered, so the
        // animator must not go on reading events from it afterwards.
        anim->setRuntimeAnimatorController(nullptr);
    });
    auto clip = std::make_shared<AnimationClip>("busy", 0.1f, true);
    clip->AddEvent(0.01f, "A").AddEvent(0.02f, "Stop").AddEvent(0.03f, "C");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Busy", clip);
    use(c);
    // One frame of 0.25 s covers two and a half loops, so without the stop all three events would
    // come due at least twice in it.
    frames(1, 0.25);
    EXPECT_EQ(listener->names(), (std::vector<std::string>{"A", "Stop"}));

    listener->calls.clear();
    auto clip2 = std::make_shared<AnimationClip>("swap", 0.1f, true);
    clip2->AddEvent(0.01f, "Swap").AddEvent(0.03f, "C");
    auto c2 = std::make_shared<AnimatorController>();
    c2->AddState("Swap", clip2);
    use(c2);
    c2.reset();  // the animator holds the only reference while its event drops it
    // The "Stop" event above left the animator disabled.
    anim->setEnabled(true);
    frames(1, 0.25);
    EXPECT_EQ(listener->names(), (std::vector<std::string>{"Swap"}));
    EXPECT_EQ(anim->GetCurrentStateName(), "");
}

// A machine left alone skips most of its step; one kept busy (a parameter changed and a
// trigger set every frame) takes every step in full. Both must play the same frames.
TEST_F(AnimatorTest, AnIdleMachinePlaysTheSameFramesAsABusyOne) {
    auto wave = std::make_shared<AnimationClip>("wave", 0.5f, false);
    wave->AddCurve("Body", AnimatedProperty::LocalPosition, {{0, {0, 0, 0}}, {0.5f, {4, 0, 0}}});
    auto c = std::make_shared<AnimatorController>();
    // No transition reads "Unused" or "Noise"; they exist only to keep the busy machine working.
    // "Never" is read by the any-state transition but is not set.
    c->AddTrigger("Go").AddTrigger("Never").AddTrigger("Unused").AddFloat("Noise");
    c->AddState("Idle", holdX("idle", 1, 1, true));
    c->AddState("Wave", wave);
    c->AddTransition("Idle", "Wave").If("Go").Duration(0.1f);
    c->AddTransition("Wave", "Idle").ExitTime(1.0f).Duration(0.25f);
    c->AddTransition(AnimatorController::kAnyState, "Idle").If("Never");
    use(c);
    GameObject* root2 = scene.CreateObject("Busy");
    GameObject* body2 = scene.CreateObject("Body", root2->transform());
    auto* busy = root2->AddComponent<Animator>();
    // Both animators share one controller and its clips, yet each gets its own triggers, time and
    // speed. The second child is also called "Body" so that the same curves find it.
    busy->setRuntimeAnimatorController(c);
    for (int i = 0; i < 300; ++i) {
        // The script covers a trigger from rest, a jump into the middle of a clip and a change of
        // speed. The speed halves ten frames after Play, when Wave is at 0.25 + 0.167 = 0.417 s of
        // its 0.5, so the way back to Idle runs at the new speed.
        if (i == 20 || i == 150) anim->SetTrigger("Go"), busy->SetTrigger("Go");
        if (i == 110) anim->Play("Wave", -1, 0.5f), busy->Play("Wave", -1, 0.5f);
        if (i == 120) anim->speed = busy->speed = 0.5f;
        busy->SetFloat("Noise", float(i));
        busy->SetTrigger("Unused");
        frames(1);
        SCOPED_TRACE(i);
        // Compared after every frame and exactly, with no tolerance, so a skipped step may not
        // even round differently. The first difference ends the test, and the trace names its
        // frame.
        ASSERT_EQ(anim->GetCurrentStateName(), busy->GetCurrentStateName());
        ASSERT_EQ(anim->IsInTransition(), busy->IsInTransition());
        ASSERT_EQ(anim->GetCurrentNormalizedTime(), busy->GetCurrentNormalizedTime());
        ASSERT_EQ(anim->GetNextAnimatorStateInfo().normalizedTime, busy->GetNextAnimatorStateInfo().normalizedTime);
        ASSERT_EQ(bodyX(), body2->transform()->localPosition().x);
    }
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");  // back by the exit time
}
