/*
 * Loads and saves the player's desktop preferences as one small JSON object. Load starts from the
 * default values and overwrites a field only when the file holds a usable value for it, so one bad
 * field does not cost the others. Save builds the whole document anew and hands it to AtomicFile.
 */
#include "platform/settings/DesktopPrefs.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/runtime/FileText.h"
#include "platform/settings/AtomicFile.h"

namespace tp {
namespace {
constexpr std::size_t kMaxBytes = 64 * 1024;

// Leaves `out` as it was when the key is absent or of the wrong type, so the caller's default
// stands. The type of `out` selects the check.
template <typename T>
void read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    } else if constexpr (std::is_floating_point_v<T>) {
        // Clamped as a double: 1e300 does not fit a float.
        if (it->is_number()) out = T(std::clamp(it->get<double>(), 0.0, 1.0));
    } else {
        // 18446744073709551615 is an unsigned number, not -1.
        if (it->is_number_integer() && !(it->is_number_unsigned() && it->get<unsigned long long>() > 100000)) {
            const auto v = it->get<long long>();
            // Integers outside this range are ignored rather than clamped, unlike the volumes:
            // 200000 leaves the default, while a volume of 3 becomes 1.
            if (v >= -100000 && v <= 100000) out = T(v);
        }
    }
}
}  // namespace

DesktopPrefs DesktopPrefs::Load(const std::filesystem::path& dataDir) {
    DesktopPrefs p;
    if (dataDir.empty()) return p;
    std::string text;
    if (FileText::Read(dataDir / kFileName, kMaxBytes, text) != FileText::Status::Ok) return p;
    // With exceptions turned off, a syntax error yields a discarded value, which fails the object
    // test below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return p;
    read(j, "musicVolume", p.musicVolume);
    read(j, "effectsVolume", p.effectsVolume);
    read(j, "muted", p.muted);
    read(j, "language", p.language);
    // An unknown language falls back to empty, which means following the system.
    if (p.language != "zh" && p.language != "en") p.language.clear();
    read(j, "pauseOnFocusLoss", p.pauseOnFocusLoss);
    if (auto w = j.find("window"); w != j.end() && w->is_object()) {
        // A position counts only when both coordinates are integers; with one missing, `placed`
        // stays false.
        if (w->contains("x") && w->contains("y") && (*w)["x"].is_number_integer() && (*w)["y"].is_number_integer()) {
            read(*w, "x", p.window.x);
            read(*w, "y", p.window.y);
            p.window.placed = true;
        }
        read(*w, "width", p.window.width);
        read(*w, "height", p.window.height);
        read(*w, "fullscreen", p.window.fullscreen);
        // One negative side resets both, so a default width is not paired with a stored height.
        if (p.window.width < 0 || p.window.height < 0) p.window.width = p.window.height = 0;
    }
    return p;
}

bool DesktopPrefs::Save(const std::filesystem::path& dataDir, std::string* error) const {
    if (dataDir.empty()) return true;
    nlohmann::ordered_json j;
    // Widening 0.6f gives about 0.6000000238; times 100, rounded and divided by 100, it is written
    // as 0.6.
    auto hundredths = [](float v) { return std::round(double(v) * 100) / 100; };
    j["musicVolume"] = hundredths(musicVolume);
    j["effectsVolume"] = hundredths(effectsVolume);
    j["muted"] = muted;
    j["language"] = language;
    j["pauseOnFocusLoss"] = pauseOnFocusLoss;
    nlohmann::ordered_json w;
    // Left out when there is no stored place, so that Load keeps `placed` false.
    if (window.placed) w["x"] = window.x, w["y"] = window.y;
    w["width"] = window.width;
    w["height"] = window.height;
    w["fullscreen"] = window.fullscreen;
    j["window"] = w;
    std::string why;
    if (AtomicFile::Write(dataDir / kFileName, j.dump(2) + "\n", why)) return true;
    if (error) *error = why;
    return false;
}

}  // namespace tp
