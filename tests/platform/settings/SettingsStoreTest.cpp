/*
 * Exercises SettingsStore on real files in a temporary folder: values are changed through one
 * store, and another is then opened on the same folder to learn what reached the disk. LogCapture
 * and ErrorLines turn the store's complaints into countable lines, so the tests pin down how much
 * is reported as well as what survives. A capture must exist before the store is constructed,
 * because opening the folder already reads, repairs and reports. Later tests move on to the
 * environment, to the store that is current on a thread, and to a forked writer that is killed
 * while saving.
 */
#include "platform/settings/SettingsStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/settings/PlayerPrefs.h"
#include "tests/fixtures/OwnerOnly.h"
#include "tests/fixtures/ReadText.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

using test::ReadText;

// Binary mode keeps the bytes as given, including invalid UTF-8. The temporary stream closes at
// the end of the statement, so the file is complete before a store opens it.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Copies the texts at Error level, in logged order; lines of other levels do not count towards the
// expected totals.
std::vector<std::string> ErrorLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (auto& l : log.lines())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

// gtest builds a new fixture for each test, so every test starts in an empty folder of its own.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's in place, hence the mutable string, which
        // is copied to dir_ only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "tp-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        file_ = dir_ / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Names in the data directory that start with `prefix`.
    std::vector<fs::path> Files(const std::string& prefix) const {
        // rfind with position 0 can match only at the front of the name. The listing does not
        // descend into subfolders, and its order is unspecified.
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

    fs::path dir_;
    // The path the store is expected to use; SetUp does not create the file.
    fs::path file_;
};

TEST_F(SettingsStoreTest, EveryTypeRoundTripsThroughTheFileInItsDocumentedShape) {
    // Quotes, a newline, a tab, a multi-byte UTF-8 sequence and braces: characters that JSON must
    // escape or must carry through unchanged.
    const std::string text = "tide \"push\"\n\t\xE6\xBD\xAE {}";
    {
        SettingsStore s(dir_);
        ASSERT_TRUE(s.IsPersistent());
        EXPECT_EQ(s.FilePath(), file_);
        EXPECT_TRUE(s.SetInt("CurrentLevel", 7));
        EXPECT_TRUE(s.SetInt("min", INT_MIN));
        EXPECT_TRUE(s.SetInt("max", INT_MAX));
        EXPECT_TRUE(s.SetFloat("tenth", 0.1f));
        EXPECT_TRUE(s.SetFloat("tiny", -1e-30f));
        EXPECT_TRUE(s.SetFloat("huge", FLT_MAX));
        EXPECT_TRUE(s.SetFloat("whole", 2.0f));
        EXPECT_TRUE(s.SetString("text", text));
        EXPECT_TRUE(s.SetString("empty", ""));
    }
    LogCapture log;
    // The writing store is gone by now, so these answers can come only from the file.
    SettingsStore s(dir_);
    EXPECT_TRUE(ErrorLines(log).empty());
    EXPECT_EQ(s.GetInt("CurrentLevel"), 7);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), -1e-30f);
    EXPECT_EQ(s.GetFloat("huge"), FLT_MAX);
    EXPECT_EQ(s.GetFloat("whole"), 2.0f);
    EXPECT_EQ(s.GetString("text"), text);
    // An empty string is a stored value: HasKey sees it, and the read gives it back instead of the
    // default.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "def"), "");

    // Tools read the file directly: three sections, numbers as numbers, floats written short.
    auto doc = nlohmann::json::parse(ReadText(file_));
    EXPECT_EQ(doc.size(), 3u);
    EXPECT_EQ(doc["ints"]["min"], INT_MIN);
    // 0.1f widened to double is about 0.100000001490116, which is not equal to 0.1. The check
    // passes only if the file holds the short decimal that still reads back as the same float.
    EXPECT_EQ(doc["floats"]["tenth"].get<double>(), 0.1);
    // Needs a fraction or exponent in the text, such as 2.0, because the JSON parser would take a
    // bare 2 for an integer.
    EXPECT_TRUE(doc["floats"]["whole"].is_number_float());
    EXPECT_EQ(doc["strings"]["text"], text);

    auto keys = s.Keys();
    // Three ints, four floats and two strings.
    ASSERT_EQ(keys.size(), 9u);
    EXPECT_EQ(keys[0].key, "CurrentLevel");
    EXPECT_EQ(std::get<int>(keys[0].value), 7);
    // A short decimal read as a double need not equal FLT_MAX exactly; narrowing to float rounds
    // it back.
    EXPECT_EQ(float(s.ToJson()["floats"]["huge"].get<double>()), FLT_MAX);
}

