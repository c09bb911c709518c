#include "platform/settings/SettingsStore.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/FileText.h"
#include "platform/runtime/Log.h"
#include "platform/settings/AtomicFile.h"
#include "platform/settings/DurableWrites.h"

namespace tp {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Not owned. Null makes Current fall back to the thread's memory store.
thread_local SettingsStore* t_current = nullptr;

constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// Keys and strings are written as JSON text, which must be valid UTF-8.
bool IsJsonText(std::string_view s) {
    // The serializer does the checking: dump throws type_error on invalid UTF-8, such as a lone
    // 0xFF byte.
    try {
        (void)json(std::string(s)).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

// The shortest decimal that reads back as the same float, so that a tester reads
// 0.1 in the file rather than 0.10000000149011612.
double FloatToJson(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    // The decimal is read back as a double and must narrow to the same float; if any step fails,
    // the plainly widened value is returned, which is exact but longer.
    double d = 0;
    if (ec != std::errc() || std::from_chars(buf, end, d).ec != std::errc() || float(d) != f)
        return double(f);
    return d;
}

// Converts one entry of a section; returns the reason when it does not fit.
std::string ConvertEntry(std::string_view section, const json& v, SettingsStore::Value& out) {
    if (section == kInts) {
        // The parser stores 5 as unsigned and -5 as signed, hence two branches. 2147483647 fits,
        // 2147483648 does not, and 5.0 is a floating-point number and is refused by both.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::uint64_t(INT_MAX)) {
            out = int(v.get<std::uint64_t>());
            return {};
        }
        if (v.is_number_integer() && !v.is_number_unsigned()) {
            std::int64_t n = v.get<std::int64_t>();
            if (n >= INT_MIN && n <= INT_MAX) {
                out = int(n);
                return {};
            }
        }
        return "not a 32-bit integer";
    }
    if (section == kFloats) {
        // Whole numbers are accepted here too, so a hand-edited 1 loads as 1.0.
        if (!v.is_number()) return "not a number";
        // Rounding decides, not FLT_MAX itself: FLT_MAX is written as a decimal just above it.
        const float f = float(v.get<double>());
        // A double such as 1e39 becomes infinity when narrowed and is refused.
        if (!std::isfinite(f)) return "out of the float range";
        out = f;
        return {};
    }
    if (!v.is_string()) return "not a string";
    out = v.get<std::string>();
    return {};
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const fs::path& dataDir) { Open(dataDir); }

// Keeps Current from returning a destroyed store. Only the destroying thread's pointer is cleared,
// so a store must not be current on another thread when it dies.
SettingsStore::~SettingsStore() {
    if (t_current == this) t_current = nullptr;
}

// Tries XDG_DATA_HOME, then HOME, then the user database. An empty result makes Open report that
// there is no data directory.
fs::path SettingsStore::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tidepush";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local/share/tidepush";
    passwd pw{};
    passwd* found = nullptr;
    char buf[4096];
    // getpwuid_r also returns 0 when the user has no entry, so `found` must be tested as well. The
    // name it points to lies in `buf`, and the returned path copies it.
    if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return fs::path(found->pw_dir) / ".local/share/tidepush";
    return {};
}

bool SettingsStore::CreateDataDir(const fs::path& dataDir, std::string* why) {
    // Folders made here must themselves reach the disk, or a crash could lose the
    // freshly written file together with its folder.
    std::vector<fs::path> made;
    std::error_code ec;
    for (fs::path p = dataDir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        made.push_back(p);
        if (p == p.parent_path()) break;
    }
    // Private to the player whatever the umask: the folders made here are 0700.
    for (auto it = made.rbegin(); it != made.rend() && !ec; ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) ec = std::error_code(errno, std::generic_category());
    if (ec || !fs::is_directory(dataDir)) {
        if (why) *why = ec ? ec.message() : std::string("not a directory");
        return false;
    }
    std::string ignored;
    for (const fs::path& p : made)
        AtomicFile::SyncDir(p.has_parent_path() ? p.parent_path() : fs::path("."), ignored);
    return true;
}

bool SettingsStore::Open(const fs::path& dataDir) {
    values_.clear();
    dir_.clear();
    file_.clear();
    target_.clear();
    dirty_ = false;
    if (dataDir.empty()) {
        Log::Problem("settings: no data directory (give --data-dir, or set XDG_DATA_HOME or HOME)");
        return false;
    }
    if (std::string why; !CreateDataDir(dataDir, &why)) {
        Log::Problem("settings: cannot create data directory " + Quoted(dataDir) + " (" + why + ")");
        return false;
    }

    dir_ = dataDir;
    file_ = dataDir / kFileName;
    target_ = file_;
    Load();
    return true;
}

void SettingsStore::Load() {
    AtomicFile::RemoveStaleTemps(file_);

    // Through a link to a regular file, that file is the save: it is what a bad file
    // moves aside (beside itself), and the link stays to receive the fresh saves.
    // Moving the link instead would leave the bad bytes where the next save goes.
    fs::path linked;
    if (std::error_code ec; fs::is_symlink(file_, ec))
        if (fs::path real = fs::canonical(file_, ec); !ec && fs::is_regular_file(real, ec)) linked = real;

    auto moveAside = [&](const std::string& problem) {
        const fs::path bad = linked.empty() ? file_ : linked;
        const fs::path aside = AsideName(bad);
        std::error_code ec;
        fs::rename(bad, aside, ec);
        if (ec) {
            Log::Problem("settings file " + Quoted(file_) + " " + problem + "; could not move it aside (" +
                       ec.message() + "); starting from defaults");
            return;
        }
        std::string ignored;
        AtomicFile::SyncDir(bad.parent_path(), ignored);
        DurableWrites::Written(aside);
        if (!linked.empty()) target_ = linked;
        Log::Problem("settings file " + Quoted(file_) + " " + problem + "; moved " +
                   (linked.empty() ? "it" : "the file it links to") + " to " + Quoted(aside) +
                   " and started from defaults");
    };

    std::string text;
    std::string why;
    const FileText::Status status = FileText::Read(file_, kMaxFileBytes, text, &why);
    // A link to something that is no file of ours (a device, a kernel file) is itself
    // what goes aside.
    if (status == FileText::Status::NotRegular) linked.clear();
    switch (status) {
        case FileText::Status::Ok:
            if (!linked.empty()) {
                target_ = linked;
                AtomicFile::RemoveStaleTemps(target_);
            }
            break;
        case FileText::Status::Missing: return;
        case FileText::Status::Unreadable: moveAside("cannot be read (" + why + ")"); return;
        default: moveAside("is not a settings file (" + why + ")"); return;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Parse errors and numbers beyond the double range (1e400) alike.
        std::string what = e.what();
        if (auto cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos)
            what.erase(0, cut + 2);
        // The parser quotes what it last read, which may be the very bytes that are broken.
        for (char& ch : what)
            if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F) ch = '?';
        // ...and what it last read may be a whole 100,000-byte value.
        if (constexpr size_t kShown = 160; what.size() > kShown) what = what.substr(0, kShown) + "...";
        moveAside("is corrupt (" + what + ")");
        return;
    }
    if (!doc.is_object()) {
        moveAside("is corrupt (the top level is not a JSON object)");
        return;
    }

