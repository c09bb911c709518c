/*
 * Builds tweens for transforms and for plain getter and setter pairs. A public function picks a
 * driver, and make wraps it in a TweenCore and hands that to the current scene's runner. The core
 * calls Begin once, after the delay, to read the start value, then Apply for every step. Transform
 * drivers hold raw pointers and rely on the target set in make, by which the runner drops the
 * tween once the object is gone. A null transform, an empty function or no current scene gives an
 * empty handle.
 */
#include "platform/tween/Tweens.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenRunner.h"

namespace tp::Tweens {
namespace {

// ---- value arithmetic -----------------------------------------------------------------

float add(float a, float b) { return a + b; }
Vec2 add(Vec2 a, Vec2 b) { return a + b; }
Vec3 add(Vec3 a, Vec3 b) { return a + b; }
Color add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float sub(float a, float b) { return a - b; }
Vec2 sub(Vec2 a, Vec2 b) { return a - b; }
Vec3 sub(Vec3 a, Vec3 b) { return a - b; }
Color sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float mul(float a, float s) { return a * s; }
Vec2 mul(Vec2 a, float s) { return a * s; }
Vec3 mul(Vec3 a, float s) { return a * s; }
Color mul(Color a, float s) { return a * s; }
float snap(float a) { return std::round(a); }
Vec2 snap(Vec2 a) { return {std::round(a.x), std::round(a.y)}; }
Vec3 snap(Vec3 a) { return {std::round(a.x), std::round(a.y), std::round(a.z)}; }
// Colours are not rounded; the overload is there so that ValueDriver<Color> compiles.
Color snap(Color a) { return a; }

// ---- drivers ------------------------------------------------------------------------------

template <typename T>
class ValueDriver : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T to, std::optional<T> from, bool snapping)
        : get_(std::move(get)), set_(std::move(set)), to_(to), from_(from), snapping_(snapping) {}

