#pragma once
// One value per tuned troop size: the one table of what differs between sizes. The
// tuning names its per-size fields with the suffixes `_S`, `_M`, `_L`; a BySize is
// built from exactly one value per size, in that order, and indexed by TroopType. The
// ultimate troop has no tuning of its own and reads the Large value.
//
// Adding a size (before Ultimate in TroopType.h) makes every BySize built from the
// three named values, every switch over the sizes and the tables below stop
// compiling; ARCHITECTURE.md lists the places.
#include <array>
#include <cstddef>
#include <utility>

#include "core/TroopType.h"

namespace tp {

/// Sizes with their own tuning: every size before Ultimate (Small, Medium, Large).
inline constexpr int kTunedSizes = int(TroopType::Ultimate);

/// The tuned size a troop of `t` reads its values from (Ultimate reads Large).
constexpr TroopType TunedSize(TroopType t) { return int(t) < kTunedSizes ? t : TroopType(kTunedSizes - 1); }

/// The tuned sizes in order, for `for (TroopType size : TunedSizes())`.
constexpr std::array<TroopType, kTunedSizes> TunedSizes() {
    std::array<TroopType, kTunedSizes> out{};
    for (int i = 0; i < kTunedSizes; ++i) out[std::size_t(i)] = TroopType(i);
    return out;
}

namespace detail {
template <typename T, std::size_t>
using OnePerSize = T;
}

template <typename T, typename = std::make_index_sequence<kTunedSizes>>
struct BySize;

template <typename T, std::size_t... I>
struct BySize<T, std::index_sequence<I...>> {
    std::array<T, kTunedSizes> values{};

    constexpr BySize() = default;
    /// Exactly one value per tuned size, Small first: a missing one does not compile.
    constexpr BySize(detail::OnePerSize<T, I>... v) : values{std::move(v)...} {}

    constexpr const T& operator[](TroopType t) const { return values[std::size_t(TunedSize(t))]; }
    constexpr T& operator[](TroopType t) { return values[std::size_t(TunedSize(t))]; }
    constexpr auto begin() const { return values.begin(); }
    constexpr auto end() const { return values.end(); }
    constexpr auto begin() { return values.begin(); }
    constexpr auto end() { return values.end(); }
};

/// The letter of a size in the tuning's field names (`upgradeValue_S`) and in the
/// names of objects made once per size (`UpgradeButton_S`).
inline constexpr BySize<char> kSizeLetter{'S', 'M', 'L'};

/// What two troops of a size merge into: the next size up; two Large make the
/// ultimate troop, and so do two ultimate ones.
inline constexpr BySize<TroopType> kMergesInto{TroopType::Medium, TroopType::Large, TroopType::Ultimate};

}  // namespace tp
