#pragma once
// Every text the player reads, in two languages. content/data/strings.json holds one
// row per text, keyed like "home.PlayButton", with its Chinese ("zh") and English
// ("en") column; the game shows one language at a time. Loading is strict: every key
// the game asks for must be there with both columns, and nothing else may be.
//
// The language is the process's: it follows the system locale until the command
// line or the player's settings pick one. What the game stores never depends on it
// (a name never set is stored as the Chinese default and shown as the current
// language's default name).
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tp {

enum class Language { Chinese = 0, English = 1 };

namespace lang {
/// The language shown. Until Set is called, the system locale's (see FromLocale).
Language Current();
void Set(Language language);
/// "zh" or "en"; nothing for any other text.
std::optional<Language> FromName(std::string_view name);
const char* Name(Language language);
/// The locale's language: the first set of LC_ALL, LC_MESSAGES and LANG decides; a
/// value beginning with "zh" is Chinese, anything else (or nothing) English.
Language FromLocale();
/// The same from given values (empty: unset), for tests.
Language FromLocale(std::string_view lcAll, std::string_view lcMessages, std::string_view lang);
}  // namespace lang

struct StringTable {
    /// Both columns of every text by key; [0] Chinese, [1] English.
    std::map<std::string, std::array<std::string, 2>, std::less<>> rows;

    /// The text under `key` in `language`. A key the table does not hold is the
    /// caller's error (the load checks every listed key) and ends the program.
    const std::string& Get(std::string_view key, Language language) const;

    /// Every key the game asks for: the screens' texts and the game's own.
    static std::span<const char* const> GameKeys();

    /// Reads the table's rows; on failure nothing and `error` names the key.
    static std::optional<StringTable> FromJson(const nlohmann::json& j, std::string& error);
    /// Reads strings.json at `path`; on failure nothing and `error` names the file and key.
    static std::optional<StringTable> Load(const std::filesystem::path& path, std::string& error);
};

/// The text under `key` in the current language, from the installed content.
std::string Tr(std::string_view key);
/// The same with its "{}" replaced by `value` ("This break ends in {} s.").
std::string Tr(std::string_view key, std::string_view value);

}  // namespace tp
