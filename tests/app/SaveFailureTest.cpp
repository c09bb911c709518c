// Saving that stops working mid-run (a full disk, a data folder gone read-only): the
// run goes on, says so once, shows it on the home screen and does not end as a success.
#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "app/Run.h"
#include "frontend/SaveWarning.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"

namespace tp {
namespace {
namespace fs = std::filesystem;

fs::path FreshDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// Takes the data folder away after a few frames, then writes a key every frame.
class DiskGoesAway : public Component {
public:
    static inline fs::path dir;
    void Update() override {
        if (Time::frameCount() == 5) fs::remove_all(dir);
        PlayerPrefs::SetInt("Frames", Time::frameCount());
    }
};

TEST(SaveFailure, AHeadlessRunThatCouldNotSaveSaysSoOnceAndEndsWithExitOne) {
    DiskGoesAway::dir = FreshDir("tp-savefail-");
    GameHooks hooks;
    hooks.builder = [](Scene& s) { s.CreateObject("Writer")->AddComponent<DiskGoesAway>(); };
    Options o;
    ASSERT_EQ(ParseOptions({"tidepush", "--headless", "--frames", "60", "--data-dir", DiskGoesAway::dir.string()}, o), "");
    LogCapture log;
    EXPECT_EQ(RunPlay(o, hooks), 1);
    int errors = 0;
    for (const auto& l : log.lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 1) << "one line for 55 failed writes";
    fs::remove_all(DiskGoesAway::dir);
}

TEST(SaveFailure, TheHomeScreenNoteShowsWhileSavingFails) {
    const fs::path dir = FreshDir("tp-savenote-");
    SettingsStore store(dir);
    SettingsStore* previous = SettingsStore::SetCurrent(&store);
    Scene scene;
    Text* note = nullptr;
    scene.SetBuilder([&](Scene& s) {
        GameObject* home = s.CreateObject("Home");
        note = s.CreateObject("Note", home->transform())->AddComponent<Text>();
        home->AddComponent<SaveWarning>()->note = note;
    });
    scene.Load();
    scene.Frame(1.0 / 60, false);
    EXPECT_FALSE(note->gameObject()->activeSelf());
    fs::remove_all(dir);
    LogCapture quiet;
    store.SetInt("CurrentScore", 5);
    scene.Frame(1.0 / 60, false);
    EXPECT_TRUE(note->gameObject()->activeSelf());
    fs::create_directories(dir);
    store.SetInt("CurrentScore", 6);
    scene.Frame(1.0 / 60, false);
    EXPECT_FALSE(note->gameObject()->activeSelf());
    SettingsStore::SetCurrent(previous);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tp
