#include "platform/settings/DurableWrites.h"

#include <functional>

#include <stdlib.h>

#include <gtest/gtest.h>

#include "platform/publisher/CohortStore.h"
#include "platform/runtime/Log.h"
#include "platform/settings/AtomicFile.h"
#include "platform/settings/SettingsStore.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// The browser page hands its data folder to IndexedDB only after something reported
// a durable write, so every write that is in place must report; one that failed
// left nothing new to hand on.
TEST(DurableWritesTest, WritesInPlaceReportAndFailedOnesDoNot) {
    std::string tmpl = (fs::temp_directory_path() / "tp-durable-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const fs::path dir = tmpl;
    LogCapture quiet;
    SettingsStore store(dir);
    struct Case {
        const char* what;
        std::function<bool()> write;
        bool inPlace;
    };
    const Case cases[] = {
        {"a value of the settings store", [&] { return store.SetInt("CurrentLevel", 3); }, true},
        {"the settings store cleared", [&] { return store.DeleteAll(); }, true},
        {"the publisher's cohort file", [&] { return CohortStore(dir).Save("B"); }, true},
        {"a file in a folder that is not there", [&] {
             std::string error;
             return AtomicFile::Write(dir / "missing" / "x.json", "{}", error);
         }, false},
    };
    for (const Case& c : cases) {
        DurableWrites::TakePending();
        EXPECT_EQ(c.write(), c.inPlace) << c.what;
        EXPECT_EQ(DurableWrites::TakePending(), c.inPlace) << c.what;
        EXPECT_FALSE(DurableWrites::TakePending()) << c.what << ": taking the mark clears it";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tp