    std::vector<std::string> skipped;
    for (const char* section : {kInts, kFloats, kStrings}) {
        auto body = doc.find(section);
        if (body == doc.end()) continue;
        if (!body->is_object()) {
            skipped.push_back("section \"" + std::string(section) + "\" (not an object)");
            continue;
        }
        for (auto& [key, v] : body->items()) {
            const std::string where = "\"" + std::string(section) + "\"." + json(key).dump();
            Value value;
            if (std::string why = ConvertEntry(section, v, value); !why.empty()) {
                skipped.push_back(where + " (" + why + ")");
            } else if (values_.count(key)) {
                skipped.push_back(where + " (the key is already in an earlier section)");
            } else {
                values_.emplace(key, std::move(value));
            }
        }
    }
    for (auto& [section, body] : doc.items())
        if (section != kInts && section != kFloats && section != kStrings)
            skipped.push_back("section " + json(section).dump() + " (unknown)");
    if (skipped.empty()) return;

    // Keep the file as read before the next write drops what could not be used.
    const fs::path aside = AsideName(file_);
    std::error_code ec;
    fs::copy_file(file_, aside, ec);
    const std::string kept = ec ? "; could not keep a copy (" + ec.message() + ")"
                                : "; the file as read is kept as " + Quoted(aside);
    for (const std::string& s : skipped)
        Log::Problem("settings file " + Quoted(file_) + ": skipped " + s + kept);
    if (!ec) Write();
}

fs::path SettingsStore::AsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::error_code ec;
    if (!fs::exists(base, ec)) return base;
    for (int n = 2;; ++n)
        if (std::string name = base + "-" + std::to_string(n); !fs::exists(name, ec)) return name;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    // The types are not converted: a key holding the float 1.0 gives `def` here, just as an int
    // does in GetFloat.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

