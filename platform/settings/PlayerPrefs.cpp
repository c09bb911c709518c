#include "platform/settings/PlayerPrefs.h"

#include "platform/settings/SettingsStore.h"

// A failed write has already logged its error line and kept the value in memory,
// so the game has nothing more to do with the result.
namespace tp {

int PlayerPrefs::GetInt(std::string_view key, int def) { return SettingsStore::Current().GetInt(key, def); }
void PlayerPrefs::SetInt(std::string_view key, int value) { SettingsStore::Current().SetInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return SettingsStore::Current().GetFloat(key, def);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    SettingsStore::Current().SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view def) {
    return SettingsStore::Current().GetString(key, def);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    SettingsStore::Current().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return SettingsStore::Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { SettingsStore::Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { SettingsStore::Current().DeleteAll(); }
void PlayerPrefs::Save() { SettingsStore::Current().Save(); }

bool PlayerPrefs::Unsaved() { return SettingsStore::Current().Unsaved(); }

}  // namespace tp
