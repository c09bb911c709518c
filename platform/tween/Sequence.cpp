/*
 * Builds and plays a timeline of tweens and callbacks that is itself a tween. The builder methods
 * give each item a start time and stretch the core's duration to cover it; on an empty handle, or
 * for a tween that adopt refuses, they change nothing. During playback the driver turns eased
 * progress into a timeline position and seeks each child to its own local time, remembering the
 * last position to tell direction and which callbacks are due.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenRunner.h"

namespace tp {
namespace {

constexpr double kSlack = 1e-6;

class SequenceDriver : public TweenDriver {
public:
    // Local time counts from the end of the tween's delay, not from `start`.
    struct Item {
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        double start = 0;
        double lastLocal = -1;  // local time last written; -1: not reached yet
    };

    // A plain pointer because the core owns this driver; a shared_ptr back would keep both alive
    // forever.
    TweenCore* owner = nullptr;
    std::vector<Item> items;
    // Start of the latest Append or Insert, which Join reuses; callbacks and intervals at the end
    // leave it alone.
    double lastPlaced = 0;

    // Endless loops count as one, since a timeline needs a finite length. A delay of 0.5, duration
    // 1 and 3 loops give 3.5.
    static double span(const TweenCore& t) {
        const double loops = t.loops < 0 ? 1.0 : double(std::max(1, t.loops));
        return double(t.delay) + double(t.duration) * loops;
    }

    void Begin(bool) override {}
    bool wantsEveryLoop() const override { return true; }
    Ease defaultEase() const override { return Ease::Linear; }

    // Backward play visits items in reverse, so where several write the same target the earliest
    // added has the last word. The size is read again on each pass because a callback may add
    // items, and lastPos_ changes only after the loop because step compares against it.
    void Apply(float e, int, bool) override {
        const double pos = double(e) * owner->duration;
        const bool forward = pos >= lastPos_;
        if (forward) {
            for (size_t i = 0; i < items.size() && !owner->killed; ++i) step(i, pos, true);
        } else {
            for (size_t i = items.size(); i-- > 0 && !owner->killed;) step(i, pos, false);
        }
        lastPos_ = pos;
    }

    // Resetting lastPos_ to -1 puts it below every start, so callbacks at 0 are due again on the
    // next forward pass.
    void Rewind() override {
        for (size_t i = items.size(); i-- > 0;) {
            Item& it = items[i];
            if (it.tween && it.lastLocal > 0 && usable(*it.tween)) {
                it.tween->GotoTime(0);
                it.lastLocal = 0;
            }
        }
        lastPos_ = -1;
    }

    void Killed(bool silent) override {
        for (auto& it : items) {
            if (!it.tween) continue;
            if (silent || it.tween->targetGone())
                it.tween->Drop();
            else
                it.tween->Kill(false);
        }
    }

private:
    double lastPos_ = -1;  // timeline position last written; -1 before the first

    // An item whose target is gone takes the whole sequence with it: what comes
    // after it was meant to follow it.
    bool usable(TweenCore& t) {
        // Tested first, so a child that was killed is merely skipped and does not take the
        // sequence down.
        if (t.killed) return false;
        if (t.targetGone()) {
            owner->Drop();
            return false;
        }
        return true;
    }

    void step(size_t i, double pos, bool forward) {
        // Copy what is needed: a callback may add items to this very sequence.
        Item it = items[i];
        if (!it.tween) {
            // The window excludes the last position and includes the new one: a callback at 2 is
            // called when moving from 1.9 to 2.0, but not from 2.0 to 2.1.
            if (forward && it.start > lastPos_ + kSlack && it.start <= pos + kSlack && it.callback) it.callback();
            return;
        }
        TweenCore& t = *it.tween;
        if (!usable(t)) return;
        const double full = span(t) - t.delay;
        // With start 1, delay 0.5 and duration 2, position 2 is local 0.5, and position 4 is 2.5,
        // cut to 2 below.
        double local = pos - it.start - t.delay;
        if (std::abs(local) < kSlack) local = 0;  // drift, not time
        if (local < 0) {
            if (it.lastLocal > 0) {  // played back past its start
                t.GotoTime(0);
                items[i].lastLocal = 0;
            }
            return;
        }
        local = std::min(local, full);
        if (local == it.lastLocal) return;  // finished items leave later ones alone
        const double prev = it.lastLocal;
        t.GotoTime(local);
        // Indexed afresh, since `it` is a copy and a reference could dangle once the vector grows.
        items[i].lastLocal = local;
        if (forward && prev < full && local + kSlack >= full && t.onComplete && !t.killed) {
            // Copied so that the function survives if it replaces onComplete while running.
            auto fn = t.onComplete;
            fn();
        }
    }
};

// Null for an empty handle or a core with another kind of driver.
SequenceDriver* driverOf(const std::shared_ptr<TweenCore>& c) {
    return c ? dynamic_cast<SequenceDriver*>(c->driver.get()) : nullptr;
}

// Takes `t` out of the runner and into the sequence, or null when it cannot be.
std::shared_ptr<TweenCore> adopt(const std::shared_ptr<TweenCore>& seq, const Tween& t) {
    // A tween that has started or already sits in a sequence is refused, so its time has a single
    // master.
    auto c = t.core();
    if (!c || c == seq || c->killed || c->inSequence || c->started) return nullptr;
    c->inSequence = true;
    return c;
}

}  // namespace

Sequence Sequence::Create() {
    TweenRunner* r = TweenRunner::Current();
    if (!r) return {};
    auto drv = std::make_unique<SequenceDriver>();
    SequenceDriver* raw = drv.get();
    // The driver is built first and moved in, so its owner can be set only now.
    auto core = std::make_shared<TweenCore>(0.0f, std::move(drv));
    raw->owner = core.get();
    return Sequence(r->Add(core).core());
}

Sequence& Sequence::Append(const Tween& t) {
    auto seq = core();
    if (auto* d = driverOf(seq))
        if (auto c = adopt(seq, t)) {
            // Appending 1 s and then 2 s gives starts 0 and 1 and a duration of 3; joining 4 s
            // then starts at 1 and stretches it to 5.
            const double at = seq->duration;
            d->items.push_back({c, nullptr, at, -1});
            d->lastPlaced = at;
            seq->duration = float(at + SequenceDriver::span(*c));
        }
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    auto seq = core();
    if (auto* d = driverOf(seq))
        if (auto c = adopt(seq, t)) {
            const double at = d->lastPlaced;
            d->items.push_back({c, nullptr, at, -1});
            seq->duration = float(std::max<double>(seq->duration, at + SequenceDriver::span(*c)));
        }
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& t) {
    auto seq = core();
    if (auto* d = driverOf(seq))
        if (auto c = adopt(seq, t)) {
            const double at = std::max(0.0f, atSeconds);
            d->items.push_back({c, nullptr, at, -1});
            d->lastPlaced = at;
            seq->duration = float(std::max<double>(seq->duration, at + SequenceDriver::span(*c)));
        }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto seq = core();
    // Adds no item; the gap exists only because the next Append starts at the longer duration.
    if (driverOf(seq) && seconds > 0) seq->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto seq = core();
    if (auto* d = driverOf(seq); d && seconds > 0) {
        // Everything shifts together, lastPlaced included, so a later Join still lines up with its
        // partner.
        for (auto& it : d->items) it.start += seconds;
        d->lastPlaced += seconds;
        seq->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    auto seq = core();
    if (auto* d = driverOf(seq)) d->items.push_back({nullptr, std::move(fn), double(seq->duration), -1});
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    auto seq = core();
    if (auto* d = driverOf(seq)) {
        const double at = std::max(0.0f, atSeconds);
        d->items.push_back({nullptr, std::move(fn), at, -1});
        // Without this, a callback placed past the end would lie beyond the positions that
        // playback reaches.
        seq->duration = float(std::max<double>(seq->duration, at));
    }
    return *this;
}

}  // namespace tp