float SettingsStore::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool SettingsStore::SetInt(std::string_view key, int value) { return Put(key, value); }

bool SettingsStore::SetFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity; the library would write null, which ConvertEntry refuses at the
    // next load.
    if (!std::isfinite(value)) {
        Log::Problem("settings: cannot store " + std::to_string(value) + " under " +
                   (IsJsonText(key) ? json(std::string(key)).dump() : "a key") +
                   " (only finite floats can be saved)");
        return false;
    }
    return Put(key, value);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    // Checked before the map changes, because a bad string kept there would make the dump in Write
    // throw on later saves too.
    if (!IsJsonText(value)) {
        Log::Problem("settings: cannot store a string that is not valid UTF-8 under " +
                   (IsJsonText(key) ? json(std::string(key)).dump() : "a key"));
        return false;
    }
    return Put(key, std::string(value));
}

// Changes the map first and then writes, so false from the write still leaves the new value
// readable. A key that fails the check changes nothing.
bool SettingsStore::Put(std::string_view key, Value value) {
    if (!IsJsonText(key)) {
        Log::Problem("settings: cannot store under a key that is not valid UTF-8");
        return false;
    }
    auto it = values_.find(key);
    if (it != values_.end()) {
        // An unchanged value costs no disk write, unless an earlier write failed, when this call
        // serves as a retry. The comparison includes the type, so int 1 replacing float 1.0 is a
        // change.
        if (it->second == value && !dirty_) return true;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    return Write();
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Nothing to remove, so the file is touched only to retry an earlier failed write.
    if (it == values_.end()) return !dirty_ || Write();
    values_.erase(it);
    return Write();
}

bool SettingsStore::DeleteAll() {
    values_.clear();
    return Write();
}

bool SettingsStore::Save() { return Write(); }

bool SettingsStore::Write() {
    if (!IsPersistent()) return true;
    if (batches_ > 0) {
        batchPending_ = true;
        return true;
    }
    std::string error;
    if (!AtomicFile::Write(target_, ToJson().dump(2) + "\n", error)) {
        // Once per spell of failures: a game that saves on every change would
        // otherwise print a line for each.
        if (!dirty_)
            Log::Problem("settings file " + Quoted(file_) + " could not be written (" + error +
                       "); progress is kept in memory only until saving works again");
        dirty_ = true;
        return false;
    }
    if (dirty_) Log::Problem("settings file " + Quoted(file_) + " is saved again");
    dirty_ = false;
    return true;
}

std::vector<SettingsStore::Entry> SettingsStore::Keys() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

nlohmann::ordered_json SettingsStore::ToJson() const {
    using ojson = nlohmann::ordered_json;
    // Created as empty objects so that the file has all three sections even when nothing is stored
    // in them.
    ojson ints = ojson::object(), floats = ojson::object(), strings = ojson::object();
    // values_ is already in key order and its keys are unique, so each member is
    // appended to the section's list: ordered_json's own insertion searches the whole
    // object first, which made writing n keys cost n squared.
    using Members = ojson::object_t::Container;
    // These references point into the three objects above, so the lists must be filled before the
    // objects are moved into `doc`.
    Members& i = ints.get_ref<ojson::object_t&>();
    Members& f = floats.get_ref<ojson::object_t&>();
    Members& t = strings.get_ref<ojson::object_t&>();
    for (auto& [key, value] : values_) {
        // The last branch takes whatever is neither int nor float to be a string. A further type
        // in Value would need its own branch here and in ConvertEntry.
        if (auto* n = std::get_if<int>(&value)) i.emplace_back(key, *n);
        else if (auto* x = std::get_if<float>(&value)) f.emplace_back(key, FloatToJson(*x));
        else t.emplace_back(key, std::get<std::string>(value));
    }
    ojson doc = ojson::object();
    doc[kInts] = std::move(ints);
    doc[kFloats] = std::move(floats);
    doc[kStrings] = std::move(strings);
    return doc;
}

SettingsStore& SettingsStore::Current() {
    // Each thread has its own fallback, which is never opened on a folder here. Its values are not
    // carried over to a store installed later with SetCurrent.
    thread_local SettingsStore memory;
    return t_current ? *t_current : memory;
}

// Returns the previous pointer so that a caller can put it back afterwards; null selects the
// memory store again. The caller keeps ownership.
SettingsStore* SettingsStore::SetCurrent(SettingsStore* store) { return std::exchange(t_current, store); }

}  // namespace tp
