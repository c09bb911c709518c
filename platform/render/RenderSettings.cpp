/*
 * Works out lit colours from this thread's light settings: Shade() takes Ambient() for the normal
 * and adds the sun's share. Normals should have unit length, because their dot products serve
 * directly as weights.
 */
#include "platform/render/RenderSettings.h"

namespace tp {

namespace {
constexpr Vec3 kWorldUp{0, 0, -1};
}

void RenderSettings::Reset() {
    ambientMode = AmbientMode::Trilight;
    ambientSkyColor = {0.62f, 0.62f, 0.64f, 1};
    ambientEquatorColor = {0.50f, 0.50f, 0.52f, 1};
    ambientGroundColor = {0.34f, 0.33f, 0.32f, 1};
    ambientIntensity = 1.0f;
    ambientLight = {0.6f, 0.6f, 0.6f, 1};
    sunDirection = {0.3f, 0.5f, 1.0f};
    sunColor = {1, 1, 1, 1};
    sunIntensity = 0.45f;
}

Color RenderSettings::Ambient(Vec3 n) {
    Color c;
    if (ambientMode == AmbientMode::Flat) {
        c = ambientLight;
    } else {
        const float up = std::clamp(Dot(n, kWorldUp), -1.0f, 1.0f);
        // With the defaults, up = 0.5 gives red 0.56, midway from equator to sky; up = -0.5 gives
        // 0.42, midway to ground.
        c = up >= 0 ? Lerp(ambientEquatorColor, ambientSkyColor, up) : Lerp(ambientEquatorColor, ambientGroundColor, -up);
    }
    return {c.r * ambientIntensity, c.g * ambientIntensity, c.b * ambientIntensity, 1};
}

Color RenderSettings::Shade(Color albedo, Color emission, Vec3 n) {
    Color a = Ambient(n);
    float lambert = 0;
    if (sunIntensity > 0) {
        Vec3 toSun = -sunDirection.normalized();
        // Surfaces turned from the sun get zero, not negative light. Facing straight up under the
        // default sun gives about 0.86 * 0.45 = 0.39.
        lambert = std::max(0.0f, Dot(n, toSun)) * sunIntensity;
    }
    return {Clamp01(albedo.r * (a.r + sunColor.r * lambert) + emission.r),
            Clamp01(albedo.g * (a.g + sunColor.g * lambert) + emission.g),
            Clamp01(albedo.b * (a.b + sunColor.b * lambert) + emission.b), Clamp01(albedo.a)};
}

}  // namespace tp
