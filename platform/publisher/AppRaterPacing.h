#pragma once
// When the local SDK lets the rate-us card appear, rationed the way phone
// platforms ration theirs: the game may ask after every win, but the card shows
// only from the third win on, at most once a session and three times in any
// 365 days, never again once the player chose "Rate", and not until five more
// wins after "Later".
//
// The history (wins, the answer, when the card showed) outlives the session: the
// SDK keeps it as JSON in its own file. Wall-clock times are Unix seconds.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tp {

class AppRaterPacing {
public:
    static constexpr int kFirstWin = 3;           // the card's earliest win
    static constexpr int kWinsAfterLater = 5;     // wins a "Later" waits for
    static constexpr int kPerYear = 3;            // cards in any 365 days
    static constexpr int64_t kYearSeconds = 365LL * 24 * 3600;

    enum class Answer { Rate, Later };

    /// Counts one won game.
    void OnWin();
    /// Whether a request made at `now` may show the card; when it may, the showing
    /// is counted at once (this session's one, and one of the year's).
    bool Grant(int64_t now);
    /// The player's answer to a card that showed; closing it any other way is "Later".
    void OnAnswer(Answer answer);

    int Wins() const { return wins_; }
    bool Rated() const { return rated_; }
    bool ShownThisSession() const { return shownThisSession_; }

    /// The history as the SDK's file holds it.
    nlohmann::json ToJson() const;
    /// Restores the history from `json` (the file's object); values of the wrong kind
    /// are ignored one by one. The session's own flag starts clear.
    void FromJson(const nlohmann::json& json);

private:
    int wins_ = 0;
    bool rated_ = false;
    int laterAtWins_ = -1;  // the win count at the last "Later", -1 when none
    std::vector<int64_t> shownAt_;
    bool shownThisSession_ = false;
};

}  // namespace tp
