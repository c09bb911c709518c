#pragma once
// The one place every durably kept file reports to once it is in place.
//
// On a desktop a file is durable when its write returns (fsync, rename, folder
// fsync). In a browser page the data folder is a copy in memory with IndexedDB
// behind it; the page's loop asks `TakePending()` after each frame and, when
// something was written, hands the folder to IndexedDB before the next frame runs.
// Writers call `Written` after the file is complete and renamed into place, from
// any thread.
#include <filesystem>

namespace tp {

class DurableWrites {
public:
    /// Notes that `file` now holds new durable contents.
    static void Written(const std::filesystem::path& file);
    /// Whether any file was written since the previous call; clears the mark.
    static bool TakePending();
};

}  // namespace tp