TEST_F(SettingsStoreTest, ReadingAsAnotherTypeGivesTheDefault) {
    SettingsStore s;  // memory only: the rule is the store's, not the file's
    EXPECT_FALSE(s.IsPersistent());
    s.SetInt("i", 1);
    s.SetFloat("f", 1.5f);
    // Text that would parse as a number, so a store that converted would answer 3 below instead of
    // the default 4. The other defaults likewise differ from what a conversion would give: 1.5f
    // cut to an int is 1, not 4.
    s.SetString("s", "3");
    EXPECT_EQ(s.GetFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", 4), 4);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", 4), 4);
    EXPECT_EQ(s.GetFloat("s", 2.5f), 2.5f);
    EXPECT_EQ(s.GetInt("absent", -3), -3);

    // Storing another type replaces the key rather than adding a second value.
    s.SetString("i", "now text");
    EXPECT_EQ(s.GetInt("i", 9), 9);
    EXPECT_EQ(s.GetString("i"), "now text");
    // Still i, f and s; keeping the old int beside the new string would make four.
    EXPECT_EQ(s.Keys().size(), 3u);
}

TEST_F(SettingsStoreTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    {
        SettingsStore s(dir_);
        s.SetInt("a", 1);
        s.SetFloat("b", 2.0f);
        s.SetString("c", "x");
        EXPECT_TRUE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("z"));
        EXPECT_TRUE(s.DeleteKey("a"));
        // Deleting a key that is absent counts as success.
        EXPECT_TRUE(s.DeleteKey("z"));
        EXPECT_FALSE(s.HasKey("a"));
    }
    {
        SettingsStore s(dir_);
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetFloat("b"), 2.0f);
        EXPECT_TRUE(s.DeleteAll());
    }
    SettingsStore s(dir_);
    EXPECT_TRUE(s.Keys().empty());
}

TEST_F(SettingsStoreTest, ABatchGoesToDiskInOneWriteWhenTheLastBatchCloses) {
    SettingsStore s(dir_);
    s.SetInt("level", 3);
    // Taken after a first save, so the file exists and the comparison inside the batch is between
    // real contents.
    const std::string before = ReadText(file_);
    {
        SettingsStore::Batch outer(s);
        s.SetInt("level", 4);
        {
            // Closing this inner batch must not write, since the outer one is still open; the
            // comparison after its scope checks that.
            SettingsStore::Batch inner(s);
            s.SetInt("streak", 1);
            s.SetString("rewards", "step");
        }
        EXPECT_EQ(ReadText(file_), before) << "nothing of the batch on disk while it is open";
        EXPECT_EQ(s.GetInt("level"), 4);  // yet the store answers with it
    }
    SettingsStore again(dir_);
    EXPECT_EQ(again.GetInt("level"), 4);
    EXPECT_EQ(again.GetInt("streak"), 1);
    EXPECT_EQ(again.GetString("rewards"), "step");
}

// `contents` matters only for Text, the default kind; the other kinds are built by the switch in
// the test.
struct BadFile {
    enum Kind { Text, Folder, Fifo, LinkToDevZero, LinkToProc, Huge };
    const char* name;
    std::string contents;
    Kind kind = Text;
};

