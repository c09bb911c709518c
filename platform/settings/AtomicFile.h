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
    static bool Write(const std::filesystem::path& file, std::string_view contents,
                      std::string& error);

    /// Removes temporaries of `file` whose writing process no longer exists.
    static void RemoveStaleTemps(const std::filesystem::path& file);

    /// Fsyncs the folder `dir` so that entries just created or renamed in it persist.
    static bool SyncDir(const std::filesystem::path& dir, std::string& error);
};

}  // namespace tp
