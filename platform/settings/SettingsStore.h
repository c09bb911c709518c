#pragma once
// The settings store: int, float and string values under string keys, the game
// state that outlives the process.
//
// A store is either in memory only (default-constructed) or backed by one file,
// `settings.json` in a data directory, shaped
//     {"ints": {key: n}, "floats": {key: x}, "strings": {key: "text"}}
// so that testers and tools can read and prepare it. A key holds one value of one
// type; setting it with another type replaces it, and reading it as another type
// gives the caller's default.
//
// Durability. Every change is on disk when the call returns: the whole state is
// written to a fresh temporary file beside the real one, fsynced, renamed over it,
// and the folder is fsynced. A crash at any instant therefore leaves either the old
// or the new complete file, never a torn one. Temporary files left by a killed
// process are removed at the next open.
//
// A settings.json that is a symbolic link to a regular file is read through the
// link, and writes replace the link's target (its temporary goes beside the target),
// so a save kept elsewhere through a link stays there. When that target is a bad
// file, the target itself is moved aside (beside itself) and the link stays.
//
// Failed writes. When a write fails (a full disk, a read-only folder) the change is
// kept in memory and every later write tries again; one error line says when saving
// starts failing and one when it works again, and Unsaved() tells the game meanwhile.
//
// Bad files. Only a regular file of at most kMaxFileBytes is read; anything else in
// its place (a FIFO, a device, a folder, a huge file) counts as a bad file. A file
// that cannot be read or parsed (numbers beyond the double range included) is renamed aside as
// `settings.json.corrupt-<unix time>`, one error line names it, and the store starts
// from defaults. A readable file with a few wrong-typed entries keeps the rest:
// each skipped entry gets one error line, the file as read is copied aside under the
// same naming, and the cleaned state is written back.
//
// Threads. A store belongs to one thread at a time. Each scene thread reaches its
// store through `Current()`, so several matches can run side by side, each with its
// own store and data directory.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tp {

class SettingsStore {
public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    /// The name of the file inside the data directory.
    static constexpr std::string_view kFileName = "settings.json";
    /// The largest settings file read; a bigger one is put aside as a bad file.
    static constexpr std::size_t kMaxFileBytes = std::size_t(16) << 20;

    /// An empty store in memory only: nothing is read or written.
    SettingsStore();
    /// Opens the store of `dataDir` (see Open); check IsPersistent() for success.
    explicit SettingsStore(const std::filesystem::path& dataDir);
    /// Stops being the calling thread's current store if it was.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// `$XDG_DATA_HOME/tidepush` (when set and absolute), else `$HOME/.local/share/tidepush`;
    /// empty when neither variable helps and the user has no home directory.
    static std::filesystem::path DefaultDataDir();

    /// Creates `dataDir` and its missing parents, each 0700 whatever the umask (the
    /// player's data is theirs alone), and makes the new entries durable. False, with
    /// the reason in `why`, when that failed or `dataDir` is not a folder.
    static bool CreateDataDir(const std::filesystem::path& dataDir, std::string* why = nullptr);

    /// Creates `dataDir` (with its parents) and loads its settings file, replacing what
    /// the store held. A missing file is an empty store; a bad file is handled as the
    /// header describes and still counts as success. Returns false, with one error line,
    /// only when the directory cannot be made; the store is then empty and in memory only.
    bool Open(const std::filesystem::path& dataDir);

    /// The settings file, or an empty path for a memory-only store.
    const std::filesystem::path& FilePath() const { return file_; }
    /// Whether changes go to a file.
    bool IsPersistent() const { return !file_.empty(); }
    /// Whether memory holds changes that the last write could not put on disk.
    bool Unsaved() const { return dirty_; }

    /// The int under `key`, or `def` when absent or of another type.
    int GetInt(std::string_view key, int def = 0) const;
    /// The float under `key`, or `def` when absent or of another type.
    float GetFloat(std::string_view key, float def = 0.0f) const;
    /// The string under `key`, or `def` when absent or of another type.
    std::string GetString(std::string_view key, std::string_view def = "") const;

    /// Stores `value` under `key` (replacing a value of any type) and writes the file.
    /// Returns false, with one error line, when the write failed; the value is then
    /// kept in memory and goes to disk with the next successful write.
    bool SetInt(std::string_view key, int value);
    /// As SetInt. A NaN or infinite value cannot be stored: error line, false, no change.
    bool SetFloat(std::string_view key, float value);
    /// As SetInt. Key and value must be valid UTF-8, else: error line, false, no change.
    bool SetString(std::string_view key, std::string_view value);

    /// Whether `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes `key` if present and writes the file; false when the write failed.
    bool DeleteKey(std::string_view key);
    /// Removes every key and writes the file; false when the write failed.
    bool DeleteAll();
    /// Writes the whole state now (write-through makes this needed only after a failure).
    bool Save();

    /// Changes that belong together (a match's result: level, streak, coins, a reward
    /// step) go to disk in one write: while a batch is open the store's changes stay in
    /// memory, and the last batch to close writes them all at once. A process killed
    /// before that finds all of them or none.
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : store_(store) { ++store_.batches_; }
        ~Batch() {
            if (--store_.batches_ == 0 && store_.batchPending_) {
                store_.batchPending_ = false;
                store_.Write();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    /// Every key with its value, in key order.
    std::vector<Entry> Keys() const;
    /// The state in the file's shape (ints and floats as JSON numbers).
    nlohmann::ordered_json ToJson() const;

    /// The calling thread's current store: the one set by SetCurrent, else a
    /// thread-local memory-only store (so game code runs in tests without a disk).
    static SettingsStore& Current();
    /// Makes `store` (not owned; nullptr for the thread's memory store) current on the
    /// calling thread; returns the previous one (nullptr for the memory store).
    static SettingsStore* SetCurrent(SettingsStore* store);

private:
    bool Put(std::string_view key, Value value);
    bool Write();
    void Load();
    void CleanStaleTemps() const;
    /// `<file>.corrupt-<unix time>`, with a number added when that name is taken.
    static std::filesystem::path AsideName(const std::filesystem::path& file);

    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path dir_;
    std::filesystem::path file_;
    std::filesystem::path target_;  // what writes replace: file_, or the regular file it links to
    bool dirty_ = false;  // memory holds changes a failed write did not persist
    int batches_ = 0;     // batches open
    bool batchPending_ = false;  // a change waits for the last batch to close
};

}  // namespace tp