TEST_F(SettingsStoreTest, BadFileIsMovedAsideWithOneErrorAndDefaultsFollow) {
    const BadFile cases[] = {
        {"not json", "{\"ints\": {\"a\": 1"},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"invalid utf-8", "{\"strings\": {\"s\": \"\xFF\xFE\"}}"},
        {"a 100,000-byte value broken at its end", "{\"strings\": {\"s\": \"" + std::string(100000, 'x') + "\xFF\"}}"},
        {"number beyond the double range", "{\"ints\":{},\"floats\":{\"a\":1e400},\"strings\":{}}"},
        {"a folder", "", BadFile::Folder},
        {"a FIFO (must not block)", "", BadFile::Fifo},
        {"a link to /dev/zero (must not read for ever)", "", BadFile::LinkToDevZero},
        // A kernel file calls itself regular; some of them block when read (/proc/kmsg).
        {"a link to a procfs file (must not be read)", "", BadFile::LinkToProc},
        {"larger than the limit", "", BadFile::Huge},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case kept aside, so exactly one such file is expected per case.
        // remove_all deletes a link itself and leaves its target alone.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        switch (c.kind) {
            case BadFile::Text: WriteText(file_, c.contents); break;
            case BadFile::Folder: fs::create_directory(file_); break;
            // Opening a FIFO for reading normally waits for a writer, so a store that opened it
            // blindly would hang here.
            case BadFile::Fifo: ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0); break;
            case BadFile::LinkToDevZero: fs::create_symlink("/dev/zero", file_); break;
            case BadFile::LinkToProc: fs::create_symlink("/proc/self/status", file_); break;
            case BadFile::Huge:
                WriteText(file_, "{}");
                // One byte past the limit.
                fs::resize_file(file_, SettingsStore::kMaxFileBytes + 1);  // sparse: no disk used
                break;
        }
        {
            LogCapture log;
            SettingsStore s(dir_);
            auto errors = ErrorLines(log);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0].substr(0, 400);
            // The 100,000-byte case depends on this: a parser message that quoted the offending
            // value would run far past 600 characters.
            EXPECT_LT(errors[0].size(), 600u) << "a line a person can read";
            EXPECT_TRUE(s.IsPersistent());
            EXPECT_EQ(s.GetInt("a", 5), 5);
            // fs::exists follows links, so for the /dev/zero and procfs cases this also shows that
            // the link itself has left this name.
            EXPECT_FALSE(fs::exists(file_));
            auto aside = Files("settings.json.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
            // Text cases are compared byte for byte. Reading a FIFO or a link to /dev/zero here
            // would hang the test itself, so those are judged by the error message. Huge is a
            // regular file and fits neither check.
            if (c.kind == BadFile::Text) {
                EXPECT_EQ(ReadText(aside[0]), c.contents);
            } else if (c.kind != BadFile::Huge) {
                EXPECT_NE(errors[0].find("not a regular file"), std::string::npos) << "never read: " << errors[0];
            }
            // The name is free again after the move, so this save makes a new file, which the
            // reopening below must read without complaint.
            EXPECT_TRUE(s.SetInt("a", 6));
        }
        LogCapture log;
        SettingsStore s(dir_);
        EXPECT_TRUE(ErrorLines(log).empty());
        EXPECT_EQ(s.GetInt("a"), 6);
    }
    // A second bad file in the same second must not replace the first one kept aside.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* text : {"first", "second"}) {
        WriteText(file_, text);
        // Constructing the store is the whole step: it finds the bad text and moves it aside,
        // which frees the name for the next round.
        SettingsStore s(dir_);
    }
    EXPECT_EQ(Files("settings.json.corrupt-").size(), 2u);
}

// Through a link, the bad file is the one the link points at: it is moved aside whole,
// the link stays, and the run's saves land where the next start reads.
TEST_F(SettingsStoreTest, LinkedBadFileIsKeptAsideWholeAndTheLinkKeepsTheProgress) {
    // The target lives in a subfolder, where Files() does not look; hence the separate listing
    // below.
    const fs::path elsewhere = dir_ / "sync";
    fs::create_directories(elsewhere);
    const std::string corrupt = "{\"ints\": {\"CurrentLevel\": 4";
    WriteText(elsewhere / "real.json", corrupt);
    fs::create_symlink(elsewhere / "real.json", file_);
    std::string kept;
    {
        LogCapture log;
        SettingsStore s(dir_);
        const auto errors = ErrorLines(log);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("links to"), std::string::npos) << errors[0];
        ASSERT_TRUE(fs::is_symlink(file_));
        std::vector<fs::path> aside;
        for (auto& e : fs::directory_iterator(elsewhere))
            if (e.path().filename().string().rfind("real.json.corrupt-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
        kept = aside[0];
        // The name the link points at was vacated by the move, so this save has to create the
        // target again and not put a plain file in place of the link.
        EXPECT_TRUE(s.SetInt("CurrentLevel", 7));
    }
    EXPECT_EQ(ReadText(kept), corrupt) << "the saves never touch the bytes kept aside";
    EXPECT_TRUE(fs::is_symlink(file_));
    LogCapture log;
    EXPECT_EQ(SettingsStore(dir_).GetInt("CurrentLevel"), 7);
    EXPECT_TRUE(ErrorLines(log).empty());
}

TEST_F(SettingsStoreTest, WrongTypedEntriesAreSkippedOneLineEachAndTheRestKept) {
    // 4294967296 is 2^32, too big for an int, and 1.5 is no whole number. 1e300 fits a double but
    // not a float, while the integer 3 is accepted as the float 3.0. "level" appears under both
    // ints and strings, and the int is the one kept.
    const std::string original = R"({
        "ints": {"x": "text", "big": 4294967296, "frac": 1.5, "level": -4},
        "floats": {"f": "no", "whole": 3, "quarter": 0.25, "far": 1e300},
        "strings": {"s": 5, "note": "yes", "level": "again"},
        "bools": {"b": true}
    })";
    WriteText(file_, original);
    {
        LogCapture log;
        SettingsStore s(dir_);
        auto errors = ErrorLines(log);
        // x, big, frac, f, far, s, the second level, and the unknown section.
        EXPECT_EQ(errors.size(), 8u);
        for (auto& e : errors) EXPECT_NE(e.find(file_.string()), std::string::npos) << e;
        EXPECT_EQ(s.GetInt("level"), -4);
        EXPECT_EQ(s.GetFloat("whole"), 3.0f);
        EXPECT_EQ(s.GetFloat("quarter"), 0.25f);
        EXPECT_EQ(s.GetString("note"), "yes");
        EXPECT_FALSE(s.HasKey("x"));
        EXPECT_FALSE(s.HasKey("big"));
        EXPECT_FALSE(s.HasKey("s"));
        auto aside = Files("settings.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        // The whole original is kept aside even though it parsed, so the skipped entries can still
        // be recovered from it.
        EXPECT_EQ(ReadText(aside[0]), original);
    }
    // The file now holds exactly what was kept, so the next open is quiet.
    LogCapture log;
    SettingsStore s(dir_);
    EXPECT_TRUE(ErrorLines(log).empty());
    // level, whole, quarter and note.
    EXPECT_EQ(s.Keys().size(), 4u);
}

