/*
 * Turns the "upgradePanel" JSON object into a checked UpgradePanelData, or into nothing plus a
 * message naming the field at fault. FromJson wraps the object and the caller's error string in a
 * Reader, whose methods look a key up, check its shape and range, and only then convert it to
 * float. Reading stops at the first failure, so the message tells of that one alone. Every field
 * must be present: the struct's defaults don't stand in for a missing key.
 */
#include "content/UpgradePanelData.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace tp {
namespace {

using json = nlohmann::json;
const std::string kPath = "upgradePanel.";

// Screen pixels and world units alike: far beyond any screen or field, far from the
// float limits.
constexpr double kReach = 100000;

// True only for an array of exactly n numbers, each within kReach either way, both ends included.
// The comparison is negated so that a NaN, which compares false, is refused too.
bool Numbers(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (const auto& x : v)
        if (!x.is_number() || !(std::fabs(x.get<double>()) <= kReach)) return false;
    return true;
}

// Each reader names the field it could not read in `error` and returns false.
struct Reader {
    const json& panel;
    std::string& error;

    // The pointer returned points into `panel`, so it is good only as long as that object lives
    // unchanged.
    const json* At(const std::string& key) {
        if (!panel.contains(key)) {
            error = kPath + key + ": missing";
            return nullptr;
        }
        return &panel.at(key);
    }
    bool Fail(const std::string& key, const std::string& problem) {
        error = kPath + key + ": " + problem;
        return false;
    }
    bool Vec(const json& v, const std::string& key, size_t n, Vec3& out) {
        if (!Numbers(v, n))
            return Fail(key, std::string(n == 2 ? "must be [x, y]" : "must be [x, y, z]") + ", each from -100000 to 100000");
        // A two-number place gets z = 0; `out` is written only once the whole list has passed.
        out = Vec3{v[0].get<float>(), v[1].get<float>(), n == 3 ? v[2].get<float>() : 0.0f};
        return true;
    }
    bool Vec(const std::string& key, size_t n, Vec3& out) {
        const json* v = At(key);
        return v && Vec(*v, key, n, out);
    }
    // The troop size's value is the index in the list, and it goes into the key: a bad entry at
    // index 1 of "buttons" is reported as "upgradePanel.buttons[1]: ...".
    bool OnePerSize(const std::string& key, size_t n, BySize<Vec3>& out) {
        const json* v = At(key);
        if (!v) return false;
        if (!v->is_array() || v->size() != size_t(kTunedSizes)) return Fail(key, "must list small, medium and large");
        for (TroopType size : TunedSizes())
            if (!Vec((*v)[size_t(size)], key + "[" + std::to_string(int(size)) + "]", n, out[size])) return false;
        return true;
    }
    bool Positive(const std::string& key, float& out) {
        const json* v = At(key);
        if (!v) return false;
        if (!v->is_number() || !(v->get<double>() > 0 && v->get<double>() <= kReach))
            return Fail(key, "must be positive and at most 100000");
        out = v->get<float>();
        return true;
    }
};

}  // namespace

std::optional<UpgradePanelData> UpgradePanelData::FromJson(const json& panel, std::string& error) {
    if (!panel.is_object()) {
        error = "upgradePanel: must be an object";
        return std::nullopt;
    }
    UpgradePanelData d;
    Reader r{panel, error};
    Vec3 size;
    if (!r.Vec("buttonSize", 2, size)) return std::nullopt;
    // Vec lets zero and negative numbers through, as places need them; a size does not.
    if (!(size.x > 0 && size.y > 0)) {
        r.Fail("buttonSize", "must be above 0 both ways");
        return std::nullopt;
    }
    d.buttonSize = {size.x, size.y};
    BySize<float> scale;
    if (!r.OnePerSize("buttons", 2, d.buttons) || !r.Vec("Level2Tier1UpgradeBtnPos", 2, d.Level2Tier1UpgradeBtnPos) ||
        !r.Vec("Level2Tier2UpgradeBtnPos", 2, d.Level2Tier2UpgradeBtnPos) ||
        !r.Positive("modelsBehindCamera", d.modelsBehindCamera) || !r.OnePerSize("models", 3, d.models) ||
        !r.Vec("Level2SCharPos", 3, d.Level2SCharPos) || !r.Vec("Level2MCharPos", 3, d.Level2MCharPos))
        return std::nullopt;
    const json* s = r.At("modelScale");
    if (!s) return std::nullopt;
    if (!Numbers(*s, size_t(kTunedSizes))) {
        r.Fail("modelScale", "must list three numbers above 0");
        return std::nullopt;
    }
    for (TroopType size : TunedSizes()) {
        scale[size] = (*s)[size_t(size)].get<float>();
        // Tested after the narrowing to float, so a tiny value such as 1e-60, which becomes 0, is
        // refused as well.
        if (!(scale[size] > 0)) {
            r.Fail("modelScale", "must list three numbers above 0");
            return std::nullopt;
        }
    }
    d.modelScale = scale;
    return d;
}

}  // namespace tp
