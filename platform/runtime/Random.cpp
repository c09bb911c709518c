/*
 * Two generators per thread, one for game draws and one for effects, both derived from a single
 * seed. Every public draw reads t_engine, so an EffectsScope redirects draws just by exchanging
 * the two states. Seeding both together makes a run repeatable.
 */
#include "platform/runtime/Random.h"

#include <utility>

namespace tp {
namespace {
// splitmix64 seeding a xoshiro256** state.
struct Engine {
    uint64_t s[4];
    explicit Engine(uint64_t seed) { seed_with(seed); }
    void seed_with(uint64_t seed) {
        for (auto& w : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            w = z ^ (z >> 31);
        }
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};
constexpr uint64_t kEffectsSalt = 0x6566666563747321ull;
thread_local Engine t_engine{0x7469646570757368ull};
thread_local Engine t_effects{0x7469646570757368ull ^ kEffectsSalt};
}  // namespace

void Random::InitState(uint64_t seed) {
    t_engine.seed_with(seed);
    t_effects.seed_with(seed ^ kEffectsSalt);
}

// The whole states change places, so the destructor's second swap brings the main stream back
// exactly where it paused and keeps the effects stream's progress.
Random::EffectsScope::EffectsScope() { std::swap(t_engine, t_effects); }
Random::EffectsScope::~EffectsScope() { std::swap(t_engine, t_effects); }
uint64_t Random::NextU64() { return t_engine.next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening to 64 bits first keeps the subtraction from overflowing int, even from INT_MIN to
    // INT_MAX.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Lemire's multiply-shift without bias for the spans a game uses.
    uint64_t x = t_engine.next() >> 32;
    // Takes the top part of x * span: for Range(0, 6), x = 0x80000000 gives 3 and the largest x
    // gives 5, never 6.
    return int(int64_t(minInclusive) + int64_t((x * span) >> 32));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 are reachable.
    uint32_t bits = uint32_t(t_engine.next() >> 40);
    return float(double(bits) / double((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace tp
