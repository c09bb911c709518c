/*
 * Loads the table of shown texts and answers which language and which text to show. Load reads and
 * parses the file, then FromJson accepts it only if its keys are exactly the wanted ones, so Get
 * can treat an absent key as a programming error. Tr joins the parts: it takes the current
 * content, picks the column by lang::Current and hands back a copy. The language is one
 * process-wide atomic, settled from the locale on first use unless Set came earlier.
 */
#include "content/Strings.h"

#include "content/JsonFields.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/screens/ScreenKeys.h"
#include "platform/runtime/FileText.h"

namespace tp {
namespace {

using json = nlohmann::json;

// One mebibyte, passed to the file read as its limit.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;
// Counted in bytes, not characters: a common Chinese character takes 3 bytes in UTF-8, so 400
// bytes hold about 133 of them. The error message in FromJson spells out the number and must
// change with it.
constexpr std::size_t kMaxTextBytes = 400;
// The order must match the Language values, because FromJson stores column c at index c and Get
// reads the index of the language.
constexpr const char* kColumns[] = {"zh", "en"};

// The texts the game shows beyond the screens' own labels: the ones the game's
// classes compose at run time, the desktop's pause card and the local publisher's
// cards.
constexpr const char* kGameKeys[] = {
    "game.LevelPrefix", "game.UpgradeLevelPrefix", "game.WaitingForPlayers", "game.FirstWin", "game.DefaultName", "game.HandHint",
    "pause.Title", "pause.Keys", "pause.Resume", "pause.Settings", "pause.Home", "pause.SettingsTitle",
    "pause.Music", "pause.Effects", "pause.Muted", "pause.Fullscreen", "pause.FocusPause", "pause.HiddenPause",
    "pause.On", "pause.Off",
    "pause.Language", "pause.Reset", "pause.ResetAsk", "pause.Hint", "pause.Back",
    "howto.Open", "howto.Title", "howto.Drag", "howto.Push", "howto.Reach", "howto.Close",
    "ads.Banner", "ads.Placeholder", "ads.Interstitial", "ads.InterstitialBody", "ads.Close", "ads.Rewarded",
    "ads.RewardedBody", "ads.CloseNoReward", "ads.RewardEarned", "ads.Collect", "ads.Cohort", "ads.CohortNow",
    "ads.Cancel", "ads.Privacy", "ads.PrivacyBody", "ads.OK", "ads.RateTitle", "ads.RateBody", "ads.Rate",
    "ads.Later",
};

// Before the first Set: -1, the locale decides once.
std::atomic<int> g_language{-1};

// An unset variable and one set to nothing look the same to the caller, which is what FromLocale
// needs to pass on to the next variable.
std::string_view Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string_view(v) : std::string_view();
}

}  // namespace

namespace lang {

Language Current() {
    int v = g_language.load(std::memory_order_relaxed);
    if (v < 0) {
        int expected = -1;
        // The exchange succeeds only while the value is still -1, so a Set from another thread
        // after the load above is not overwritten. Reading again then gives whichever value won.
        g_language.compare_exchange_strong(expected, int(FromLocale()));
        v = g_language.load(std::memory_order_relaxed);
    }
    return Language(v);
}

void Set(Language language) { g_language.store(int(language), std::memory_order_relaxed); }

std::optional<Language> FromName(std::string_view name) {
    if (name == "zh") return Language::Chinese;
    if (name == "en") return Language::English;
    return std::nullopt;
}

const char* Name(Language language) { return language == Language::Chinese ? "zh" : "en"; }

Language FromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang) {
    // The first non-empty value decides alone, even if a later one differs: with LC_MESSAGES
    // "en_US.UTF-8" and LANG "zh_CN.UTF-8" the result is English.
    const std::string_view v = !lcAll.empty() ? lcAll : !lcMessages.empty() ? lcMessages : lang;
    return v.substr(0, 2) == "zh" ? Language::Chinese : Language::English;
}