    void Begin(bool relative) override {
        // A given start value wins and the getter is not called, so it may then be empty. Relative
        // example: start 2 and to 3 give end 5, change 3.
        start_ = from_ ? *from_ : get_();
        end_ = relative ? add(start_, to_) : to_;
        change_ = sub(end_, start_);
    }
    void Apply(float e, int loop, bool incremental) override {
        // Incremental loops add one whole change each: from 0 to 10, loop 2 at e 0.5 gives k 2.5
        // and writes 25.
        const float k = incremental ? e + float(loop) : e;
        // The end is written as given: start + (end - start) can miss it by a bit,
        // and callers compare with it (a fill that must reach exactly 1).
        const T v = (e >= 1.0f && !incremental) ? end_ : add(start_, mul(change_, k));
        // Only the written value is rounded; start_ and change_ keep their fractions, so rounding
        // errors don't build up.
        set_(snapping_ ? snap(v) : v);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T to_;
    std::optional<T> from_;
    bool snapping_;
    T start_{};
    T end_{};
    T change_{};
};

class RotateDriver : public TweenDriver {
public:
    RotateDriver(Transform* t, Vec3 to, bool local) : t_(t), to_(to), local_(local) {}
    void Begin(bool relative) override {
        start_ = local_ ? t_->localEulerAngles() : t_->eulerAngles();
        // A relative turn is used as given, so 720 makes two full turns. Otherwise each axis goes
        // the short way round: from 350 to 10 the change is 20, not -340.
        change_ = relative ? to_
                           : Vec3{DeltaAngle(start_.x, to_.x), DeltaAngle(start_.y, to_.y), DeltaAngle(start_.z, to_.z)};
    }
    void Apply(float e, int loop, bool incremental) override {
        const Vec3 v = start_ + change_ * (incremental ? e + float(loop) : e);
        if (local_)
            t_->setLocalEulerAngles(v);
        else
            t_->setEulerAngles(v);
    }

private:
    Transform* t_;
    Vec3 to_;
    bool local_;
    Vec3 start_{}, change_{};
};

// Lets one read and write pair serve all three properties, so drivers and helpers need no copy for
// each.
enum class Channel { Position, LocalPosition, LocalScale };

Vec3 read(Transform* t, Channel c) {
    switch (c) {
        case Channel::Position: return t->position();
        case Channel::LocalPosition: return t->localPosition();
        case Channel::LocalScale: return t->localScale();
    }
    return {};
}

void write(Transform* t, Channel c, Vec3 v) {
    switch (c) {
        case Channel::Position: t->setPosition(v); break;
        case Channel::LocalPosition: t->setLocalPosition(v); break;
        case Channel::LocalScale: t->setLocalScale(v); break;
    }
}

// A damped swing about the start value that ends on it.
class PunchDriver : public TweenDriver {
public:
    PunchDriver(Transform* t, Channel c, Vec3 punch, int vibrato, float elasticity)
        : t_(t), c_(c), punch_(punch), swings_(std::max(1, vibrato)), elasticity_(Clamp01(elasticity)) {}
    void Begin(bool) override { start_ = read(t_, c_); }
    void Apply(float e, int, bool) override {
        // Both ends write the start value as it was read, so repeated loops don't drift.
        if (e >= 1.0f || e <= 0.0f) {
            write(t_, c_, start_);
            return;
        }
        // swings_ counts half waves, and 1 - e damps them. With 10 swings, e 0.05 gives 0.95 of
        // the punch; e 0.15 gives -0.85, which an elasticity of 0.5 cuts to -0.425. Elasticity 0
        // removes the swing to the other side.
        float wave = std::sin(kPi * float(swings_) * e) * (1.0f - e);
        if (wave < 0) wave *= elasticity_;
        write(t_, c_, start_ + punch_ * wave);
    }
    // The wave has its own fade; a curved ease would also space the swings unevenly.
    Ease defaultEase() const override { return Ease::Linear; }

private:
    Transform* t_;
    Channel c_;
    Vec3 punch_;
    int swings_;
    float elasticity_;
    Vec3 start_{};
};

// A path of random offsets walked point to point, the last one being the start.
class ShakeDriver : public TweenDriver {
public:
    ShakeDriver(Transform* t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                bool fadeOut)
        : t_(t), snapping_(snapping) {
        // Vibrato is points per second: 10 over 0.5 seconds gives 5. Two is the least, one random
        // point and the closing zero. The path is drawn once here, so every loop repeats it.
        const int n = std::max(2, int(float(vibrato) * duration));
        const float spread = std::clamp(randomness, 0.0f, 180.0f);
        const bool depth = strength.z != 0;
        float heading = Random::Range(0.0f, 360.0f);
        points_.reserve(size_t(n));
        for (int i = 0; i < n - 1; ++i) {
            // Turning about half round puts each point roughly opposite the last; with randomness
            // 0 the path is a straight line back and forth.
            if (i > 0) heading += 180.0f + Random::Range(-spread, spread);
            // Without z strength the pitch stays 0, so cos(p) is 1 and x and y lose none of their
            // strength.
            const float pitch = depth ? Random::Range(-spread, spread) * 0.5f : 0.0f;
            const float h = heading * kDeg2Rad, p = pitch * kDeg2Rad;
            const Vec3 dir{std::cos(h) * std::cos(p), std::sin(h) * std::cos(p), std::sin(p)};
            // With 5 points the four random ones are scaled by 1, 0.75, 0.5 and 0.25.
            const float fade = fadeOut ? 1.0f - float(i) / float(n - 1) : 1.0f;
            points_.push_back(Scale(dir, strength) * fade);
        }
        points_.push_back({});
    }
    void Begin(bool) override { start_ = t_->localPosition(); }
    void Apply(float e, int, bool) override {
        const float n = float(points_.size());
        // Each point ends one equal stretch, the first starting from no offset. With 5 points, e
        // 0.5 gives x 2.5, so the offset is halfway from point 1 to point 2. At e 1 the index is
        // capped at the last point.
        const float x = std::clamp(e, 0.0f, 1.0f) * n;
        const size_t i = std::min(points_.size() - 1, size_t(x));
        const Vec3 from = i == 0 ? Vec3{} : points_[i - 1];
        Vec3 offset = e >= 1.0f ? Vec3{} : Lerp(from, points_[i], x - float(i));
        Vec3 p = start_ + offset;
        if (snapping_) p = snap(p);
        t_->setLocalPosition(p);
    }
    Ease defaultEase() const override { return Ease::Linear; }

private:
    Transform* t_;
    bool snapping_;
    std::vector<Vec3> points_;
    Vec3 start_{};
};

// ---- making --------------------------------------------------------------------------------

Tween make(std::unique_ptr<TweenDriver> driver, float duration, Transform* target) {
    TweenRunner* r = TweenRunner::Current();
    // The driver is freed on return here, and calls chained on the empty handle do nothing.
    if (!r) return {};
    Tween h = r->Add(std::make_shared<TweenCore>(duration, std::move(driver)));
    if (target) h.SetTarget(target);
    return h;
}

bool check(Transform* t) {
    if (t) return true;
    Log::Error("Tween target is null.");
    return false;
}

Tween vec3(Transform* t, Channel c, Vec3 to, float duration, bool snapping) {
    if (!check(t)) return {};
    return make(std::make_unique<ValueDriver<Vec3>>([t, c] { return read(t, c); },
                                                    [t, c](Vec3 v) { write(t, c, v); }, to, std::nullopt, snapping),
                duration, t);
}

// One axis; the other two are read fresh at every step, so tweens of different
// axes of the same transform combine.
Tween axis(Transform* t, Channel c, int a, float to, float duration, bool snapping) {
    if (!check(t)) return {};
    auto get = [t, c, a] {
        const Vec3 v = read(t, c);
        return a == 0 ? v.x : a == 1 ? v.y : v.z;
    };
    auto set = [t, c, a](float x) {
        // The conditional below yields a member of v itself, so the assignment changes one field
        // and leaves the others as just read.
        Vec3 v = read(t, c);
        (a == 0 ? v.x : a == 1 ? v.y : v.z) = x;
        write(t, c, v);
    };
    return make(std::make_unique<ValueDriver<float>>(get, set, to, std::nullopt, snapping), duration, t);
}

template <typename T>
Tween generic(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    // Calling an empty std::function throws, so it is refused here rather than at the first step.
    if (!get || !set) {
        Log::Error("Tween getter or setter is empty.");
        return {};
    }
    return make(std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to, std::nullopt, false), duration,
                nullptr);
}

}  // namespace

