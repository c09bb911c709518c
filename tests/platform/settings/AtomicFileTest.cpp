#include "platform/settings/AtomicFile.h"

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>

#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/settings/SettingsStore.h"

namespace tp {
namespace {

namespace fs = std::filesystem;

// The real calls, each noted as "<call> <file name>" (a temporary as "temp"), and one
// call that can be made to fail.
struct RecordingFs : FileSystem {
    std::vector<std::string> calls;
    std::map<int, std::string> names;
    std::string failing;  // "fsync temp", "rename temp settings.json", ...

    static std::string Name(const char* path) {
        const std::string n = fs::path(path).filename().string();
        if (n.find(".tmp-") != std::string::npos) return "temp";
        return n.empty() || n.find("tp-atomic-") == 0 ? "folder" : n;
    }
    bool Note(std::string call) {
        calls.push_back(call);
        if (call != failing) return true;
        errno = EIO;
        return false;
    }
    int Open(const char* path, int flags, unsigned mode) override {
        if (!Note("open " + Name(path))) return -1;
        const int fd = FileSystem::Open(path, flags, mode);
        if (fd >= 0) names[fd] = Name(path);
        return fd;
    }
    long Write(int fd, const void* data, unsigned long size) override {
        // A long text may take several writes: noted once per run of them.
        if (calls.empty() || calls.back() != "write " + names[fd])
            if (!Note("write " + names[fd])) return -1;
        return FileSystem::Write(fd, data, size);
    }
    int Fsync(int fd) override { return Note("fsync " + names[fd]) ? FileSystem::Fsync(fd) : -1; }
    int Close(int fd) override {
        calls.push_back("close " + names[fd]);
        return FileSystem::Close(fd);
    }
    int Rename(const char* from, const char* to) override {
        return Note("rename " + Name(from) + " " + Name(to)) ? FileSystem::Rename(from, to) : -1;
    }
    int Unlink(const char* path) override {
        calls.push_back("unlink " + Name(path));
        return FileSystem::Unlink(path);
    }
};

struct ScopedFs {
    explicit ScopedFs(FileSystem* fs) : previous(AtomicFile::SetFs(fs)) {}
    ~ScopedFs() { AtomicFile::SetFs(previous); }
    FileSystem* previous;
};

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "tp-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    int Entries() const { return int(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())); }
    fs::path dir_;
};

// A crash between any two steps must leave the old or the new whole file: the data is
// on disk before the rename makes it the file, and the rename is on disk before the
// save counts as done.
TEST_F(AtomicFileTest, ASaveWritesSyncsRenamesThenSyncsTheFolder) {
    SettingsStore store(dir_);
    RecordingFs rec;
    ScopedFs scoped(&rec);
    ASSERT_TRUE(store.SetInt("CurrentLevel", 4));
    const std::vector<std::string> want = {
        "open temp",  "write temp", "fsync temp", "close temp", "rename temp settings.json",
        "open folder", "fsync folder", "close folder",
    };
    EXPECT_EQ(rec.calls, want);
}

// A step that fails leaves the file as it was and no temporary behind; the store keeps
// the change in memory for its next write.
TEST_F(AtomicFileTest, AFailedStepBeforeTheRenameLeavesTheOldFileWhole) {
    for (const char* step : {"write temp", "fsync temp", "rename temp settings.json"}) {
        SCOPED_TRACE(step);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SettingsStore store(dir_);
        ASSERT_TRUE(store.SetInt("CurrentLevel", 1));
        RecordingFs rec;
        rec.failing = step;
        {
            ScopedFs scoped(&rec);
            LogCapture log;
            EXPECT_FALSE(store.SetInt("CurrentLevel", 2));
            EXPECT_TRUE(store.Unsaved());
        }
        // Nothing is renamed after a failed write or sync.
        for (const std::string& c : rec.calls) EXPECT_TRUE(c.rfind("rename", 0) != 0 || c == step) << c;
        EXPECT_EQ(Entries(), 1) << "only settings.json";
        EXPECT_EQ(SettingsStore(dir_).GetInt("CurrentLevel"), 1);
        LogCapture log;
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(dir_).GetInt("CurrentLevel"), 2);
    }
}

}  // namespace
}  // namespace tp
