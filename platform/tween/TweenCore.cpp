#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/runtime/Time.h"

namespace tp {
namespace {
// Sums of float frame times drift a little below the exact sums; as in the run
// time's waits, a tween counts as arrived within this much.
constexpr double kSlack = 1e-6;
// A frame that jumps over more loops than this only walks the last ones.
constexpr int kMaxLoopsPerAdvance = 1000;
}  // namespace

TweenCore::TweenCore(float d, std::unique_ptr<TweenDriver> drv)
    : duration(std::max(0.0f, d)), ease(drv->defaultEase()), driver(std::move(drv)),
      createdFrame(Time::frameCount()) {}

double TweenCore::fullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return double(duration) * std::max(1, loops);
}

float TweenCore::eased(float p) const {
    if (customEase) {
        if (!(p > 0.0f)) return 0.0f;
        if (p >= 1.0f) return 1.0f;
        return customEase(p);
    }
    return EvaluateEase(ease, p);
}

void TweenCore::EnsureStarted() {
    if (started) return;
    started = true;
    driver->Begin(relative);
    if (onStart) onStart();
}

namespace {
struct Place {
    int loop;
    float progress;  // within the loop, after yoyo mirroring
};

Place placeAt(double t, float duration, int loops, LoopType type) {
    const int n = loops < 0 ? INT_MAX : std::max(1, loops);
    Place pl{0, 1.0f};
    if (duration <= 0) {
        pl.loop = loops < 0 ? 0 : n - 1;
    } else if (loops >= 0 && t + kSlack >= double(duration) * n) {
        pl.loop = n - 1;
    } else {
        const double q = std::floor((t + kSlack) / duration);
        pl.loop = q > double(INT_MAX - 1) ? INT_MAX - 1 : int(q);
        pl.progress = float(std::clamp((t - double(pl.loop) * duration) / duration, 0.0, 1.0));
    }
    if (type == LoopType::Yoyo && (pl.loop % 2) == 1) pl.progress = 1.0f - pl.progress;
    return pl;
}
}  // namespace

void TweenCore::GotoTime(double t) {
    EnsureStarted();
    if (killed) return;
    elapsed = std::max(0.0, t);
    render();
}

void TweenCore::render() {
    const Place pl = placeAt(elapsed, duration, loops, loopType);
    if (driver->wantsEveryLoop() && pl.loop > lastLoop) {
        // Close each loop passed in this step, so a sequence's items and callbacks
        // see every loop in order.
        const int from = std::max(lastLoop, pl.loop - kMaxLoopsPerAdvance);
        for (int k = from; k < pl.loop; ++k) {
            const float endP = (loopType == LoopType::Yoyo && (k % 2) == 1) ? 0.0f : 1.0f;
            driver->Apply(eased(endP), k, loopType == LoopType::Incremental);
            if (killed) return;
            if (loopType != LoopType::Yoyo) driver->Rewind();
        }
    }
    lastLoop = pl.loop;
    driver->Apply(eased(pl.progress), pl.loop, loopType == LoopType::Incremental);
    if (killed) return;
    if (onUpdate) onUpdate();
}

void TweenCore::Advance(double dt) {
    if (killed || completed || paused) return;
    if (!delayDone) {
        delayElapsed += dt;
        if (delayElapsed + kSlack < delay) return;
        dt = delayElapsed - delay;
        if (dt < kSlack) dt = 0;  // drift, not time
        delayDone = true;
    }
    EnsureStarted();
    if (killed) return;
    elapsed += dt;
    const bool done = duration <= 0 || (loops >= 0 && elapsed + kSlack >= fullDuration());
    if (done) elapsed = duration <= 0 ? 0 : fullDuration();
    render();
    if (killed) return;
    if (done) finish();
}

void TweenCore::finish() {
    completed = true;
    if (onComplete) {
        auto fn = onComplete;  // the callback may replace itself
        fn();
    }
    Kill(false);
}

void TweenCore::Complete() {
    if (killed || completed || loops < 0) return;
    EnsureStarted();
    if (killed) return;
    elapsed = fullDuration();
    render();
    if (killed) return;
    finish();
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete && !completed) {
        Complete();
        if (killed) return;
    }
    killed = true;
    driver->Killed(false);
    if (onKill) {
        auto fn = onKill;
        fn();
    }
}

}  // namespace tp

namespace tp {
void TweenCore::Drop() {
    if (killed) return;
    killed = true;
    driver->Killed(true);
}
}  // namespace tp
