/*
 * Turns the screens' JSON file into a ScreensData, or into one error text naming the first field
 * that is wrong. Load reads and parses the file and hands the result to FromJson, which goes
 * through the sections in a fixed order and gives up at the first failure, dropping whatever it
 * had filled. The Reader's methods write to the caller's error string, so a false or null result
 * means the message is already set. Box is used later, when screens are placed, and relies on the
 * layout having been checked against the full list of keys.
 */
#include "content/ScreensData.h"

#include "content/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "content/screens/ScreenKeys.h"
#include "platform/runtime/FileText.h"

namespace tp {
namespace {

using json = nlohmann::json;

// 4 x 1,048,576 = 4,194,304 bytes, the limit handed to FileText::Read.
constexpr std::size_t kMaxFileBytes = std::size_t(4) << 20;

// Each reader names the field it could not read in `error` and returns false.
struct Reader {
    // Bound to the string of FromJson's caller, so a Reader must not outlive that call. Successful
    // reads leave it untouched.
    std::string& error;

    // Returns a pointer into j, valid only while j is unchanged. `path` carries its own trailing
    // dot. A parent that is not an object counts as lacking the key: "timing": 5 is reported as
    // "timing.GamePlayScreenObjectV15Delay: missing".
    const json* At(const json& j, const std::string& key, const std::string& path) {
        if (!j.is_object() || !j.contains(key)) {
            error = path + key + ": missing";
            return nullptr;
        }
        return &j.at(key);
    }
    // Screen times in seconds.
    bool Float(const json& j, const std::string& key, const std::string& path, float& out) {
        const json* v = At(j, key, path);
        if (!v) return false;
        // The type is tested first because get<double>() throws on a text. Writing the range as a
        // negated "inside" test also refuses NaN, for which both comparisons are false. Whole
        // numbers pass too, so 2 is read as 2.0.
        if (!v->is_number() || !(v->get<double>() >= 0 && v->get<double>() <= 600)) {
            error = path + key + ": must be a number from 0 to 600";
            return false;
        }
        out = v->get<float>();
        return true;
    }
    bool Int(const json& j, const std::string& key, const std::string& path, int& out) {
        const json* v = At(j, key, path);
        if (!v) return false;
        // The parser stores whole numbers without a minus sign as unsigned, so -1, 2.5 and even
        // 2.0 are refused. A json value built in C++ from a plain int is signed and would be
        // refused as well. The upper limit makes the later conversion to int lossless.
        if (!v->is_number_unsigned() || v->get<unsigned long long>() > 1000000) {
            error = path + key + ": must be a whole number from 0 to 1000000";
            return false;
        }
        out = v->get<int>();
        return true;
    }
    bool Position(const json& j, const std::string& key, const std::string& path, Vec3& out) {
        const json* v = At(j, key, path);
        if (!v) return false;
        // Screen pixels, well beyond any screen but far from the float limits.
        const auto pixel = [](const json& e) { return e.is_number() && std::fabs(e.get<double>()) <= 100000; };
        // The array and size tests have to come first: indexing a const json array past its end is
        // undefined behaviour.
        if (!v->is_array() || v->size() != 2 || !pixel((*v)[0]) || !pixel((*v)[1])) {
            error = path + key + ": must be [x, y], each from -100000 to 100000";
            return false;
        }
        // Plates lie in the screen plane, so z is fixed at 0: [120, -40] becomes (120, -40, 0).
        out = Vec3{(*v)[0].get<float>(), (*v)[1].get<float>(), 0};
        return true;
    }
    // A pair of numbers from lo to hi each ("at" from 0 to 1, pixels otherwise).
    bool Pair(const json& j, const std::string& key, const std::string& path, double lo, double hi, Vec2& out) {
        // Both ends of the range are allowed, and `out` is written only when both numbers pass.
        const json* v = At(j, key, path);
        if (!v) return false;
        const auto ok = [&](const json& e) { return e.is_number() && e.get<double>() >= lo && e.get<double>() <= hi; };
        if (!v->is_array() || v->size() != 2 || !ok((*v)[0]) || !ok((*v)[1])) {
            char range[64];
            // %g prints the limits without trailing zeros, as in "0 to 1" or "-100000 to 100000".
            // From a million upwards it would switch to the "1e+06" form.
            std::snprintf(range, sizeof range, "%g to %g", lo, hi);
            error = path + key + ": must be [x, y], each from " + range;
            return false;
        }
        out = Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
        return true;
    }
    // An object holding exactly the listed keys; `read` reads one member.
    template <typename Read>
    bool Exactly(const json& j, const std::string& name, std::span<const char* const> keys, Read read) {
        // Looks the object up at the top level, hence the empty path. `read` has to set `error`
        // itself before it returns false, because its result is passed straight on.
        const json* obj = At(j, name, "");
        if (!obj) return false;
        if (!obj->is_object()) {
            error = name + ": must be an object";
            return false;
        }
        // Goes by the list and not by the file, so errors come in the order of `keys`. A misspelt
        // element is therefore reported first as its correct name missing, and only a surplus one
        // reaches the check below.
        for (const char* key : keys) {
            const json* v = At(*obj, key, name + ".");
            if (!v || !read(key, *v, name + "." + key)) return false;
        }
        for (const auto& item : obj->items()) {
            bool listed = false;
            // Compares the text, not the pointers, since item.key() is a std::string.
            for (const char* key : keys) listed = listed || item.key() == key;
            if (!listed) {
                error = name + "." + JsonFields::ShownKey(item.key()) + ": no screen has this element";
                return false;
            }
        }
        return true;
    }
};

constexpr double kPixels = 100000;  // well beyond any screen, far from the float limits

bool ParseColor(const json& v, Color& out) {
    if (!v.is_string()) return false;
    const std::string s = v.get<std::string>();
    // Seven characters are "#" with six digits, nine are "#" with eight. The size test comes
    // before s[0], so an empty text is turned away first.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Every digit is checked here, before Color::Hex sees the text. The cast to unsigned char is
    // needed because isxdigit is undefined for negative values, which a plain char may hold for
    // non-ASCII bytes.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    out = Color::Hex(s.c_str());
    return true;
}

}  // namespace

// Throughout, a failed read returns at once, so a later message cannot replace the first. Extra
// fields in timing, coins, plates and single flags are ignored, while dummyNames and layout refuse
// them.
std::optional<ScreensData> ScreensData::FromJson(const json& j, std::string& error) {
    ScreensData d;
    Reader r{error};
    const json* timing = r.At(j, "timing", "");
    if (!timing) return std::nullopt;
    const std::string t = "timing.";
    // The chain of || stops at the first false, so `error` names the first bad field in this
    // order.
    if (!r.Float(*timing, "GamePlayScreenObjectV15Delay", t, d.GamePlayScreenObjectV15Delay) ||
        !r.Float(*timing, "MathingAnimationHalftime", t, d.MathingAnimationHalftime) ||
        !r.Float(*timing, "NothanksX3Time", t, d.NothanksX3Time) ||
        !r.Float(*timing, "coinAnimationdelay", t, d.coinAnimationdelay) ||
        !r.Float(*timing, "gameEndPressedDelay", t, d.gameEndPressedDelay) ||
        !r.Float(*timing, "gameEndX3PressedDelay", t, d.gameEndX3PressedDelay) ||
        !r.Float(*timing, "homeMusicAfterSting", t, d.homeMusicAfterSting))
        return std::nullopt;
    const json* ease = r.At(*timing, "MathingAnimationEase", t);
    if (!ease) return std::nullopt;
    // Checks the name by a round trip. An unknown name falls back to Linear, whose own name
    // differs from the text, and so is refused, while "Linear" itself comes back equal and passes.
    // The spelling must match exactly, capitals included.
    if (!ease->is_string() || EaseName(EaseFromName(ease->get<std::string>(), Ease::Linear)) != ease->get<std::string>()) {
        error = t + "MathingAnimationEase: must name an ease such as \"OutBack\"";
        return std::nullopt;
    }
    // The name is known to be good by now, so no fallback is given.
    d.MathingAnimationEase = EaseFromName(ease->get<std::string>());

    const json* coins = r.At(j, "coins", "");
    if (!coins) return std::nullopt;
    const std::string c = "coins.";
    if (!r.Int(*coins, "CoinsSS", c, d.CoinsSS) || !r.Int(*coins, "CoinsMM", c, d.CoinsMM) ||
        !r.Int(*coins, "CoinsLL", c, d.CoinsLL) || !r.Int(*coins, "winningCoin", c, d.winningCoin) ||
        !r.Int(*coins, "unitCoinCount", c, d.unitCoinCount))
        return std::nullopt;

    const json* debug = r.At(j, "isDebugCohorateOn", "");
    if (!debug) return std::nullopt;
    if (!debug->is_boolean()) {
        error = "isDebugCohorateOn: must be true or false";
        return std::nullopt;
    }
    d.isDebugCohorateOn = debug->get<bool>();

    const json* panel = r.At(j, "upgradePanel", "");
    if (!panel) return std::nullopt;
    // Given the same error string, so a failure inside the panel is already described when this
    // returns empty.
    auto upgrades = UpgradePanelData::FromJson(*panel, error);
    if (!upgrades) return std::nullopt;
    d.upgradePanel = std::move(*upgrades);

    const json* plates = r.At(j, "plates", "");
    if (!plates) return std::nullopt;
    const std::string p = "plates.";
    if (!r.Position(*plates, "startPosPlayername1", p, d.startPosPlayername1) ||
        !r.Position(*plates, "targetPosPlayername1", p, d.targetPosPlayername1) ||
        !r.Position(*plates, "startPosPlayername2", p, d.startPosPlayername2) ||
        !r.Position(*plates, "targetPosPlayername2", p, d.targetPosPlayername2) ||
        !r.Position(*plates, "startPosPlayernameVS", p, d.startPosPlayernameVS) ||
        !r.Position(*plates, "targetPosPlayernameVS", p, d.targetPosPlayernameVS))
        return std::nullopt;

    // The opponent is drawn from these pools: none may be empty. Names come in a
    // pool per language, so an English screen never shows a Chinese name.
    const json* names = r.At(j, "dummyNames", "");
    if (!names) return std::nullopt;
    if (!names->is_object()) {
        error = "dummyNames: must give a list of names for each language (zh, en)";
        return std::nullopt;
    }
    // Starts from an empty map, because the size comparison after the loop counts its entries.
    d.dummyNames.clear();
    for (const char* language : {"zh", "en"}) {
        const std::string where = std::string("dummyNames.") + language;
        const json* pool = r.At(*names, language, "dummyNames.");
        if (!pool) return std::nullopt;
        if (!pool->is_array() || pool->empty()) {
            error = where + ": must be a list of at least one name";
            return std::nullopt;
        }
        // Creates the language's entry on first use; after the loop the map holds zh and en.
        auto& list = d.dummyNames[language];
        for (const auto& n : *pool) {
            // The order matters: get<std::string>() throws on a value that is not a text.
            if (!n.is_string() || n.get<std::string>().empty()) {
                error = where + ": must hold non-empty texts";
                return std::nullopt;
            }
            list.push_back(n.get<std::string>());
        }
    }
    // Both languages were found above, so a different size can only mean extra ones: with zh, en
    // and fr it is 3 against 2.
    if (names->size() != d.dummyNames.size()) {
        error = "dummyNames: only zh and en";
        return std::nullopt;
    }

    const json* flags = r.At(j, "flags", "");
    if (!flags) return std::nullopt;
    if (!flags->is_array() || flags->empty()) {
        error = "flags: must be a list of at least one flag";
        return std::nullopt;
    }
    d.flags.clear();
    for (size_t i = 0; i < flags->size(); ++i) {
        const json& f = (*flags)[i];
        // The index counts from 0, so a fault in the third flag starts with "flags[2].".
        const std::string fp = "flags[" + std::to_string(i) + "].";
        const json* stripes = r.At(f, "stripes", fp);
        // Skipped when stripes is missing, so the one null test below covers both fields and the
        // message about stripes is kept.
        const json* colors = stripes ? r.At(f, "colors", fp) : nullptr;
        if (!colors) return std::nullopt;
        if (!stripes->is_string() || (*stripes != "horizontal" && *stripes != "vertical")) {
            error = fp + "stripes: must be \"horizontal\" or \"vertical\"";
            return std::nullopt;
        }
        Flag flag;
        flag.vertical = *stripes == "vertical";
        // Refuses an empty list as well, so a loaded flag has at least one stripe.
        if (!colors->is_array() || colors->empty() || colors->size() > 8) {
            error = fp + "colors: must list one to eight colours";
            return std::nullopt;
        }
        for (const auto& col : *colors) {
            Color cc;
            if (!ParseColor(col, cc)) {
                error = fp + "colors: must hold \"#RRGGBB\" texts";
                return std::nullopt;
            }
            flag.colors.push_back(cc);
        }
        d.flags.push_back(std::move(flag));
    }

    // The lambda writes into d.layout as it goes. If a later box fails, the boxes already stored
    // are dropped together with d.
    const bool boxes = r.Exactly(j, "layout", screens::LayoutKeys(), [&](const char* key, const json& e, const std::string& at) {
        if (!e.is_object()) {
            error = at + ": must be {\"at\", \"pos\", \"size\"}";
            return false;
        }
        const std::string p = at + ".";
        ScreenBox b;
        // `at` is a fraction from 0 to 1, `pos` may be negative, and `size` may be zero but not
        // negative.
        if (!r.Pair(e, "at", p, 0, 1, b.at) || !r.Pair(e, "pos", p, -kPixels, kPixels, b.pos) ||
            !r.Pair(e, "size", p, 0, kPixels, b.size))
            return false;
        // The one optional field: when absent, b.step keeps ScreenBox's default, but when present
        // it has to be valid.
        if (e.contains("step") && !r.Pair(e, "step", p, -kPixels, kPixels, b.step)) return false;
        // Names outside the four are refused, so a misspelt optional "step" is reported and not
        // silently ignored.
        for (const auto& item : e.items())
            if (item.key() != "at" && item.key() != "pos" && item.key() != "size" && item.key() != "step") {
                error = p + JsonFields::ShownKey(item.key()) + ": unknown field (at, pos, size, step)";
                return false;
            }
        d.layout.emplace(key, b);
        return true;
    });
    if (!boxes) return std::nullopt;
    return d;
}

// The reference points into `layout`, so it is valid only while this ScreensData lives and the
// entry stays in place.
const ScreenBox& ScreensData::Box(std::string_view key) const {
    auto it = layout.find(key);
    // FromJson accepts a layout only if it has every one of LayoutKeys(), so with loaded data a
    // miss means the calling code asks for a key outside that list. It ends the program because
    // there is no box to return.
    if (it == layout.end()) {
        // A string_view need not end in a null character, so the length is passed along through
        // %.*s.
        std::fprintf(stderr, "tidepush: the screens place \"%.*s\", which screens.json does not give\n", int(key.size()),
                     key.data());
        std::abort();
    }
    return it->second;
}

std::optional<ScreensData> ScreensData::Load(const std::string& path, std::string& error) {
    std::string text, why;
    if (FileText::Read(path, kMaxFileBytes, text, &why) != FileText::Status::Ok) {
        error = path + ": cannot be read (" + why + ")";
        return std::nullopt;
    }
    json j;
    // Parse returns an empty text on success and the problem otherwise.
    if (std::string problem = JsonFields::Parse(text, j); !problem.empty()) {
        error = path + ": " + problem;
        return std::nullopt;
    }
    // FromJson gets its own string so that the file's path can be put in front, giving for example
    // "screens.json: coins.CoinsSS: missing". On success the caller's `error` is not written here.
    std::string field;
    auto d = FromJson(j, field);
    if (!d) error = path + ": " + field;
    return d;
}

}  // namespace tp
