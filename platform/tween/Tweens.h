#pragma once
// Making tweens: moves, scales, rotations, punches, shakes and generic value tweens.
//
// Each function adds a tween to the current scene's runner and returns its handle
// (an empty handle when no scene is current or the transform is null). Transform
// tweens have the transform as their target: they die with its object, and
// `KillTweensOf(transform)` finds them. The start value is read when the tween
// starts (after its delay), so tweens queued behind each other chain naturally.
// The default ease is OutQuad; punches, shakes and sequences default to Linear.
#include <functional>
#include <string_view>

#include "platform/runtime/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace tp {

class Transform;

namespace Tweens {

/// World position to `to`; with `snapping` every value is rounded to whole units.
Tween Move(Transform* t, Vec3 to, float duration, bool snapping = false);
Tween MoveX(Transform* t, float to, float duration, bool snapping = false);
Tween MoveY(Transform* t, float to, float duration, bool snapping = false);
Tween MoveZ(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMove(Transform* t, Vec3 to, float duration, bool snapping = false);
Tween LocalMoveX(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMoveY(Transform* t, float to, float duration, bool snapping = false);
Tween LocalMoveZ(Transform* t, float to, float duration, bool snapping = false);

/// Local scale to `to` (a float scales all three axes alike).
Tween Scale(Transform* t, Vec3 to, float duration);
Tween Scale(Transform* t, float to, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
Tween ScaleZ(Transform* t, float to, float duration);

/// World (or local) Euler angles to `to`, each axis turning the shortest way. With
/// SetRelative the angles are turned by exactly `to` (a 360 spins once).
Tween Rotate(Transform* t, Vec3 to, float duration);
Tween LocalRotate(Transform* t, Vec3 to, float duration);

/// Kicks the local scale by `punch` and springs back to the start, `vibrato`
/// half-swings in all; `elasticity` 0..1 scales the swings past the start.
Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

/// Shakes the local position about its start and ends exactly on it: `vibrato`
/// moves per second, each turning away from the last by up to `randomness`
/// degrees, as far as `strength` per axis (shrinking to nothing with `fadeOut`).
/// The moves are drawn from the scene's random source when the shake is made.
Tween ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);

/// A value from `from` to `to`, handed to `fn` on every step.
Tween Float(float from, float to, float duration, std::function<void(float)> fn);

/// Any value reached through a getter and a setter (UI positions, colours, alpha).
/// Give it a target with SetTarget when the setter touches an object.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

/// A new empty sequence.
Sequence NewSequence();

/// Kills the tweens whose target is `target` (a transform, object or component,
/// compared by identity); returns how many.
int KillTweensOf(const void* target, bool complete = false);
/// Kills the tweens with this id; returns how many.
int Kill(std::string_view id, bool complete = false);
int KillAll(bool complete = false);

}  // namespace Tweens
}  // namespace tp
