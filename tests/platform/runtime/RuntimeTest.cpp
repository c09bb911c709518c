// The run time's contract: lifecycle order, the frame's phases, timed sequences,
// delayed calls, events and reloads, all on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Event.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/settings/PlayerPrefs.h"
#include "tests/platform/runtime/CallTrace.h"

namespace tp {
namespace {

using test::kFrame;
using test::Trace;

// Components are awoken inside AddComponent, so the tag comes from here.
thread_local std::string t_nextTag;

// Writes its lifecycle calls to the shared trace as "tag.Call". The three per-frame calls are
// recorded only when logSteps is set, so tests about other things keep a short trace.
class Probe : public Component {
public:
    std::string tag = t_nextTag;
    void Awake() override { Trace().push_back(tag + ".Awake"); }
    void OnEnable() override { Trace().push_back(tag + ".OnEnable"); }
    void Start() override { Trace().push_back(tag + ".Start"); }
    void FixedUpdate() override { if (logSteps) Trace().push_back(tag + ".FixedUpdate"); }
    void Update() override { if (logSteps) Trace().push_back(tag + ".Update"); }
    void LateUpdate() override { if (logSteps) Trace().push_back(tag + ".LateUpdate"); }
    void OnDisable() override { Trace().push_back(tag + ".OnDisable"); }
    void OnDestroy() override { Trace().push_back(tag + ".OnDestroy"); }
    bool logSteps = false;
};

// The tag has to be set before AddComponent, which already runs Awake and OnEnable. Setting
// logSteps afterwards is early enough, because the calls it governs come later, from a frame. The
// object is named after the tag, so Find(tag) reaches it.
Probe* AddProbe(Scene& s, const std::string& tag, bool steps = false) {
    t_nextTag = tag;
    auto* p = s.CreateObject(tag)->AddComponent<Probe>();
    p->logSteps = steps;
    return p;
}

// The trace and the time scale outlive a single test. Both are reset before each one, and the
// scale again afterwards, so a test that ends at 0.5 does not slow down the next.
struct RuntimeTest : ::testing::Test {
    void SetUp() override { Trace().clear(); Time::setTimeScale(1); }
    void TearDown() override { Time::setTimeScale(1); }
};

TEST_F(RuntimeTest, LifecycleOrderAndStartsInCreationOrder) {
    Scene s;
    s.Load();
    AddProbe(s, "a", true);
    AddProbe(s, "b", true);
    // 0.02 s is exactly one fixed step, so each probe gets a single FixedUpdate.
    s.Frame(0.02);
    const std::vector<std::string> want = {
        "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
        "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(Trace(), want);
    Trace().clear();
    s.Destroy(s.Find("a"));
    s.Frame(0.0);  // removal is deferred: a still updates in this frame, then goes
    // With no time passing there is no FixedUpdate either. OnDisable and OnDestroy come after
    // every LateUpdate of the frame.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                                 "a.OnDisable", "a.OnDestroy"}));
}

// An object created in Update starts in the same frame, before its first Update.
class Spawner : public Component {
public:
    void Update() override {
        if (!done) { done = true; AddProbe(*scene(), "child", true); }
    }
    // Keeps the spawner to one child, however many frames run.
    bool done = false;
};

TEST_F(RuntimeTest, ObjectCreatedDuringFrameStartsBeforeItsFirstUpdate) {
    Scene s;
    s.Load();
    s.CreateObject("spawner")->AddComponent<Spawner>();
    s.Frame(0.0);  // no fixed step: the spawn happens in Update
    ASSERT_FALSE(Trace().empty());
    EXPECT_EQ(Trace().front(), "child.Awake");
    s.Frame(0.0);
    auto start = std::find(Trace().begin(), Trace().end(), "child.Start");
    auto update = std::find(Trace().begin(), Trace().end(), "child.Update");
    ASSERT_NE(start, Trace().end());
    ASSERT_NE(update, Trace().end());
    // Both iterators point into the same trace, so the smaller one is the earlier call.
    EXPECT_LT(start, update);
}

// Type lookups answer from lists kept between calls: they must still see what was
// made since, drop what was removed (before and after the lists are compacted) and
// keep creation order.
class Marker : public Probe {};

TEST_F(RuntimeTest, TypeLookupsFollowCreationRemovalAndActivation) {
    Scene s;
    s.Load();
    // Joins the tags in the order found, so one string checks both membership and order. Passing
    // true includes probes on inactive objects.
    auto tags = [&s](bool inactive) {
        std::string out;
        for (Probe* p : s.FindObjectsOfType<Probe>(inactive)) out += p->tag;
        return out;
    };
    Probe* a = AddProbe(s, "a");
    AddProbe(s, "b");
    EXPECT_EQ(tags(false), "ab");
    t_nextTag = "m";
    s.CreateObject("m")->AddComponent<Marker>();
    AddProbe(s, "c");
    // A Marker is also a Probe, so the lookup by base type lists it at its place in creation
    // order.
    EXPECT_EQ(tags(false), "abmc");
    EXPECT_EQ(s.FindObjectOfType<Marker>()->tag, "m");
    s.Find("b")->SetActive(false);
    EXPECT_EQ(tags(false), "amc");
    EXPECT_EQ(tags(true), "abmc");
    s.Destroy(a->gameObject());
    s.Destroy(s.Find("m"));
    // Destroy only takes effect at the end of a frame, so the lists are checked after one.
    s.Frame(0.0);  // removed and compacted
    AddProbe(s, "d");
    // The inactive b is still listed because inactive objects are asked for; a and m are gone, and
    // d joins at the end.
    EXPECT_EQ(tags(true), "bcd");
    EXPECT_EQ(s.FindObjectOfType<Marker>(), nullptr);

    // An object's own lookups follow its components coming and going.
    GameObject* d = s.Find("d");
    Probe* first = d->GetComponent<Probe>();
    EXPECT_EQ(d->GetComponent<Marker>(), nullptr);
    t_nextTag = "e";
    Marker* e = d->AddComponent<Marker>();
    EXPECT_EQ(d->GetComponent<Marker>(), e);
    // Both components now match Probe, and the one added first is returned.
    EXPECT_EQ(d->GetComponent<Probe>(), first);
    s.Destroy(first);
    s.Frame(0.0);
    // With the first probe removed, the same lookup must move on to the Marker rather than return
    // a remembered pointer.
    EXPECT_EQ(d->GetComponent<Probe>(), e);
}

// A set of sequences that log each point they reach, some with the frame number. Tests start them
// with StartCoroutine and compare the log with the frames they ran.
class Sequencer : public Component {
public:
    std::vector<std::string> log;
    // "begin" is logged before the first wait, which shows whether the sequence ran at all when it
    // was started.
    Task GameWait() { log.push_back("begin"); co_await Wait{0.5f}; log.push_back("game"); }
    Task RealWait() { co_await WaitReal{0.5f}; log.push_back("real"); }
    // Frame numbers in the log tell whether both waits ended in the same frame.
    Task Frames() {
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    // Waiting at frame ends while `busy` holds, by polling and by EndOfFrameWhile.
    bool busy = true;
    void stamp(const std::string& tag) { log.push_back(tag + "@" + std::to_string(Time::frameCount())); }
    Task PollLoop(std::string tag) {
        co_await EndOfFrame{};
        while (busy) co_await EndOfFrame{};
        stamp(tag);
    }
    Task PollWhile(std::string tag) {
        co_await EndOfFrame{};
        // The wait takes a pointer, so the predicate must outlive it. As a local of the coroutine
        // it stays alive while the sequence is suspended.
        const std::function<bool()> stillBusy = [this] { return busy; };
        if (busy) co_await EndOfFrameWhile{&stillBusy};
        stamp(tag);
    }
    // Clears busy at the given number of frame ends after its start: with 3, started after frame
    // f, that is the end of frame f + 3.
    Task Release(int frames) {
        for (int i = 0; i < frames; ++i) co_await EndOfFrame{};
        busy = false;
        stamp("free");
    }
    // Predicates too big for std::function's own room (two strings of captures).
    Task UntilFree(std::string tag) {
        const std::string other(40, 'x');
        // The size test holds only if the captured strings are still intact: with a tag of 40
        // characters it is 40 + 40 = 80, over 40. So the predicate turns true just when busy is
        // cleared.
        const std::function<bool()> free = [this, tag, other] { return !busy && tag.size() + other.size() > 40; };
        co_await WaitUntil{&free};
        stamp(tag);
        // The tag used by the test differs from other, so this holds while busy is false and the
        // wait ends when busy is set again.
        const std::function<bool()> same = [this, tag, other] { return !busy && tag != other; };
        co_await WaitWhile{&same};
        stamp(tag + "-again");
    }
    Task Inner() { co_await Wait{0.1f}; log.push_back("inner"); }
    // Awaiting a Task resumes the outer sequence once the inner one has finished.
    Task Outer() { co_await Inner(); log.push_back("outer"); }
    void LateUpdate() override { if (traceLate) log.push_back("late@" + std::to_string(Time::frameCount())); }
    bool traceLate = false;
};

TEST_F(RuntimeTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    Scene s;
    s.Load();
    auto* q = s.CreateObject("q")->AddComponent<Sequencer>();
    q->StartCoroutine(q->GameWait());
    q->StartCoroutine(q->RealWait());
    ASSERT_EQ(q->log, std::vector<std::string>{"begin"});  // runs at once to its first wait
    Time::setTimeScale(0);
    // 60 frames are one real second, past the 0.5 s real wait, while game time stands still.
    for (int i = 0; i < 60; ++i) s.Frame(kFrame);
    auto has = [&](const char* w) { return std::find(q->log.begin(), q->log.end(), w) != q->log.end(); };
    EXPECT_TRUE(has("real"));
    EXPECT_FALSE(has("game"));
    Time::setTimeScale(1);
    // 29 frames are 0.483 s of game time, just short of 0.5; three more make 0.533 s.
    for (int i = 0; i < 29; ++i) s.Frame(kFrame);
    EXPECT_FALSE(has("game"));
    for (int i = 0; i < 3; ++i) s.Frame(kFrame);
    EXPECT_TRUE(has("game"));
}

TEST_F(RuntimeTest, NextFrameResumesNextFrameAndEndOfFrameAfterLateUpdate) {
    Scene s;
    s.Load();
    auto* q = s.CreateObject("q")->AddComponent<Sequencer>();
    s.Frame(kFrame);
    // frameCount still gives the number of the frame just run, so the next one is f + 1.
    const int f = Time::frameCount();
    q->log.clear();
    q->traceLate = true;
    q->StartCoroutine(q->Frames());
    s.Frame(kFrame);
    // The "late" entry between the two shows that NextFrame resumes before LateUpdate and
    // EndOfFrame after it.
    std::vector<std::string> want = {"next@" + std::to_string(f + 1), "late@" + std::to_string(f + 1),
                                     "end@" + std::to_string(f + 1)};
    EXPECT_EQ(q->log, want);
}

TEST_F(RuntimeTest, WaitUntilAndWaitWhileKeepAPredicateThatCapturesALot) {
    Scene s;
    s.Load();
    auto* q = s.CreateObject("q")->AddComponent<Sequencer>();
    q->StartCoroutine(q->UntilFree(std::string(40, 'u')));
    for (int i = 0; i < 3; ++i) s.Frame(kFrame);
    // busy is still true, so the first predicate has kept the sequence waiting.
    EXPECT_TRUE(q->log.empty());
    q->busy = false;
    s.Frame(kFrame);
    const int f = Time::frameCount();
    EXPECT_EQ(q->log, std::vector<std::string>{std::string(40, 'u') + "@" + std::to_string(f)});
    // Setting busy ends the second wait, which had been holding since the frame before.
    q->busy = true;
    s.Frame(kFrame);
    EXPECT_EQ(q->log.back(), std::string(40, 'u') + "-again@" + std::to_string(f + 1));
}

TEST_F(RuntimeTest, EndOfFrameWhileResumesWhenThePollingLoopWould) {
    Scene s;
    s.Load();
    auto* q = s.CreateObject("q")->AddComponent<Sequencer>();
    s.Frame(kFrame);
    const int f = Time::frameCount();
    // Those started before the release still see it busy in the frame it ends (asked
    // first); those after it see it free in that very frame.
    q->StartCoroutine(q->PollLoop("loop1"));
    q->StartCoroutine(q->PollWhile("while1"));
    q->StartCoroutine(q->Release(3));
    q->StartCoroutine(q->PollLoop("loop2"));
    q->StartCoroutine(q->PollWhile("while2"));
    Coroutine stopped = q->StartCoroutine(q->PollWhile("stopped"));
    s.Frame(kFrame);
    // By now this sequence has passed its first frame end and waits in EndOfFrameWhile. Stopping
    // it there must drop the wait, so "stopped" is absent from the expected log.
    stopped.Stop();
    // These run up to frame f + 6, past the last expected entry at f + 4, so a late or repeated
    // resume would show.
    for (int i = 0; i < 5; ++i) s.Frame(kFrame);
    // The brackets build a std::string first; tag + "@" alone would try to add two character
    // pointers and not compile.
    auto at = [&](const char* tag, int frame) { return tag + ("@" + std::to_string(f + frame)); };
    const std::vector<std::string> want = {at("free", 3), at("loop2", 3), at("while2", 3), at("loop1", 4),
                                           at("while1", 4)};
    EXPECT_EQ(q->log, want);
}

TEST_F(RuntimeTest, AwaitingANestedSequenceAndStoppingByDeactivation) {
    Scene s;
    s.Load();
    auto* q = s.CreateObject("q")->AddComponent<Sequencer>();
    q->StartCoroutine(q->Outer());
    // Ten frames are 0.167 s, enough for the inner wait of 0.1 s and the return to Outer.
    for (int i = 0; i < 10; ++i) s.Frame(kFrame);
    EXPECT_NE(std::find(q->log.begin(), q->log.end(), "outer"), q->log.end());

    q->log.clear();
    Coroutine c = q->StartCoroutine(q->GameWait());
    EXPECT_TRUE(c.running());
    q->gameObject()->SetActive(false);
    EXPECT_FALSE(c.running());
    q->gameObject()->SetActive(true);
    for (int i = 0; i < 60; ++i) s.Frame(kFrame);
    // Deactivation ended the sequence for good: after reactivation a full second passes, twice the
    // wait, and "game" never appears.
    EXPECT_EQ(q->log, std::vector<std::string>{"begin"});
}

TEST_F(RuntimeTest, SequenceOnInactiveObjectDoesNotStartAndLogs) {
    Scene s;
    s.Load();
    auto* go = s.CreateObject("Sleeper");
    auto* q = go->AddComponent<Sequencer>();
    go->SetActive(false);
    // The capture has to exist before StartCoroutine, which logs the error during the call.
    LogCapture cap;
    Coroutine c = q->StartCoroutine(q->GameWait());
    EXPECT_FALSE(c.running());
    // Not even the part before the first wait has run, or "begin" would be here.
    EXPECT_TRUE(q->log.empty());
    EXPECT_TRUE(cap.has("Coroutine couldn't be started because the the game object 'Sleeper' is inactive!",
                        LogLevel::Error));
}

TEST_F(RuntimeTest, DelayedCallByNameRunsInGameTimeAndCancels) {
    Scene s;
    s.Load();
    auto* c = s.CreateObject("c")->AddComponent<Component>();
    int calls = 0, other = 0;
    // Invoke finds its target by name, so a callable has to be registered under that name.
    c->RegisterMethod("Fire", [&] { ++calls; });
    c->RegisterMethod("Other", [&] { ++other; });
    c->Invoke("Fire", 0.1f);
    c->Invoke("Other", 0.1f);
    c->CancelInvoke("Other");
    EXPECT_TRUE(c->IsInvoking("Fire"));
    for (int i = 0; i < 5; ++i) s.Frame(kFrame);  // 0.083 s
    EXPECT_EQ(calls, 0);
    // Seven frames in all are 0.117 s, past the 0.1 s delay.
    for (int i = 0; i < 2; ++i) s.Frame(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other, 0);
    EXPECT_FALSE(c->IsInvoking("Fire"));

    LogCapture cap;
    // A name that was never registered does not stop the frame; it leaves one message naming the
    // object and the method.
    c->Invoke("Missing", 0);
    s.Frame(kFrame);
    EXPECT_EQ(cap.count("Trying to Invoke method: c.Missing couldn't be called."), 1);
}

TEST_F(RuntimeTest, EventsRunInOrderFromASnapshot) {
    Event<int> ev;
    std::vector<std::string> got;
    // Declared ahead of the handlers, which capture them by reference. second gets its real value
    // only after the first Subscribe, but before any raise reads it.
    EventToken late = 0, second = 0;
    ev.Subscribe([&](int v) {
        got.push_back("first" + std::to_string(v));
        late = ev.Subscribe([&](int) { got.push_back("late"); });  // not called by this raise
        ev.Unsubscribe(second);                                    // still called by this raise
    });
    second = ev.Subscribe([&](int v) { got.push_back("second" + std::to_string(v)); });
    ev.Raise(1);
    EXPECT_EQ(got, (std::vector<std::string>{"first1", "second1"}));
    got.clear();
    // The list as the first raise left it applies now: the late handler is in and the second is
    // out. The first handler subscribes another late one again, which this raise does not call
    // either.
    ev.Raise(2);
    EXPECT_EQ(got[0], "first2");
    EXPECT_EQ(got[1], "late");
    EXPECT_EQ(std::count(got.begin(), got.end(), "second2"), 0);
}

// A single instance reached through a static field, cleared when removed.
class Manager : public Component {
public:
    static inline thread_local Manager* Instance = nullptr;
    void Awake() override { Instance = this; }
    // The check keeps an old manager that is destroyed after a new one has awoken from clearing
    // the new one's pointer.
    void OnDestroy() override { if (Instance == this) Instance = nullptr; }
    int loadNumber = 0;
};

TEST_F(RuntimeTest, ReloadRebuildsAtEndOfFrameClearingInstancesAndKeepingSettings) {
    Scene s;
    int builds = 0;
    // Load runs the builder to fill the scene, so each Manager carries the number of the build
    // that made it.
    s.SetBuilder([&](Scene& sc) {
        ++builds;
        sc.CreateObject("Manager")->AddComponent<Manager>()->loadNumber = builds;
    });
    s.Load();
    ASSERT_NE(Manager::Instance, nullptr);
    Manager* first = Manager::Instance;
    PlayerPrefs::SetInt("CurrentLevel", 7);
    s.RequestReload();
    EXPECT_EQ(Manager::Instance, first);  // nothing happens before the end of the frame
    s.Frame(kFrame);
    ASSERT_NE(Manager::Instance, nullptr);
    // The number tells the new manager from the old; its address could not, as freed memory may be
    // used again.
    EXPECT_EQ(Manager::Instance->loadNumber, 2);
    EXPECT_EQ(s.Find("Manager")->GetComponent<Manager>(), Manager::Instance);
    // Saved settings are not part of the scene and survive the reload. The key is deleted below so
    // that it does not stay behind for other tests.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), 7);
    EXPECT_LT(Time::timeSinceLevelLoad(), 0.001f);
    PlayerPrefs::DeleteKey("CurrentLevel");
}

TEST_F(RuntimeTest, FixedStepsFollowScaledTimeAndClamp) {
    Scene s;
    s.Load();
    auto* p = AddProbe(s, "p", true);
    (void)p;
    auto steps = [&] { return std::count(Trace().begin(), Trace().end(), "p.FixedUpdate"); };
    s.Frame(0.1);  // five fixed steps
    EXPECT_EQ(steps(), 5);
    Trace().clear();
    Time::setTimeScale(0.5f);
    s.Frame(0.1);
    EXPECT_EQ(steps(), 2);  // 0.05 s scaled: two steps, 0.01 s carried
    Trace().clear();
    Time::setTimeScale(1);
    s.Frame(5.0);  // a stall: clamped at 1/3 s
    // 1/3 s holds 16 whole steps of 0.02 s; with the 0.01 s carried over it is 0.343 s, which
    // makes 17. Both counts are accepted.
    EXPECT_LE(steps(), 17);
    EXPECT_GE(steps(), 16);
}

TEST(RandomTest, BoundsAndDeterminism) {
    Random::InitState(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so 0 to 2 are possible, and both ends must
        // turn up in the 2000 draws. The float range may return its upper bound.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = Random::Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);  // an empty range gives its lower bound
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);

    // Draws made for an effect leave the stream where it was.
    Random::InitState(7);
    // Declarators are evaluated from left to right, so first is the earlier draw of the stream.
    const int first = Random::Range(0, 1000000), second = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), first);
    int effect = 0;
    {
        // The scope's draws must not advance the main stream. After the block the next draw is
        // still second, as if the ten draws had not happened.
        Random::EffectsScope fx;
        for (int i = 0; i < 10; ++i) effect ^= Random::Range(0, 1000000);
    }
    EXPECT_EQ(Random::Range(0, 1000000), second);
    // Shows that the draws inside the scope gave real values and not just zeros.
    EXPECT_NE(effect, 0);
}

}  // namespace
}  // namespace tp

