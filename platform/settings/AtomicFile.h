#pragma once
// Whole-file replacement that survives a crash at any instant: the new contents go to
// a temporary file in the same folder, which is fsynced, renamed over the target, and
// the folder is fsynced so that the rename itself is on disk.
//
// Temporary files are named `<file name>.tmp-<pid>-<n>`, so two writers never share
// one, and the ones left by a process that died mid-write can be told apart and removed.
//
// Every step goes through a `FileSystem` (the real calls unless a test installs its
// own on its thread), so that the order of write, fsync, rename and folder fsync,
// which no look at the finished file can show, is itself under test.
#include <filesystem>
#include <string>
#include <string_view>

namespace tp {

/// The system calls of a durable write, one virtual per call with the POSIX meaning
/// (a result below 0 fails with errno set). The base class makes the real calls.
struct FileSystem {
    virtual ~FileSystem() = default;
    virtual int Open(const char* path, int flags, unsigned mode);
    virtual long Write(int fd, const void* data, unsigned long size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Unlink(const char* path);
};

class AtomicFile {
public:
    /// The calling thread's file system for writes (the real one unless replaced).
    static FileSystem& Fs();
    /// Makes `fs` (not owned; nullptr for the real one) the calling thread's; returns the previous.
    static FileSystem* SetFs(FileSystem* fs);

    /// Durably replaces `file` by `contents`. Returns false and sets `error` to the
    /// reason when any step failed; `file` is then untouched and no temporary is left.
    /// The temporary is created exclusively (a planted file or link of its name makes
    /// the write fail, never redirects it) with `mode` (less what the umask removes):
    /// 0600 for the game's own saves, 0644 for files the player asked for.
    static bool Write(const std::filesystem::path& file, std::string_view contents,
                      std::string& error, unsigned mode = 0600);

    /// Removes temporaries of `file` whose writing process no longer exists.
    static void RemoveStaleTemps(const std::filesystem::path& file);

    /// Fsyncs the folder `dir` so that entries just created or renamed in it persist.
    static bool SyncDir(const std::filesystem::path& dir, std::string& error);
};

}  // namespace tp
