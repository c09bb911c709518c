#pragma once
// Who plays the local side when nobody holds the phone: the reference players of the
// simulator and of --autoplay. All of them play through the pointer.
//
//   expert  reacts at once (0.23 s drags, a breath of 0.17 to 0.65 s between drops)
//           and never leaves a charged slot idle for long;
//   casual  the same choices, but only `reaction` seconds after a slot has charged,
//           with a drag as slow as a person's (0.4 s);
//   novice  a casual player who makes mistakes: each decision's reaction is drawn
//           anew from 0.5 to 4 s (most of them near a second and a half), about one drop
//           in eight goes to a wrong lane, and about one drag in twelve is let go
//           halfway, before it reaches a lane;
//   random  a random charged slot into a random lane, after the same reaction time.
#include <optional>
#include <string>
#include <string_view>

namespace tp {

enum class Policy { Expert, Casual, Novice, Random };

struct PlayerModel {
    Policy policy = Policy::Expert;
    double reaction = 1.0;  // seconds from a slot charging to the press (casual, random)
    bool videos = false;    // takes the triple-coins and upgrade videos
};

inline const char* PolicyName(Policy p) {
    switch (p) {
        case Policy::Expert: return "expert";
        case Policy::Casual: return "casual";
        case Policy::Novice: return "novice";
        case Policy::Random: return "random";
    }
    return "?";
}

inline std::optional<Policy> PolicyFromName(std::string_view name) {
    for (Policy p : {Policy::Expert, Policy::Casual, Policy::Novice, Policy::Random})
        if (name == PolicyName(p)) return p;
    return std::nullopt;
}

}  // namespace tp