TEST_F(SettingsStoreTest, ValuesTheFileCannotHoldAreRefusedAndNothingChanges) {
    SettingsStore s(dir_);
    s.SetFloat("f", 1.0f);
    s.SetString("s", "kept");
    LogCapture log;
    // JSON has no way to write NaN or an infinity. The strings below fail as UTF-8: \xC3 opens a
    // two-byte sequence that has no second byte, and \xFF is not valid anywhere. Keys are held to
    // the same rule as values.
    EXPECT_FALSE(s.SetFloat("f", NAN));
    EXPECT_FALSE(s.SetFloat("f", -INFINITY));
    EXPECT_FALSE(s.SetString("s", "bad \xC3"));
    EXPECT_FALSE(s.SetInt("bad key \xFF", 1));
    // One line per refusal, unlike failed writes, which share one line for a whole run of
    // failures.
    EXPECT_EQ(ErrorLines(log).size(), 4u);
    EXPECT_EQ(s.GetFloat("f"), 1.0f);
    EXPECT_EQ(s.GetString("s"), "kept");
    EXPECT_EQ(s.Keys().size(), 2u);
    LogCapture reopenLog;
    SettingsStore again(dir_);
    EXPECT_TRUE(ErrorLines(reopenLog).empty());
    EXPECT_EQ(again.GetFloat("f"), 1.0f);
}

TEST_F(SettingsStoreTest, FailedWritesAreReportedOnceAndKeptInMemoryUntilAWriteSucceeds) {
    SettingsStore s(dir_);
    fs::remove_all(dir_);  // the folder vanishes under the store
    {
        LogCapture log;
        EXPECT_FALSE(s.SetInt("a", 3));
        // Ends with b at 4 in memory, the value that is set again once the folder is back.
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(s.SetInt("b", i));
        auto errors = ErrorLines(log);
        ASSERT_EQ(errors.size(), 1u);  // one line for the whole spell of failures
        EXPECT_NE(errors[0].find(file_.string()), std::string::npos) << errors[0];
        EXPECT_EQ(s.GetInt("a"), 3);
        EXPECT_TRUE(s.Unsaved());
    }
    fs::create_directories(dir_);
    {
        LogCapture log;
        EXPECT_TRUE(s.SetInt("b", 4));  // same value, but it never reached the disk
        EXPECT_FALSE(s.Unsaved());
        auto errors = ErrorLines(log);
        // The recovery notice is logged at Error level too, so ErrorLines finds it.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("saved again"), std::string::npos) << errors[0];
    }
    SettingsStore again(dir_);
    // "a" was not set again after the folder returned: the one successful write carried the whole
    // store, not just the key that triggered it.
    EXPECT_EQ(again.GetInt("a"), 3);
    EXPECT_EQ(again.GetInt("b"), 4);
}

