#pragma once
// The claim of one running game on its data folder: `tidepush.lock` in it, held with
// an exclusive advisory lock for as long as the object lives. A second game on the
// same folder finds it taken; without this, the last of two writers would silently
// replace everything the other had saved. The kernel drops the lock when the holder
// dies, so a killed game never leaves its folder locked.
#include <filesystem>
#include <string>

namespace tp {

class DataDirLock {
public:
    static constexpr const char* kFileName = "tidepush.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    enum class Result { Held, Taken, Failed };
    /// Tries to take the folder `dataDir` (which must exist) without waiting. Taken:
    /// another process (or another lock in this one) holds it. Failed: the lock file
    /// could not be made (`why` says why); the folder is then unlocked, as before locks.
    Result Take(const std::filesystem::path& dataDir, std::string* why = nullptr);
    /// Lets the folder go (also done by the destructor).
    void Release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace tp
