#pragma once
// One value per tuned troop size. The tuning names its per-size fields with the
// suffixes `_S`, `_M`, `_L`; a BySize is built from those three, in that order, and
// indexed by TroopType. The ultimate troop has no tuning of its own and reads the
// Large value. Adding a size: the enumeration (TroopType.h), kTunedSizes, the content,
// and the places that build a BySize (ARCHITECTURE.md lists them).
#include <array>
#include <cstddef>

#include "core/TroopType.h"

namespace tp {

/// Sizes with their own tuning: Small, Medium, Large.
inline constexpr int kTunedSizes = 3;

/// The tuned size a troop of `t` reads its values from (Ultimate reads Large).
constexpr TroopType TunedSize(TroopType t) { return int(t) < kTunedSizes ? t : TroopType(kTunedSizes - 1); }

template <typename T>
struct BySize {
    std::array<T, kTunedSizes> values{};

    constexpr BySize() = default;
    constexpr BySize(T s, T m, T l) : values{s, m, l} {}

    constexpr const T& operator[](TroopType t) const { return values[std::size_t(TunedSize(t))]; }
    constexpr T& operator[](TroopType t) { return values[std::size_t(TunedSize(t))]; }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }
};

}  // namespace tp