Language FromLocale() { return FromLocale(Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")); }

}  // namespace lang

std::span<const char* const> StringTable::GameKeys() { return kGameKeys; }

// The reference points into `rows`, so it is good only as long as the table and that row exist.
const std::string& StringTable::Get(std::string_view key, Language language) const {
    auto it = rows.find(key);
    if (it == rows.end()) {
        // A string_view need not end in a null byte, so the length is passed along with the data.
        std::fprintf(stderr, "tidepush: the game shows \"%.*s\", which strings.json does not give\n", int(key.size()),
                     key.data());
        std::abort();
    }
    return it->second[size_t(language)];
}

std::optional<StringTable> StringTable::FromJson(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "must be an object of texts, each {\"zh\": ..., \"en\": ...}";
        return std::nullopt;
    }
    std::set<std::string, std::less<>> wanted;
    for (const char* k : screens::TextKeys()) wanted.insert(k);
    for (const char* k : kGameKeys) wanted.insert(k);

    StringTable t;
    for (const auto& item : j.items()) {
        const std::string& name = item.key();
        const std::string key = JsonFields::ShownKey(name);  // as the messages show it
        // The lookup uses the raw name; the form made for messages could differ from it.
        if (!wanted.count(name)) {
            error = key + ": the game shows no such text";
            return std::nullopt;
        }
        const json& row = item.value();
        if (!row.is_object()) {
            error = key + ": must be {\"zh\": ..., \"en\": ...}";
            return std::nullopt;
        }
        std::array<std::string, 2> texts;
        for (size_t c = 0; c < 2; ++c) {
            auto v = row.find(kColumns[c]);
            if (v == row.end()) {
                error = key + ": missing \"" + kColumns[c] + "\"";
                return std::nullopt;
            }
            // The type test must come first, since get_ref throws on a value that is not a string.
            if (!v->is_string() || v->get_ref<const std::string&>().empty() ||
                v->get_ref<const std::string&>().size() > kMaxTextBytes) {
                error = key + "." + kColumns[c] + ": must be a text of 1 to 400 bytes";
                return std::nullopt;
            }
            texts[c] = v->get<std::string>();
        }
        // Both columns are known to be present here, so this leaves a row with exactly those two.
        for (const auto& col : row.items())
            if (col.key() != kColumns[0] && col.key() != kColumns[1]) {
                error = key + "." + JsonFields::ShownKey(col.key()) + ": unknown column (zh, en)";
                return std::nullopt;
            }
        t.rows.emplace(name, std::move(texts));
    }
    // Unknown keys were refused above, so once this passes the table and the wanted set match. The
    // set is sorted, so the first missing key in that order is the one reported.
    for (const std::string& key : wanted)
        if (!t.rows.count(key)) {
            error = key + ": missing";
            return std::nullopt;
        }
    return t;
}

std::optional<StringTable> StringTable::Load(const std::filesystem::path& path, std::string& error) {
    std::string text, why;
    if (FileText::Read(path, kMaxFileBytes, text, &why) != FileText::Status::Ok) {
        error = path.string() + ": cannot be read (" + why + ")";
        return std::nullopt;
    }
    json j;
    if (std::string problem = JsonFields::Parse(text, j); !problem.empty()) {
        error = path.string() + ": " + problem;
        return std::nullopt;
    }
    // FromJson knows only keys, so its message is kept apart and the path is put in front of it
    // here.
    std::string field;
    auto t = FromJson(j, field);
    if (!t) error = path.string() + ": " + field;
    return t;
}

std::string Tr(std::string_view key) {
    const auto c = Content::CurrentOrDefault();
    // Without any content the key itself is shown, so this case does not reach the abort in Get.
    if (!c) return std::string(key);
    return c->strings.Get(key, lang::Current());
}

std::string Tr(std::string_view key, std::string_view value) {
    std::string s = Tr(key);
    // Only the first "{}" is replaced, and a text without one comes back unchanged: "Level {}"
    // with "7" gives "Level 7".
    if (auto at = s.find("{}"); at != std::string::npos) s.replace(at, 2, value);
    return s;
}

}  // namespace tp
