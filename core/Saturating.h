#pragma once
// Integer arithmetic on numbers that come from outside the program (the settings
// store, a replay, authored content): a balance, a streak or a level near the int
// limits stops at the limit instead of wrapping, and a float that does not fit an
// int (1e30, infinity, NaN) becomes the nearest int (NaN: 0) instead of undefined
// behaviour.
#include <climits>
#include <cmath>

namespace tp {

struct Saturating {
    /// a + b, held within the int range.
    static constexpr int Add(int a, long long b) { return Clamp(static_cast<long long>(a) + b); }
    /// a * b, held within the int range.
    static constexpr int Mul(int a, int b) { return Clamp(static_cast<long long>(a) * b); }
    /// x truncated toward zero as a cast would, held within the int range; NaN gives 0.
    static int ToInt(double x) {
        if (std::isnan(x)) return 0;
        if (x >= double(INT_MAX)) return INT_MAX;
        if (x <= double(INT_MIN)) return INT_MIN;
        return static_cast<int>(x);
    }

private:
    static constexpr int Clamp(long long v) {
        return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    }
};

}  // namespace tp
