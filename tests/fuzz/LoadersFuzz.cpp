// libFuzzer harness over every loader of outside text: the settings store, each
// content file, the input log, the desktop prefs, the reward state text and the
// string table. The first byte picks the loader (as a digit or a letter, so corpus
// files stay readable: '0' settings, '1'..'5' content files, '6' input log, '7' the
// desktop prefs, '8' the reward state, '9' the string table, 't' the themes), the rest
// is the file.
//
// Beyond "no crash, no hang, no unbounded memory" (the sanitizers and libFuzzer's
// limits judge those), each loader must keep its promises: a refused content file or
// log gives exactly one line; a settings file that loads saves and reloads to the
// same state; a log that loads saves and reloads to the same frames; themes that load
// keep every prop within its bounds.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/InputLog.h"
#include "content/LevelTableReader.h"
#include "content/MatchAuthoring.h"
#include "content/ScreensData.h"
#include "content/Strings.h"
#include "content/ThemesData.h"
#include "content/TroopData.h"
#include "frontend/RewardInfo.h"
#include "platform/runtime/Log.h"
#include "platform/settings/DesktopPrefs.h"
#include "platform/settings/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Scratch() {
    static const fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "tidepush-fuzz-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        std::atexit([] { std::error_code ec; fs::remove_all(Scratch(), ec); });
        return fs::path(tmpl);
    }();
    return dir;
}

void Put(const fs::path& file, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void Check(bool promise, const char* what) {
    if (!promise) {
        std::fprintf(stderr, "loader promise broken: %s\n", what);
        std::abort();
    }
}

void OneLine(const std::string& error) { Check(!error.empty() && error.find('\n') == std::string::npos, "one line"); }

void FuzzSettings(const uint8_t* data, size_t size) {
    const fs::path dir = Scratch() / "settings";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    Put(dir / tp::SettingsStore::kFileName, data, size);
    std::string first;
    {
        tp::SettingsStore store(dir);
        Check(store.IsPersistent(), "a bad file still opens");
        first = store.ToJson().dump();
        Check(store.Save(), "the state loaded can be saved");
    }
    tp::SettingsStore again(dir);
    Check(again.ToJson().dump() == first, "a saved state reloads unchanged");
}

template <typename Read>
void FuzzContent(const char* name, const uint8_t* data, size_t size, Read read) {
    const fs::path file = Scratch() / name;
    Put(file, data, size);
    std::string error;
    if (!read(file, error)) OneLine(error);
}

void FuzzInputLog(const uint8_t* data, size_t size) {
    const fs::path file = Scratch() / "log.json", copy = Scratch() / "log-again.json";
    Put(file, data, size);
    tp::InputLog log;
    std::string error;
    if (!log.Load(file, &error)) {
        OneLine(error);
        return;
    }
    Check(log.Save(copy, &error), "a loaded log can be saved");
    tp::InputLog again;
    Check(again.Load(copy, &error), "a saved log loads");
    Check(again.seed == log.seed && again.frames.size() == log.frames.size() && again.settings == log.settings,
          "a saved log reloads unchanged");
    for (size_t i = 0; i < log.frames.size(); ++i) {
        Check(again.frames[i].dt == log.frames[i].dt && again.frames[i].events.size() == log.frames[i].events.size(),
              "frames reload unchanged");
    }
}

void FuzzDesktopPrefs(const uint8_t* data, size_t size) {
    const fs::path dir = Scratch() / "desktop";
    fs::create_directories(dir);
    Put(dir / tp::DesktopPrefs::kFileName, data, size);
    const tp::DesktopPrefs p = tp::DesktopPrefs::Load(dir);
    Check(p.musicVolume >= 0 && p.musicVolume <= 1 && p.effectsVolume >= 0 && p.effectsVolume <= 1, "volumes 0..1");
    Check(p.Save(dir), "prefs can be saved");
    const tp::DesktopPrefs q = tp::DesktopPrefs::Load(dir);
    Check(q.musicVolume == p.musicVolume && q.language == p.language && q.window.width == p.window.width &&
              q.window.x == p.window.x,
          "saved prefs reload unchanged");
}

// The reward state text as the settings store hands it over.
void FuzzRewardInfo(const uint8_t* data, size_t size) {
    tp::RewardInfo info;
    std::string why;
    const auto read = info.FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (read == tp::RewardInfo::Read::Invalid) {
        OneLine(why);
        return;
    }
    const std::string text = info.ToJson();
    tp::RewardInfo again;
    Check(again.FromJson(text, &why) != tp::RewardInfo::Read::Invalid, "a written reward state reads");
    Check(again.ToJson() == text, "a written reward state reads back unchanged");
}

void FuzzThemes(const uint8_t* data, size_t size) {
    const fs::path file = Scratch() / "themes.json";
    Put(file, data, size);
    tp::ThemesData d;
    std::string error;
    if (!tp::ThemesData::Read(file, d, &error)) {
        OneLine(error);
        return;
    }
    for (const auto& theme : d.themes)
        for (const auto& prop : theme.props)
            Check(std::fabs(prop.at.x) <= tp::ThemesData::kPropReach && std::fabs(prop.at.y) <= tp::ThemesData::kPropReach &&
                      prop.scale > 0 && prop.scale <= tp::ThemesData::kPropScaleMax && std::fabs(prop.rot) <= 360,
                  "props within their bounds");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tp::Log::SetEcho(false);  // every refused file logs its line; thousands a second would drown the output
    Scratch();
    return 0;
}


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] == 't') {
        FuzzThemes(data + 1, size - 1);
        return 0;
    }
    const unsigned which = uint8_t(data[0] - '0') % 10;
    ++data, --size;
    switch (which) {
        case 0: FuzzSettings(data, size); break;
        case 1:
        case 2:
            FuzzContent(which == 1 ? "levels_normal.json" : "levels_easier.json", data, size,
                        [](const fs::path& f, std::string& e) {
                            tp::LevelData d;
                            return tp::LevelTableReader::Read(f, d, &e);
                        });
            break;
        case 3:
            FuzzContent("match.json", data, size, [](const fs::path& f, std::string& e) {
                tp::MatchAuthoring m;
                return tp::MatchAuthoring::Read(f, m, &e);
            });
            break;
        case 4:
            FuzzContent("screens.json", data, size, [](const fs::path& f, std::string& e) {
                return tp::ScreensData::Load(f.string(), e).has_value();
            });
            break;
        case 5:
            FuzzContent("troops.json", data, size, [](const fs::path& f, std::string& e) {
                tp::TroopData t;
                return tp::TroopData::Read(f, t, &e);
            });
            break;
        case 6: FuzzInputLog(data, size); break;
        case 7: FuzzDesktopPrefs(data, size); break;
        case 8: FuzzRewardInfo(data, size); break;
        default:
            FuzzContent("strings.json", data, size, [](const fs::path& f, std::string& e) {
                return tp::StringTable::Load(f, e).has_value();
            });
            break;
    }
    return 0;
}