namespace tp {
namespace {

struct LateSystem : SceneSystem {
    explicit LateSystem(Scene&) {}
    int runs = 0;
    void AfterUpdate() override { ++runs; }
    int order() const override { return -5; }  // sorts in before the one that makes it
};
// Asks for the other system from inside the phase, so the list of systems grows while it is being
// run. GetSystem makes the system on the first request and returns the same one later.
struct MakerSystem : SceneSystem {
    Scene& s;
    int runs = 0;
    explicit MakerSystem(Scene& sc) : s(sc) {}
    void AfterUpdate() override {
        ++runs;
        s.GetSystem<LateSystem>();
    }
};

// Kept outside the system, because the count is read after the reload has destroyed it.
thread_local int t_tallyRuns = 0;
struct TallySystem : SceneSystem {
    explicit TallySystem(Scene&) {}
    void AfterUpdate() override { ++t_tallyRuns; }
};

TEST(SceneSystemsTest, AReloadEndsTheSystemsEvenWhenTheNewSceneMakesNone) {
    Scene s;
    s.Load();
    s.GetSystem<TallySystem>();
    s.Frame(1.0 / 60);
    s.Frame(1.0 / 60);
    EXPECT_EQ(t_tallyRuns, 2);
    s.Load();  // its builder makes no system
    s.Frame(1.0 / 60);
    EXPECT_EQ(t_tallyRuns, 2);
    // FindSystem only looks, whereas GetSystem would make a new one and hide the result.
    EXPECT_EQ(s.FindSystem<TallySystem>(), nullptr);
}

TEST(SceneSystemsTest, SystemMadeDuringAPhaseRunsFromTheNextOneAndNothingRunsTwice) {
    Scene s;
    s.Load();
    // This reference is used after LateSystem has been added, so a system must keep its address
    // when the list grows.
    auto& maker = s.GetSystem<MakerSystem>();
    s.Frame(1.0 / 60);
    // LateSystem sorts in ahead of the maker and shifts its place in the list; a plain walk by
    // index would then reach the maker a second time and give 2.
    EXPECT_EQ(maker.runs, 1);
    EXPECT_EQ(s.GetSystem<LateSystem>().runs, 0);
    s.Frame(1.0 / 60);
    EXPECT_EQ(maker.runs, 2);
    EXPECT_EQ(s.GetSystem<LateSystem>().runs, 1);
}

}  // namespace
}  // namespace tp
