#pragma once
// Whole-file replacement that survives a crash at any instant: the new contents go to
// a temporary file in the same folder, which is fsynced, renamed over the target, and
// the folder is fsynced so that the rename itself is on disk.
//
// Temporary files are named `<file name>.tmp-<pid>-<n>`, so two writers never share
// one, and the ones left by a process that died mid-write can be told apart and removed.
#include <filesystem>
#include <string>
#include <string_view>

namespace tp {

class AtomicFile {
public:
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
