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
};

}  // namespace tp
