/*
 * Steps tweens through a live scene one frame at a time and checks where values stand at known
 * moments. The fixture provides a loaded scene with one object, and frames(n) advances it n steps
 * of 1/60 s, so durations translate into frame counts: 0.5 s is 30 frames at time scale 1. A test
 * sets up a tween, runs some frames, then reads the transform, the handle's state or a callback
 * counter. Time scale is static state that outlives a scene, so the fixture puts it back to 1
 * before and after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"

using namespace tp;

namespace {

constexpr double kFrame = 1.0 / 60;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::setTimeScale(1);
        scene.Load();
        go = scene.CreateObject("Box");
    }
    void TearDown() override { Time::setTimeScale(1); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    Transform* t() { return go->transform(); }

    Scene scene;
    GameObject* go = nullptr;
};

}  // namespace

// The same 0.5 s tween takes a different number of frames as the time scale changes: 0.5 / (1/60)
// is 30 at scale 1, 60 at scale 0.5 and 15 at scale 2.
TEST_F(TweenTest, MoveArrivesExactlyAtItsDurationInGameTime) {
    struct Case { float timeScale; int frames; };
    for (Case c : {Case{1, 30}, Case{0.5f, 60}, Case{2, 15}}) {
        SCOPED_TRACE(c.timeScale);
        // The cases share one object, so the position left at 10 by the previous case has to be
        // cleared before the next tween reads its start.
        t()->setPosition({0, 0, 0});
        Time::setTimeScale(c.timeScale);
        int completed = 0;
        Tween tw = Tweens::Move(t(), {10, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        // One frame short of the end, a linear move has covered (n - 1) / n of the way: with 30
        // frames that is 10 * 29 / 30, about 9.667.
        frames(c.frames - 1);
        EXPECT_LT(t()->position().x, 10.0f);
        EXPECT_NEAR(t()->position().x, 10.0f * float(c.frames - 1) / float(c.frames), 1e-3f);
        EXPECT_TRUE(tw.IsActive());
        frames(1);
        // Exact equality is intended here: the last step must land on the end value itself, not on
        // a sum of rounded steps.
        EXPECT_EQ(t()->position().x, 10.0f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tw.IsActive());
        // Further frames after the end must not fire OnComplete again.
        frames(5);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsCountingFromThatFrame) {
    struct Starter : Component {
        void Update() override {
            // Creates the tween from inside a component's Update, on one chosen frame only;
            // without the check a new tween would be started every frame.
            if (Time::frameCount() == startFrame) Tweens::LocalMoveX(transform(), 1, 0.1f).SetEase(Ease::Linear);
        }
        int startFrame = 0;
    };
    auto* s = go->AddComponent<Starter>();
    // The frame counter may already be above zero, so the target is the next frame relative to
    // now.
    s->startFrame = Time::frameCount() + 1;
    frames(1);
    EXPECT_EQ(t()->localPosition().x, 0.0f);  // made this frame: first step next frame
    // 0.1 s is 6 steps. The creating frame does not count, so five more frames reach 5/6 and the
    // sixth reaches 1.
    frames(5);
    EXPECT_LT(t()->localPosition().x, 1.0f);
    frames(1);
    EXPECT_EQ(t()->localPosition().x, 1.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTweensButNotRealTimeOnes) {
    GameObject* other = scene.CreateObject("Other");
    Tween game = Tweens::LocalMoveX(t(), 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time, while the other one follows the time
    // scale.
    Tween real = Tweens::LocalMoveX(other->transform(), 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    frames(30);
    Time::setTimeScale(0);
    // Both stood at 0.5 after 30 frames. These 60 frames add nothing to the game tween but are
    // more than the 30 the real-time one still needs.
    frames(60);
    EXPECT_NEAR(t()->localPosition().x, 0.5f, 1e-4f);
    EXPECT_TRUE(game.IsActive());
    EXPECT_EQ(other->transform()->localPosition().x, 1.0f);
    EXPECT_FALSE(real.IsActive());
    Time::setTimeScale(1);
    frames(30);
    EXPECT_EQ(t()->localPosition().x, 1.0f);
}

TEST_F(TweenTest, YoyoGoesThereAndBackAndEndlessLoopsNeverComplete) {
    int completed = 0;
    Tweens::LocalMoveX(t(), 2, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // One leg takes 30 frames, so the value is 2 at frame 30, back at 1 by frame 45 and at 0 by
    // frame 60. OnComplete fires once for both legs together.
    frames(30);
    EXPECT_NEAR(t()->localPosition().x, 2.0f, 1e-4f);
    frames(15);
    EXPECT_NEAR(t()->localPosition().x, 1.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(t()->localPosition().x, 0.0f);
    EXPECT_EQ(completed, 1);

    GameObject* spinner = scene.CreateObject("Spinner");
    // Float has no transform of its own to write to; the lambda receives the value and applies it,
    // which lets one axis of another object be driven here.
    Tween endless = Tweens::Float(0, 1, 0.25f, [&](float v) { spinner->transform()->setLocalPosition({v, 0, 0}); })
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Restart)
                        .OnComplete([&] { ++completed; });
    frames(600 + 7);  // 40 whole loops and 7 frames into the next
    EXPECT_TRUE(endless.IsActive());
    EXPECT_NEAR(spinner->transform()->localPosition().x, 7.0f / 15.0f, 1e-3f);
    endless.Complete();  // no end to jump to
    EXPECT_TRUE(endless.IsActive());
    // The single completion still comes from the yoyo tween above, since the endless tween shares
    // the counter and must not add to it.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, IncrementalLoopsCarryOn) {
    // SetRelative makes 1 an offset from the start, and Incremental begins a loop where the last
    // one ended: 0 to 1, 1 to 2, 2 to 3, at 15 frames a loop.
    Tweens::LocalMoveX(t(), 1, 0.25f).SetEase(Ease::Linear).SetRelative().SetLoops(3, LoopType::Incremental);
    frames(45);
    EXPECT_EQ(t()->localPosition().x, 3.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadAfterIt) {
    int started = 0;
    Tweens::LocalMoveX(t(), 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    frames(15);
    t()->setLocalPosition({4, 0, 0});  // moved by someone else during the delay
    // Frame 30 is the end of the 0.5 s delay: OnStart has run, but the value has not moved yet.
    frames(15);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(t()->localPosition().x, 4.0f);
    frames(15);
    // Halfway from the start value read after the delay: 4 + (10 - 4) * 0.5 = 7. A start captured
    // at creation would give 5.
    EXPECT_NEAR(t()->localPosition().x, 7.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(t()->localPosition().x, 10.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    int completed = 0, killed = 0;
    Tween a = Tweens::LocalMoveX(t(), 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
        ++killed;
    });
    frames(30);
    a.Kill();
    // The second Kill must have no effect, which the killed count of 1 below confirms.
    a.Kill();
    frames(60);
    EXPECT_NEAR(t()->localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(a.IsActive());

    GameObject* b = scene.CreateObject("B");
    Tweens::LocalMoveY(b->transform(), 3, 1).SetId("pop").OnComplete([&] { ++completed; });
    frames(10);
    // Kill by id returns how many tweens it ended. With true as second argument it first jumps to
    // the end value and fires OnComplete, so y is 3 although only 10 of 60 frames have run.
    EXPECT_EQ(Tweens::Kill("pop", true), 1);
    EXPECT_EQ(b->transform()->localPosition().y, 3.0f);
    EXPECT_EQ(completed, 1);
    // No frame has run since the kill, so the count must drop at once and not on the next step.
    EXPECT_EQ(scene.GetSystem<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
    Tween a = Tweens::LocalMoveX(t(), 1, 0.5f).SetEase(Ease::Linear);
    frames(15);
    a.Pause();
    EXPECT_FALSE(a.IsPlaying());
    frames(30);
    // 15 of the 30 frames ran before the pause, and the 30 paused frames must not count towards
    // the duration.
    EXPECT_NEAR(t()->localPosition().x, 0.5f, 1e-4f);
    a.Play();
    frames(15);
    EXPECT_EQ(t()->localPosition().x, 1.0f);
}

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
    int calls = 0;
    auto count = [&] { ++calls; };
    Tween a = Tweens::Scale(t(), 2, 1).OnComplete(count).OnKill(count).OnUpdate(count);
    // This tween writes to no object, so SetTarget is what ties its lifetime to go.
    Tween b = Tweens::Float(0, 1, 1, [](float) {}).SetTarget(go).OnComplete(count).OnKill(count);
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t(), 1, 1)).AppendCallback(count);
    frames(1);
    // Discards what OnUpdate counted in the first frame, so that from here on a non-zero count can
    // only come from callbacks after the destruction.
    calls = 0;
    scene.Destroy(go);
    // Two seconds, longer than the 1 s tweens and the sequence, so a survivor would have had time
    // to complete and call back.
    frames(120);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    a.Kill(true);  // a handle to a dead tween is harmless
    a.SetEase(Ease::OutBack).OnComplete(count);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(s.IsActive());  // its item's target went, so did the rest of it
    EXPECT_EQ(scene.GetSystem<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, KillTweensOfFindsTheTargetsTweensOnly) {
    GameObject* other = scene.CreateObject("Other");
    Tweens::LocalMoveX(t(), 1, 1);
    Tweens::Scale(t(), 2, 1);
    Tween keep = Tweens::LocalMoveX(other->transform(), 1, 1);
    EXPECT_EQ(Tweens::KillTweensOf(t()), 2);
    frames(2);
    // The kill came before the first step, so neither frame moved the object and x is still
    // exactly 0.
    EXPECT_EQ(t()->localPosition().x, 0.0f);
    EXPECT_TRUE(keep.IsActive());
}

// From 350 to 10 the short way is 20 degrees up through 360, so the halfway point is 0. Going the
// long way down would pass 180 instead.
TEST_F(TweenTest, RotateTakesTheShortWayRound) {
    t()->setLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(t(), {0, 10, 0}, 1).SetEase(Ease::Linear);
    frames(30);
    // DeltaAngle compares across the wrap, so a reading just below 360 still counts as close to 0.
    EXPECT_NEAR(DeltaAngle(t()->localEulerAngles().y, 0), 0.0f, 1e-3f);
    frames(30);
    EXPECT_NEAR(DeltaAngle(t()->localEulerAngles().y, 10), 0.0f, 1e-3f);
}

TEST_F(TweenTest, GenericValuesReachTheirEnds) {
    Color c = Color::clear();
    Vec2 p{0, 0};
    float fill = 0;
    Tweens::Float(0.7f, 0.1f, 0.2f, [&](float v) { fill = v; });  // 0.7f + (0.1f - 0.7f) is not 0.1f
    // To works on a value it cannot see directly: the first lambda reads the start and the second
    // writes each result back.
    Tweens::To([&] { return c; }, [&](Color v) { c = v; }, Color{1, 0.5f, 0, 1}, 0.2f);
    Tweens::To([&] { return p; }, [&](Vec2 v) { p = v; }, Vec2{3, 4}, 0.2f).SetEase(Ease::OutBack);
    frames(12);
    EXPECT_EQ(c, (Color{1, 0.5f, 0, 1}));
    // OutBack overshoots on the way, yet the end must still be hit exactly. The 0.2 s tweens take
    // 12 frames.
    EXPECT_EQ(p, (Vec2{3, 4}));
    EXPECT_EQ(fill, 0.1f);
}

TEST_F(TweenTest, ShakeEndsOnItsStartAndRepeatsWithTheSeed) {
    // Reseeds and resets the position before shaking, because a repeated path needs the same
    // random sequence and the same start. It returns the position seen at each update.
    auto run = [&](uint64_t seed) {
        Random::InitState(seed);
        t()->setLocalPosition({1, 2, 3});
        std::vector<Vec3> path;
        Tweens::ShakePosition(t(), 0.25f, Vec3{0.1f, 0.1f, 0}, 10, 90, false, true).OnUpdate([&] {
            path.push_back(t()->localPosition());
        });
        // The shake lasts 15 frames; the extra five show that it has ended and left the position
        // alone.
        frames(20);
        return path;
    };
    const auto first = run(7);
    EXPECT_EQ(t()->localPosition(), (Vec3{1, 2, 3}));
    bool moved = false;
    for (Vec3 p : first) {
        // The strength of 0.1 bounds the offset on x and y separately, with a little room for
        // float rounding. Strength 0 on z must leave it at exactly 3.
        EXPECT_LE(std::abs(p.x - 1), 0.1f + 1e-5f);
        EXPECT_LE(std::abs(p.y - 2), 0.1f + 1e-5f);
        EXPECT_EQ(p.z, 3.0f);
        moved = moved || Distance(p, {1, 2, 3}) > 0.01f;
    }
    // Without this check a shake that never moved would pass the bounds above.
    EXPECT_TRUE(moved);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(TweenTest, PunchSpringsBackToItsStart) {
    t()->setLocalScale({1, 1, 1});
    float peak = 1;
    // Tracks the largest scale seen, since the final value alone could not tell a punch from no
    // movement.
    Tweens::PunchScale(t(), {0.5f, 0.5f, 0.5f}, 0.5f).OnUpdate([&] { peak = std::max(peak, t()->localScale().x); });
    frames(30);
    EXPECT_GT(peak, 1.2f);
    EXPECT_EQ(t()->localScale(), Vec3::one());
}

TEST_F(TweenTest, SequencePlacesItemsAndCallbacksOnItsTimeline) {
    std::vector<std::string> log;
    GameObject* b = scene.CreateObject("B");
    Sequence s = Tweens::NewSequence();
    // Append places an item at the current end, Join alongside the item before it. The second move
    // follows the interval, and PrependInterval then shifts the whole timeline by 0.5 s: 0.5 + 0.5
    // + 0.25 + 0.5 = 1.75.
    s.Append(Tweens::LocalMoveX(t(), 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { log.push_back("a done"); }))
        .Join(Tweens::LocalMoveY(b->transform(), 1, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("call"); })
        .Append(Tweens::LocalMoveX(t(), 5, 0.5f).SetEase(Ease::Linear))
        .PrependInterval(0.5f);
    s.OnComplete([&] { log.push_back("seq done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.75f);
    frames(30);  // the prepended wait
    EXPECT_EQ(t()->localPosition().x, 0.0f);
    // Frame 45 is 0.75 s: the joined 0.25 s move, which begins with the first move at 0.5 s, has
    // just finished.
    frames(15);
    EXPECT_EQ(b->transform()->localPosition().y, 1.0f);
    frames(15);
    EXPECT_EQ(t()->localPosition().x, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a done"}));
    // Frame 75 is 1.25 s, where the interval ends; the callback fires and the second move is about
    // to start.
    frames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "call"}));
    EXPECT_EQ(t()->localPosition().x, 1.0f);  // the second move starts from the first's end
    frames(15);
    // Halfway through the second move, from 1 to 5, is 3. It would be 2.5 if the start had been
    // read when the sequence was built.
    EXPECT_NEAR(t()->localPosition().x, 3.0f, 1e-3f);
    frames(15);
    EXPECT_EQ(t()->localPosition().x, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "call", "seq done"}));
}

TEST_F(TweenTest, RestartingSequenceRewindsItsItemsEachLoop) {
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::LocalMoveX(t(), 1, 0.25f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    s.SetLoops(3);
    // Seven frames into the second 15-frame loop, so the move must have gone back to 0 and covered
    // 7/15 again.
    frames(15 + 7);
    EXPECT_NEAR(t()->localPosition().x, 7.0f / 15.0f, 1e-3f);
    frames(30 - 7);
    EXPECT_EQ(t()->localPosition().x, 1.0f);
    // The appended callback sits at the end of the loop and fires once per pass.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by its integer values up to and including InOutFlash, so an ease declared
    // after that one would not be visited.
    for (int i = 0; i <= int(Ease::InOutFlash); ++i) {
        const Ease e = Ease(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EvaluateEase(e, 0), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1), 1.0f);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_NEAR(EvaluateEase(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    // OutBack passes its end before settling, so values above 1 midway are expected and must not
    // be clamped.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);
    // The capture has to exist before the failing lookup, which falls back to the given ease and
    // logs an error.
    LogCapture log;
    EXPECT_EQ(EaseFromName("Wobble", Ease::OutQuad), Ease::OutQuad);
    EXPECT_TRUE(log.has("Unknown ease 'Wobble'.", LogLevel::Error));
}