Tween Move(Transform* t, Vec3 to, float d, bool s) { return vec3(t, Channel::Position, to, d, s); }
Tween MoveX(Transform* t, float to, float d, bool s) { return axis(t, Channel::Position, 0, to, d, s); }
Tween MoveY(Transform* t, float to, float d, bool s) { return axis(t, Channel::Position, 1, to, d, s); }
Tween MoveZ(Transform* t, float to, float d, bool s) { return axis(t, Channel::Position, 2, to, d, s); }
Tween LocalMove(Transform* t, Vec3 to, float d, bool s) { return vec3(t, Channel::LocalPosition, to, d, s); }
Tween LocalMoveX(Transform* t, float to, float d, bool s) { return axis(t, Channel::LocalPosition, 0, to, d, s); }
Tween LocalMoveY(Transform* t, float to, float d, bool s) { return axis(t, Channel::LocalPosition, 1, to, d, s); }
Tween LocalMoveZ(Transform* t, float to, float d, bool s) { return axis(t, Channel::LocalPosition, 2, to, d, s); }

// Scales never snap: rounding would hold a tween from 1 to 1.2 at 1 throughout.
Tween Scale(Transform* t, Vec3 to, float d) { return vec3(t, Channel::LocalScale, to, d, false); }
Tween Scale(Transform* t, float to, float d) { return vec3(t, Channel::LocalScale, {to, to, to}, d, false); }
Tween ScaleX(Transform* t, float to, float d) { return axis(t, Channel::LocalScale, 0, to, d, false); }
Tween ScaleY(Transform* t, float to, float d) { return axis(t, Channel::LocalScale, 1, to, d, false); }
Tween ScaleZ(Transform* t, float to, float d) { return axis(t, Channel::LocalScale, 2, to, d, false); }

Tween Rotate(Transform* t, Vec3 to, float d) {
    if (!check(t)) return {};
    return make(std::make_unique<RotateDriver>(t, to, false), d, t);
}

Tween LocalRotate(Transform* t, Vec3 to, float d) {
    if (!check(t)) return {};
    return make(std::make_unique<RotateDriver>(t, to, true), d, t);
}

Tween PunchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    if (!check(t)) return {};
    return make(std::make_unique<PunchDriver>(t, Channel::LocalScale, punch, vibrato, elasticity), d, t);
}

Tween PunchPosition(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    if (!check(t)) return {};
    return make(std::make_unique<PunchDriver>(t, Channel::LocalPosition, punch, vibrato, elasticity), d, t);
}

Tween ShakePosition(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    if (!check(t)) return {};
    // The duration goes in twice: the driver sizes its path by it, and the core times the tween by
    // it.
    return make(std::make_unique<ShakeDriver>(t, d, strength, vibrato, randomness, snapping, fadeOut), d, t);
}

Tween ShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    // A strength other than zero also reaches z, so this form shakes in depth too.
    return ShakePosition(t, d, Vec3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Tween Float(float from, float to, float d, std::function<void(float)> fn) {
    if (!fn) {
        Log::Error("Tween setter is empty.");
        return {};
    }
    // The null getter is never called, because from is given. No target is set, so the caller must
    // tie the tween to an object if fn depends on one.
    return make(std::make_unique<ValueDriver<float>>(nullptr, std::move(fn), to, from, false), d, nullptr);
}

// These overloads fix the value type, since a template could not deduce it from a lambda.
Tween To(std::function<float()> g, std::function<void(float)> s, float to, float d) { return generic(g, s, to, d); }
Tween To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 to, float d) { return generic(g, s, to, d); }
Tween To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 to, float d) { return generic(g, s, to, d); }
Tween To(std::function<Color()> g, std::function<void(Color)> s, Color to, float d) { return generic(g, s, to, d); }

Sequence NewSequence() { return Sequence::Create(); }

// Transform tweens made above store the Transform pointer, so pass that one, unless SetTarget has
// since replaced it.
int KillTweensOf(const void* target, bool complete) {
    TweenRunner* r = TweenRunner::Current();
    return r ? r->KillTweensOf(target, complete) : 0;
}

int Kill(std::string_view id, bool complete) {
    TweenRunner* r = TweenRunner::Current();
    return r ? r->Kill(id, complete) : 0;
}

// Without a current scene there is nothing to kill, and the count is 0.
int KillAll(bool complete) {
    TweenRunner* r = TweenRunner::Current();
    return r ? r->KillAll(complete) : 0;
}

}  // namespace tp::Tweens