TEST_F(SettingsStoreTest, LinkedFileIsReadThroughAndItsTargetReplacedPrivately) {
    const fs::path elsewhere = dir_ / "sync";
    fs::create_directories(elsewhere);
    WriteText(elsewhere / "real.json", R"({"ints": {"a": 1}})");
    fs::create_symlink(elsewhere / "real.json", file_);
    {
        SettingsStore s(dir_);
        EXPECT_EQ(s.GetInt("a"), 1);
        EXPECT_TRUE(s.SetInt("a", 2));
    }
    // Renaming a new file onto the link's own path would have replaced the link, so the save has
    // to go to its target.
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(SettingsStore(dir_).GetInt("a"), 2);
    // Whatever the umask, the saves are the player's alone.
    const fs::path fresh = dir_ / "fresh" / "data";
    // Neither "fresh" nor "data" exists yet, so the store creates both levels before it saves.
    test::ExpectOwnerOnly([&] { SettingsStore(fresh).SetInt("a", 1); }, fresh, fresh / "settings.json");
}

TEST_F(SettingsStoreTest, DataDirectoryComesFromXdgThenHomeAndIsCreated) {
    // Returns a copy because the pointer from getenv may not survive a later setenv. nullopt keeps
    // an unset variable distinct from an empty one, so that restore can unset it again.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    ::setenv("XDG_DATA_HOME", (dir_ / "xdg").c_str(), 1);
    ::setenv("HOME", (dir_ / "home").c_str(), 1);
    // All three paths are collected and the environment is put back before anything is checked, so
    // an assertion that ends the test early cannot leave changed variables to later tests.
    const fs::path fromXdg = SettingsStore::DefaultDataDir();
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const fs::path fromRelative = SettingsStore::DefaultDataDir();
    ::unsetenv("XDG_DATA_HOME");
    const fs::path fromHome = SettingsStore::DefaultDataDir();
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);

    EXPECT_EQ(fromXdg, dir_ / "xdg" / "tidepush");
    EXPECT_EQ(fromHome, dir_ / "home" / ".local/share/tidepush");
    // A relative XDG_DATA_HOME is treated as if it were unset.
    EXPECT_EQ(fromRelative, fromHome);

    SettingsStore s;
    // The store starts as memory only and becomes persistent here; the missing parent folders are
    // created on the way.
    ASSERT_TRUE(s.Open(fromHome));
    EXPECT_TRUE(fs::is_directory(fromHome));
    EXPECT_TRUE(s.SetInt("a", 1));
    EXPECT_TRUE(fs::exists(fromHome / "settings.json"));

    // A plain file where the folder should be cannot be a data directory.
    WriteText(dir_ / "plain", "x");
    LogCapture log;
    EXPECT_FALSE(s.Open(dir_ / "plain" / "sub"));
    EXPECT_EQ(ErrorLines(log).size(), 1u);
    // The store was persistent on fromHome until now; a failed Open leaves it memory only instead
    // of keeping the earlier folder.
    EXPECT_FALSE(s.IsPersistent());
}

TEST_F(SettingsStoreTest, CurrentStoreIsPerThreadAndPlayerPrefsUsesIt) {
    EXPECT_FALSE(SettingsStore::Current().IsPersistent());
    {
        SettingsStore s(dir_);
        SettingsStore* previous = SettingsStore::SetCurrent(&s);
        // Null means that no store had been set on this thread; Current() was answering with the
        // memory store.
        EXPECT_EQ(previous, nullptr);
        PlayerPrefs::SetInt("Prefs_Winning_Streak", -2);
        PlayerPrefs::SetFloat("Prefs_Power_Small_Multiplier", 0.5f);
        PlayerPrefs::SetString("Prefs_New_OK", "yes");
        EXPECT_EQ(s.GetInt("Prefs_Winning_Streak"), -2);
        EXPECT_EQ(PlayerPrefs::GetFloat("Prefs_Power_Small_Multiplier"), 0.5f);
        EXPECT_TRUE(PlayerPrefs::HasKey("Prefs_New_OK"));

        // Starts as true so that the check below fails unless the thread really ran and found
        // nothing.
        bool otherThreadSawIt = true;
        std::thread([&] {
            otherThreadSawIt = PlayerPrefs::HasKey("Prefs_New_OK");
            PlayerPrefs::SetString("Prefs_New_OK", "no");
        }).join();
        EXPECT_FALSE(otherThreadSawIt);
        EXPECT_EQ(PlayerPrefs::GetString("Prefs_New_OK"), "yes");

        PlayerPrefs::DeleteKey("Prefs_New_OK");
        EXPECT_FALSE(s.HasKey("Prefs_New_OK"));
    }
    // The destroyed store is no longer current; the thread is back on its memory store.
    EXPECT_FALSE(SettingsStore::Current().IsPersistent());
    // The values went to `s` and its file, not to the memory store that answers now.
    EXPECT_FALSE(PlayerPrefs::HasKey("Prefs_Winning_Streak"));
    SettingsStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("Prefs_Winning_Streak"), -2);
}

