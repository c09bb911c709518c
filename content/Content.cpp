/*
 * Reads a folder's data files into a fresh Content and publishes it as a shared pointer to const.
 * Read never touches the installed content, and Load swaps the pointer only after a complete read.
 * A scene that still holds the previous pointer keeps that content alive after a swap.
 */
#include "content/Content.h"

#include <mutex>

#include "content/LevelTableReader.h"
#include "platform/runtime/Log.h"

#ifndef TP_SOURCE_DIR
#define TP_SOURCE_DIR "."
#endif

namespace tp {
namespace {
// Guards the pointer alone; the content behind it needs no lock because it is const once
// published.
std::mutex g_mutex;
std::shared_ptr<const Content> g_current;
}  // namespace

std::filesystem::path Content::DefaultDir() { return std::filesystem::path(TP_SOURCE_DIR) / "content"; }

std::shared_ptr<const Content> Content::Read(const std::filesystem::path& given, std::string* error) {
    const std::filesystem::path dir = given.empty() ? DefaultDir() : given;
    auto c = std::make_shared<Content>();
    c->dir = dir;
    auto normal = std::make_shared<LevelData>();
    auto easier = std::make_shared<LevelData>();
    const std::filesystem::path data = dir / "data";
    if (!LevelTableReader::Read(data / "levels_normal.json", *normal, error)) return nullptr;
    if (!LevelTableReader::Read(data / "levels_easier.json", *easier, error)) return nullptr;
    if (!MatchAuthoring::Read(data / "match.json", c->match, error)) return nullptr;
    if (!ThemesData::Read(data / "themes.json", c->themes, error)) return nullptr;
    // These two loaders want a string to write to, while the caller's error may be null, so a
    // local one takes the message first.
    std::string screensError;
    auto screens = ScreensData::Load((data / "screens.json").string(), screensError);
    if (!screens) {
        if (error) *error = screensError;
        return nullptr;
    }
    c->screens = std::move(*screens);
    auto strings = StringTable::Load(data / "strings.json", screensError);
    if (!strings) {
        if (error) *error = screensError;
        return nullptr;
    }
    c->strings = std::move(*strings);
    auto troops = std::make_shared<TroopData>();
    if (!TroopData::Read(data / "troops.json", *troops, error)) return nullptr;
    c->troops = std::move(troops);
    c->normalLevels = std::move(normal);
    c->easierLevels = std::move(easier);
    return c;
}

bool Content::Load(const std::filesystem::path& dir, std::string* error) {
    auto c = Read(dir, error);
    if (!c) return false;
    // Locked only after the slow reading is done, so callers of Current wait for no more than the
    // pointer swap.
    std::lock_guard lock(g_mutex);
    g_current = std::move(c);
    return true;
}

std::shared_ptr<const Content> Content::Current() {
    std::lock_guard lock(g_mutex);
    return g_current;
}

std::shared_ptr<const Content> Content::CurrentOrDefault() {
    // Current and Load each take the mutex, which is not recursive, so it must not be held here
    // while calling them.
    if (auto c = Current()) return c;
    std::string error;
    if (!Load(DefaultDir(), &error)) {
        Log::Problem(error);
        return nullptr;
    }
    return Current();
}

}  // namespace tp
