#pragma once
// The one seedable random source of a scene thread.
//
// Deterministic across platforms: a fixed generator and our own mapping to ranges,
// so the same seed draws the same match everywhere.
#include <cstdint>

namespace tp {

class Random {
public:
    /// Reseeds the calling thread's source.
    static void InitState(uint64_t seed);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive], both bounds reachable.
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float value();
    /// The raw next 64 bits.
    static uint64_t NextU64();

    /// While one lives, every draw of the thread comes from a second stream, seeded
    /// with the first: effects that only look random (a camera shake) draw there, so
    /// they never shift the match's own draws. Scopes do not nest.
    class EffectsScope {
    public:
        EffectsScope();
        ~EffectsScope();
        EffectsScope(const EffectsScope&) = delete;
        EffectsScope& operator=(const EffectsScope&) = delete;
    };
};

}  // namespace tp
