#pragma once
// The light of the scene running on this thread: ambient colours and one sun.
//
// Lit surfaces (the primitives of mesh renderers) take
//   albedo * (ambient(normal) + sunColor * sunIntensity * max(0, normal . towards sun))
//   + emission,
// where ambient(normal) is, in Trilight mode, the sky colour for surfaces facing up
// (world -z), the ground colour for surfaces facing down (+z) and the equator colour
// between them, blended by how much they face up or down, all times
// `ambientIntensity`; in Flat mode it is `ambientLight` times `ambientIntensity`.
// Sprites are unlit: they show their own colour. Written by content and the game,
// read by the draw pass of the same thread.
#include "platform/runtime/Math.h"

namespace tp {

enum class AmbientMode { Trilight, Flat };

class RenderSettings {
public:
    static inline thread_local AmbientMode ambientMode = AmbientMode::Trilight;
    static inline thread_local Color ambientSkyColor{0.62f, 0.62f, 0.64f, 1};
    static inline thread_local Color ambientEquatorColor{0.50f, 0.50f, 0.52f, 1};
    static inline thread_local Color ambientGroundColor{0.34f, 0.33f, 0.32f, 1};
    static inline thread_local float ambientIntensity = 1.0f;
    /// The ambient colour of Flat mode.
    static inline thread_local Color ambientLight{0.6f, 0.6f, 0.6f, 1};
    /// The way the sun's light travels (world space; it need not be unit length).
    static inline thread_local Vec3 sunDirection{0.3f, 0.5f, 1.0f};
    static inline thread_local Color sunColor{1, 1, 1, 1};
    static inline thread_local float sunIntensity = 0.45f;

    /// Puts every value back to the defaults above (a fresh scene's light).
    static void Reset();
    /// The ambient light a surface with this world normal receives.
    static Color Ambient(Vec3 normal);
    /// The colour of a lit surface: alpha comes from the albedo.
    static Color Shade(Color albedo, Color emission, Vec3 normal);
};

}  // namespace tp
