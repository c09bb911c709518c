#pragma once
// The runtime tests' components write each call they get here, in order.
#include <string>
#include <vector>

namespace tp::test {

constexpr double kFrame = 1.0 / 60;

inline std::vector<std::string>& Trace() {
    static thread_local std::vector<std::string> t;
    return t;
}

}  // namespace tp::test
