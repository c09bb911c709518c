#pragma once
// One publisher SDK call as it is written to the events file and kept by the
// recording double: {"t":<game seconds>,"call":"<name>","args":{...}}.
//
// The builders below are the single place that names each call and its
// arguments, so every implementation reports the same shape.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/publisher/PublisherSdk.h"

namespace tp {

struct PublisherCall {
    double t = 0;
    std::string name;
    nlohmann::ordered_json args = nlohmann::ordered_json::object();

    /// The call as one line of JSON without the newline; `t` rounded to milliseconds.
    std::string ToJsonLine() const;

    static PublisherCall ShowBanner(bool hasCallback);
    static PublisherCall ShowInterstitial(bool hasCallback, bool ignoreConditions,
                                          const std::optional<std::string>& placement);
    static PublisherCall ShowRewardedVideo(bool hasCallback, const std::optional<std::string>& placement);
    static PublisherCall IsRewardedVideoAvailable();
    static PublisherCall SetInterstitialConditions(const InterstitialConditions& conditions);
    static PublisherCall GameStarted(const std::string& level, const PublisherSdk::EventProperties& properties);
    static PublisherCall GameFinished(bool won, float score, const std::string& level,
                                      const PublisherSdk::EventProperties& properties);
    static PublisherCall RequestConsentApplies(bool hasCallback);
    static PublisherCall ShowConsentBanner();
    static PublisherCall ShowConsentSettings(bool hasCallback);
    static PublisherCall ShowCrossPromotion(bool hasSuccessCallback, bool hasFailureCallback);
    static PublisherCall HideCrossPromotion();
    /// `shown`: whether the SDK let the card appear (the recording double shows none).
    static PublisherCall ShowAppRater(bool shown);
    static PublisherCall ShowCohortDebugMenu();
};

}  // namespace tp