// Length, letter and ending all depend on n, so a reader can rebuild the exact text for any round
// and notice a torn or mixed one. For n = 27 it is 20027 times 'b' followed by "27", 20029 bytes
// in all.
std::string TextFor(int n) {
    return std::string(20000 + n % 977, char('a' + n % 26)) + std::to_string(n);
}

TEST_F(SettingsStoreTest, KilledWriterLeavesAnOldOrNewCompleteFile) {
    int durable = 0;  // rounds the writers reported finished, so on disk
    pid_t lastChild = 0;
    for (int rounds : {1, 2, 3, 5, 8, 13, 21}) {
        SCOPED_TRACE(rounds);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // The child leaves through _exit or by the kill, so it does not return into gtest or
            // run the parent's exit handlers. The store is built after the fork and carries on
            // from the counter on disk.
            SettingsStore s(dir_);
            // Each round is two separate writes, so a kill between them is a state too.
            for (int n = s.GetInt("counter") + 1;; ++n) {
                // The byte is sent only after both saves have returned true, so each byte the
                // parent reads stands for a round that is on disk.
                if (!s.SetInt("counter", n) || !s.SetString("text", TextFor(n))) ::_exit(3);
                char done = 1;
                if (::write(pipeFds[1], &done, 1) != 1) ::_exit(4);
            }
        }
        ::close(pipeFds[1]);
        // The parent has closed its own write end, so if the child dies early read returns 0 and
        // the loop ends instead of blocking.
        int reported = 0;
        char byte;
        while (reported < rounds && ::read(pipeFds[0], &byte, 1) == 1) ++reported;
        // Every other time, wait until a write is under way so the kill lands inside it
        // and leaves its temporary behind (bounded, in case the writer is between files).
        if (rounds % 2 == 0)
            for (int polls = 0; polls < 100000 && Files("settings.json.tmp-").empty(); ++polls) {}
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        lastChild = child;
        ASSERT_EQ(reported, rounds);
        // A child that gave up with code 3 or 4 exited normally and fails here, so a failed save
        // is not mistaken for a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        durable += rounds;

        LogCapture log;
        SettingsStore s(dir_);
        EXPECT_TRUE(ErrorLines(log).empty());
        const int counter = s.GetInt("counter");
        // The writer runs on after its last counted report, so the counter may be ahead. If the
        // last round left it at 4 and this one waited for 2 reports, it must be at least 6.
        EXPECT_GE(counter, durable);
        const std::string text = s.GetString("text");
        // The counter is saved first, so a kill between the two saves leaves counter n with the
        // text of n - 1. At least one full round has been reported by then, so some text exists.
        EXPECT_TRUE(text == TextFor(counter) || text == TextFor(counter - 1))
            << "counter " << counter << ", text of " << text.size() << " bytes";
        // Opening the store has already cleared away any temporary the killed writer left.
        EXPECT_TRUE(Files("settings.json.tmp-").empty());
        EXPECT_TRUE(Files("settings.json.corrupt-").empty());
        durable = counter;  // the next writer continues from what is on disk
    }
    // A half-written temporary of a dead writer is neither read nor kept.
    WriteText(dir_ / ("settings.json.tmp-" + std::to_string(lastChild) + "-1"), "{\"ints\": {\"cou");
    LogCapture log;
    SettingsStore s(dir_);
    EXPECT_TRUE(ErrorLines(log).empty());
    // The planted text is cut off inside a key; had it been taken for the settings, the counter
    // would be lost.
    EXPECT_GE(s.GetInt("counter"), durable);
    EXPECT_TRUE(Files("settings.json.tmp-").empty());
}

}  // namespace
}  // namespace tp
