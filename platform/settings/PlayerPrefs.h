#pragma once
// The game's door to the settings store: static calls that act on the calling
// thread's current store (SettingsStore::Current), so game code never holds a store.
#include <string>
#include <string_view>

namespace tp {

class PlayerPrefs {
public:
    /// The int under `key`, or `def` when absent or of another type.
    static int GetInt(std::string_view key, int def = 0);
    /// Stores an int under `key`, durably when the current store has a file.
    static void SetInt(std::string_view key, int value);
    /// The float under `key`, or `def` when absent or of another type.
    static float GetFloat(std::string_view key, float def = 0.0f);
    /// Stores a float under `key`, durably when the current store has a file.
    static void SetFloat(std::string_view key, float value);
    /// The string under `key`, or `def` when absent or of another type.
    static std::string GetString(std::string_view key, std::string_view def = "");
    /// Stores a string under `key`, durably when the current store has a file.
    static void SetString(std::string_view key, std::string_view value);
    /// Whether `key` holds a value of any type.
    static bool HasKey(std::string_view key);
    /// Removes `key` if present.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Writes the current store now; only needed to retry after a failed write.
    static void Save();
    /// Whether the current store holds changes that could not be written to disk.
    static bool Unsaved();
};

}  // namespace tp
