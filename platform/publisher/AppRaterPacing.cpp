/*
 * Keeps the rate-us card's counters in memory and turns them to and from JSON. OnWin and OnAnswer
 * feed the state that Grant checks, and a granted request changes that state itself, so Grant is
 * no mere query.
 */
#include "platform/publisher/AppRaterPacing.h"

#include <algorithm>
#include <climits>

namespace tp {

void AppRaterPacing::OnWin() {
    if (wins_ < INT_MAX) ++wins_;
}

bool AppRaterPacing::Grant(int64_t now) {
    if (rated_ || shownThisSession_ || wins_ < kFirstWin) return false;
    // The gap is measured in wins: a "Later" at win 3 blocks win 7 (7 - 3 = 4) and lets win 8
    // through. The -1 of "no Later yet" skips the test.
    if (laterAtWins_ >= 0 && wins_ - laterAtWins_ < kWinsAfterLater) return false;
    // Only the last year's showings count; a clock set back counts them all.
    std::erase_if(shownAt_, [now](int64_t t) { return now - t >= kYearSeconds; });
    if (int(shownAt_.size()) >= kPerYear) return false;
    shownAt_.push_back(now);
    shownThisSession_ = true;
    return true;
}

void AppRaterPacing::OnAnswer(Answer answer) {
    if (answer == Answer::Rate) rated_ = true;
    else laterAtWins_ = wins_;
}

nlohmann::json AppRaterPacing::ToJson() const {
    return nlohmann::json{{"wins", wins_}, {"rated", rated_}, {"laterAtWins", laterAtWins_}, {"shownAt", shownAt_}};
}

void AppRaterPacing::FromJson(const nlohmann::json& json) {
    const auto intAt = [&](const char* key, int& out, int lowest) {
        if (json.contains(key) && json[key].is_number_integer()) {
            const int64_t v = json[key].get<int64_t>();
            if (v >= lowest && v <= INT_MAX) out = int(v);
        }
    };
    intAt("wins", wins_, 0);
    intAt("laterAtWins", laterAtWins_, -1);
    if (json.contains("rated") && json["rated"].is_boolean()) rated_ = json["rated"].get<bool>();
    // Unlike the counters, which keep their value when a key is missing or out of range, the
    // showings are always replaced.
    shownAt_.clear();
    if (json.contains("shownAt") && json["shownAt"].is_array())
        for (const auto& t : json["shownAt"])
            if (t.is_number_integer()) shownAt_.push_back(t.get<int64_t>());
    // A long list can only come from a hand-edited file; the last few are all that count.
    if (shownAt_.size() > size_t(kPerYear)) shownAt_.erase(shownAt_.begin(), shownAt_.end() - kPerYear);
    shownThisSession_ = false;
}

}  // namespace tp
