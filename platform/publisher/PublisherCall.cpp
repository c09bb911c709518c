/*
 * Turns publisher SDK calls into a name plus a JSON argument object, and turns such a record into
 * one line of log text. The builders go through make(), with small helpers converting optional
 * placements and property maps. They record only whether a callback was passed, as a boolean,
 * since a function has no JSON form. No builder sets the time, so `t` stays 0 until the holder of
 * the record stamps it, which has to happen before ToJsonLine().
 */
#include "platform/publisher/PublisherCall.h"

#include <cmath>

namespace tp {
namespace {
using ojson = nlohmann::ordered_json;

// The default is an empty object, so calls without arguments still serialise as "args":{} and not
// as null.
PublisherCall make(const char* name, ojson args = ojson::object()) {
    PublisherCall call;
    call.name = name;
    call.args = std::move(args);
    return call;
}

// An absent placement becomes an explicit null, so the key is present in each such call and
// differs from an empty string.
ojson placementJson(const std::optional<std::string>& placement) {
    return placement ? ojson(*placement) : ojson(nullptr);
}

// Starting from an object matters for an empty map, which must give {} where a default-constructed
// value would give null. Keys come out sorted, because the source is a std::map.
ojson propertiesJson(const PublisherSdk::EventProperties& properties) {
    ojson out = ojson::object();
    for (const auto& [key, value] : properties) out[key] = value;
    return out;
}
}  // namespace

std::string PublisherCall::ToJsonLine() const {
    // The ordered type keeps insertion order, so a line reads t, call, args. A time of 12.34567
    // becomes 12346 / 1000 = 12.346, and NaN or infinity becomes 0 because JSON has no number for
    // them.
    ojson line = ojson::object();
    // Milliseconds are plenty for reading a log and keep the numbers short.
    line["t"] = std::isfinite(t) ? std::round(t * 1000.0) / 1000.0 : 0.0;
    line["call"] = name;
    line["args"] = args;
    // Indent -1 gives a single line, and line breaks inside strings are escaped. Invalid UTF-8 is
    // replaced; the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

PublisherCall PublisherCall::ShowBanner(bool hasCallback) {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array.
    return make("showBanner", {{"hasCallback", hasCallback}});
}

PublisherCall PublisherCall::ShowInterstitial(bool hasCallback, bool ignoreConditions,
                                              const std::optional<std::string>& placement) {
    return make("showInterstitial", {{"hasCallback", hasCallback},
                                     {"ignoreConditions", ignoreConditions},
                                     {"placement", placementJson(placement)}});
}

PublisherCall PublisherCall::ShowRewardedVideo(bool hasCallback, const std::optional<std::string>& placement) {
    return make("showRewardedVideo", {{"hasCallback", hasCallback}, {"placement", placementJson(placement)}});
}

PublisherCall PublisherCall::IsRewardedVideoAvailable() { return make("isRewardedVideoAvailable"); }

PublisherCall PublisherCall::SetInterstitialConditions(const InterstitialConditions& c) {
    return make("setInterstitialConditions",
                {{"delayBeforeFirstInterstitial", c.delayBeforeFirstInterstitial},
                 {"delayBetweenInterstitials", c.delayBetweenInterstitials},
                 {"gamesBetweenInterstitials", c.gamesBetweenInterstitials},
                 {"delayBetweenRewardedVideoAndInterstitial", c.delayBetweenRewardedVideoAndInterstitial}});
}

PublisherCall PublisherCall::GameStarted(const std::string& level, const PublisherSdk::EventProperties& properties) {
    return make("gameStarted", {{"level", level}, {"properties", propertiesJson(properties)}});
}

PublisherCall PublisherCall::GameFinished(bool won, float score, const std::string& level,
                                          const PublisherSdk::EventProperties& properties) {
    // Widening to double keeps the float's exact value, so a score of 0.1f is written as
    // 0.10000000149011612.
    return make("gameFinished", {{"won", won},
                                 {"score", static_cast<double>(score)},
                                 {"level", level},
                                 {"properties", propertiesJson(properties)}});
}

PublisherCall PublisherCall::RequestConsentApplies(bool hasCallback) {
    return make("requestConsentApplies", {{"hasCallback", hasCallback}});
}

PublisherCall PublisherCall::ShowConsentBanner() { return make("showConsentBanner"); }

PublisherCall PublisherCall::ShowConsentSettings(bool hasCallback) {
    return make("showConsentSettings", {{"hasCallback", hasCallback}});
}

PublisherCall PublisherCall::ShowCrossPromotion(bool hasSuccessCallback, bool hasFailureCallback) {
    return make("showCrossPromotion",
                {{"hasSuccessCallback", hasSuccessCallback}, {"hasFailureCallback", hasFailureCallback}});
}

PublisherCall PublisherCall::HideCrossPromotion() { return make("hideCrossPromotion"); }
PublisherCall PublisherCall::ShowAppRater(bool shown) { return make("showAppRater", {{"shown", shown}}); }
PublisherCall PublisherCall::ShowCohortDebugMenu() { return make("showCohortDebugMenu"); }

}  // namespace tp
