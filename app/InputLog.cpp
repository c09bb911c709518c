/*
 * Writes a recorded run as one JSON object and reads it back. Loading streams the file through a
 * parser whose events go two ways: inside the list of frames a small state machine checks them and
 * fills the log directly, elsewhere they build JSON trees kept by member name. Those trees are
 * judged only after the parse, by Finish, which must run even after a stopped parse because it
 * hands on the first error. A failed load clears the log, so frames read before the fault do not
 * remain.
 */
#include "app/InputLog.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include <unistd.h>

#include "content/JsonFields.h"
#include "platform/runtime/FileText.h"
#include "platform/settings/AtomicFile.h"

namespace tp {
namespace {

using json = nlohmann::json;

// Reads a log as a stream of JSON events: the frames go straight into the log as
// they are read, checked one by one, and never exist as a JSON tree; the small
// fields (format, seed, flags, settings) are built as trees and checked at the end.
// The first problem stops the parse and becomes the one line.
class LogReader final : public nlohmann::json_sax<json> {
public:
    explicit LogReader(InputLog& log) : log_(log) {}

    std::string error;  // empty while all is well

    bool null() override { return Value(json(nullptr)); }
    bool boolean(bool b) override { return Value(json(b)); }
    // The parser sends whole numbers with a minus sign here. A kind outside 0 to 4 becomes -1,
    // which FrameNumber refuses for a kind and ignores for a time, position or value.
    bool number_integer(number_integer_t n) override {
        if (InFrames()) return FrameNumber(double(n), true, n >= 0 && n <= 4 ? int(n) : -1);
        return Value(json(n));
    }
    // The range is tested before the cast, so 4294967296 becomes -1 and does not wrap round to
    // kind 0.
    bool number_unsigned(number_unsigned_t n) override {
        if (InFrames()) return FrameNumber(double(n), true, n <= 4 ? int(n) : -1);
        return Value(json(n));
    }
    bool number_float(number_float_t d, const string_t&) override {
        if (InFrames()) return FrameNumber(d, false, -1);
        return Value(json(d));
    }
    bool string(string_t& s) override { return Value(json(std::move(s))); }
    bool binary(binary_t&) override { return Fail("holds binary data"); }

    bool start_object(std::size_t) override {
        if (depth_ == 0) return ++depth_, true;
        if (InFrames()) return FrameFault("expected a list");
        return Open(json::object());
    }
    bool key(string_t& k) override {
        if (depth_ == 1 && stack_.empty()) {
            field_ = k;
            if (field_ == "frames") {
                // A second list would append to the frames of the first. Other members may repeat,
                // and the later value replaces the earlier.
                if (sawFrames_) return Fail("has \"frames\" twice");
                sawFrames_ = true;
                frameLevel_ = 0;
            }
            return true;
        }
        // One name is enough for all nesting levels: a value follows its key at once, and after an
        // inner object closes the parent sends a new key.
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        if (stack_.empty()) return --depth_, true;  // the top object
        return Close();
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return Fail("is not an input log (not a JSON object)");
        if (!InFrames()) return Open(json::array());
        // Levels go up by one per opening bracket: in [[0.016, [[0, 5, 6]]]] the four brackets
        // lead to levels 1, 2, 3 and 4, and end_array steps back down.
        switch (frameLevel_) {
            case 0: frameLevel_ = 1; return true;  // the list of frames
            case 1:
                if (log_.frames.size() >= InputLog::kMaxFrames)
                    return Fail("has more than " + std::to_string(InputLog::kMaxFrames) + " frames");
                log_.frames.emplace_back();
                item_ = 0;
                frameLevel_ = 2;
                return true;
            case 2:
                // item_ is 1 just after the frame time, so a list before the time or a second list
                // is refused.
                if (item_ != 1) return FrameFault("expected [dt] or [dt, [[kind, x, y], ...]]");
                ++item_;
                frameLevel_ = 3;
                return true;
            case 3:
                if (log_.frames.back().events.size() + log_.frames.back().window.size() >= InputLog::kMaxEventsPerFrame)
                    return FrameFault("more than " + std::to_string(InputLog::kMaxEventsPerFrame) + " events");
                // Key and focus events get a pointer event here too, as a placeholder that
                // EndEvent removes.
                log_.frames.back().events.emplace_back();
                eventItem_ = 0;
                frameLevel_ = 4;
                return true;
            default: return FrameFault("expected an event [kind, x, y]");
        }
    }
    bool end_array() override {
        if (!InFrames()) return Close();
        switch (frameLevel_) {
            case 1: frameLevel_ = -1; return true;  // the frames are done
            case 2:
                if (item_ == 0) return FrameFault("expected [dt] or [dt, [[kind, x, y], ...]]");
                frameLevel_ = 1;
                return true;
            case 3: frameLevel_ = 2; return true;
            default:
                if (eventItem_ != 3) return FrameFault("expected an event [kind, x, y]");
                frameLevel_ = 3;
                return EndEvent();
        }
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        if (auto cut = what.find("] "); what.rfind("[json.exception", 0) == 0 && cut != std::string::npos)
            what.erase(0, cut + 2);
        // The message can quote the file's own bytes; control and non-ASCII ones become '?' so
        // that the error stays one printable line.
        for (char& ch : what)
            if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F) ch = '?';
        if (error.empty()) error = "is not JSON (" + what + ")";
        return false;
    }

    /// The checks of the small fields, once the whole text has been read.
    bool Finish() {
        if (!error.empty()) return false;
        const auto text = [&](const char* name) -> const json* {
            auto it = fields_.find(name);
            return it == fields_.end() ? nullptr : &it->second;
        };
        const json* format = text("format");
        if (!format || *format != "tidepush-input") return Fail("is not an input log (\"format\")");
        const json* version = text("version");
        // The type is tested as well because the library finds 1.0 equal to 1.
        if (!version || !version->is_number_integer() || *version != 1) return Fail("has an unknown \"version\"");
        if (const json* game = text("game")) {
            if (!game->is_string()) return Fail("has a bad \"game\" field (not a text)");
            log_.gameVersion = game->get<std::string>();
        }
        const json* seed = text("seed");
        // Negative and fractional numbers fail the type test, and so does 18446744073709551616,
        // which the parser can hold only as a floating-point number.
        if (!seed || !seed->is_number_unsigned())
            return Fail("has a bad \"seed\" (a whole number from 0 to 18446744073709551615)");
        log_.seed = seed->get<uint64_t>();
        if (const json* flags = text("flags")) {
            if (!flags->is_object()) return Fail("has a bad \"flags\" field (not an object)");
            for (auto& [k, v] : flags->items()) {
                if (!v.is_string()) return Fail("has a bad \"flags\" field (" + JsonFields::Shown(k) + " is not a text)");
                log_.flags[k] = v.get<std::string>();
            }
        }
        log_.settings = json::object();  // no settings recorded: the run began from none
        if (const json* settings = text("settings")) {
            if (std::string why = CheckSettings(*settings); !why.empty()) return Fail("has a bad \"settings\" field (" + why + ")");
            log_.settings = *settings;
        }
        // frameLevel_ is -1 both before and after the list, so sawFrames_ is needed to tell a
        // finished list from an absent one.
        if (!sawFrames_ || frameLevel_ != -1) return Fail("has no \"frames\" list");
        return true;
    }

private:
    // Turns true at the "frames" key and false when its list closes; the callbacks use it to
    // choose between the state machine and the trees.
    bool InFrames() const { return depth_ == 1 && stack_.empty() && field_ == "frames" && frameLevel_ >= 0; }

    bool Fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }
    bool FrameFault(const std::string& why) {
        if (frameLevel_ == 0) return Fail("has a bad \"frames\" field (not a list)");
        // The frame being read is already in the list, so its index is the size less one: a fault
        // in the third frame names 2.
        return Fail("has a bad frame: \"frames\"[" + std::to_string(log_.frames.empty() ? 0 : log_.frames.size() - 1) +
                    "]: " + why);
    }

    // A number inside "frames": a frame time, or a part of an event.
    bool FrameNumber(double d, bool whole, int kind) {
        if (frameLevel_ == 2) {
            if (item_ != 0) return FrameFault("expected [dt] or [dt, [[kind, x, y], ...]]");
            if (!(d >= 0 && d < 10)) return FrameFault("bad frame time (0 to 10 seconds)");
            log_.frames.back().dt = d;
            item_ = 1;
            return true;
        }
        if (frameLevel_ != 4) return FrameFault("expected a list");
        PointerEvent& e = log_.frames.back().events.back();
        // The count has already moved on inside the cases, which is why 2 below means x. For [0,
        // 12, 34] the 0 sets the kind, 12 arrives as part 1 and goes to x, 34 as part 2 goes to y,
        // and a fourth number hits the default.
        switch (eventItem_++) {
            case 0:
                if (!whole || kind < 0)
                    return FrameFault("bad event kind (0 down, 1 move, 2 up, 3 key, 4 focus)");
                kind_ = kind;
                if (kind <= 2) e.kind = PointerEvent::Kind(kind);
                return true;
            case 1:
                if (kind_ >= 3) {
                    // A key's code, or the focus: 0 lost, 1 gained.
                    if (!whole || !(d >= 0 && d <= (kind_ == 4 ? 1 : 0x7FFFFFFF))) return FrameFault("bad event value");
                    value_ = int(d);
                    return true;
                }
                // A pointer's x shares the check and the store below with y. The third part of a
                // key or focus event comes there too, and is then dropped with its placeholder.
                [[fallthrough]];
            case 2:
                // Pointer positions in the logical frame; far outside it is no pointer at all.
                if (!(std::fabs(d) <= InputLog::kMaxCoordinate)) return FrameFault("bad event position");
                (eventItem_ == 2 ? e.x : e.y) = float(d);
                return true;
            default: return FrameFault("expected an event [kind, x, y]");
        }
    }

    // A key or focus event goes to the frame's window list, read before its pointer
    // events (which is where it was taken when recorded).
    bool EndEvent() {
        if (kind_ < 3) return true;
        InputLog::Frame& f = log_.frames.back();
        // The placeholder must go first, or the list would never be empty at the next test. A
        // frame with [[3, 65, 0], [0, 1, 2]] loads; with the two events swapped it is refused.
        f.events.pop_back();
        if (!f.events.empty()) return FrameFault("a key or focus event after a pointer event");
        f.window.push_back({InputLog::WindowEvent::Kind(kind_), value_});
        return true;
    }

    // Building a small field as a tree.
    bool Value(json v) {
        if (InFrames()) return FrameFault("expected a number or a list");
        if (stack_.empty()) {
            if (depth_ != 1) return Fail("is not an input log (not a JSON object)");
            fields_[field_] = std::move(v);
            return true;
        }
        json& top = *stack_.back();
        if (top.is_array()) top.push_back(std::move(v));
        else top[key_] = std::move(v);
        return true;
    }
    bool Open(json container) {
        // Counts the containers open inside one member, its own included: 64 may be open at once,
        // a 65th is refused.
        if (stack_.size() >= 64) return Fail("is nested too deeply");
        json* slot;
        if (stack_.empty()) {
            if (depth_ != 1) return Fail("is not an input log (not a JSON object)");
            slot = &(fields_[field_] = std::move(container));
        } else if (stack_.back()->is_array()) {
            stack_.back()->push_back(std::move(container));
            slot = &stack_.back()->back();
        } else {
            slot = &((*stack_.back())[key_] = std::move(container));
        }
        // The pointer holds while the container is open, because new values go into the innermost
        // one and its parents do not grow until it is closed.
        stack_.push_back(slot);
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    // The sections the settings store knows, each with values it can hold.
    static std::string CheckSettings(const json& s) {
        if (!s.is_object()) return "not an object";
        for (auto& [section, body] : s.items()) {
            if (section != "ints" && section != "floats" && section != "strings") continue;
            if (!body.is_object()) return "\"" + section + "\" is not an object";
            for (auto& [k, v] : body.items()) {
                bool fits;
                // Unsigned values are compared as unsigned, since a huge one would turn negative
                // as int64_t. 2147483647 fits, 2147483648 does not.
                if (section == "ints")
                    fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT_MAX)
                           : v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
                else if (section == "floats")
                    fits = v.is_number() && std::fabs(v.get<double>()) <= 3.4028234663852886e38;
                else
                    fits = v.is_string();
                if (!fits) return "\"" + section + "\"." + JsonFields::Shown(k) + " cannot be a setting";
            }
        }
        return "";
    }

    InputLog& log_;
    int depth_ = 0;          // 1 inside the top object
    std::string field_;      // the top object's member being read
    std::string key_;        // the member being read in a small field
    // The containers open inside a small field, outermost first, pointing into fields_; empty
    // between members and in "frames".
    std::vector<json*> stack_;
    std::map<std::string, json> fields_;
    bool sawFrames_ = false;
    int frameLevel_ = -1;    // -1 outside "frames"; 0 before its list, 1 in it, 2 in a frame,
                             // 3 in its event list, 4 in an event
    int item_ = 0;           // parts of the frame read
    int eventItem_ = 0;      // parts of the event read
    int kind_ = 0;           // the event's kind
    int value_ = 0;          // a key or focus event's value
};

}  // namespace

bool InputLog::Save(const std::filesystem::path& file, std::string* error) const {
    if (frames.size() > kMaxFrames) {
        if (error) *error = "cannot write " + file.string() + ": the run is longer than the " +
                            std::to_string(kMaxFrames) + " frames an input log holds";
        return false;
    }
    nlohmann::ordered_json j;
    j["format"] = "tidepush-input";
    j["version"] = 1;
    j["game"] = gameVersion;
    j["seed"] = seed;
    j["flags"] = flags;
    // A log that never had settings holds null here, which Load would refuse, so it is written as
    // {}.
    j["settings"] = settings.is_object() ? settings : nlohmann::json::object();
    // ordered_json keeps its members in a vector, so adding another member to `j` after this line
    // could leave `fr` dangling.
    auto& fr = j["frames"] = nlohmann::ordered_json::array();
    for (const Frame& f : frames) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array({f.dt});
        if (!f.events.empty() || !f.window.empty()) {
            auto evs = nlohmann::ordered_json::array();
            // First, since the reader refuses them after a pointer event; the 0 fills the third
            // place, as it wants three parts.
            for (const WindowEvent& w : f.window) evs.push_back({int(w.kind), w.value, 0});
            for (const PointerEvent& e : f.events) evs.push_back({int(e.kind), e.x, e.y});
            row.push_back(std::move(evs));
        }
        fr.push_back(std::move(row));
    }
    std::string why;
    if (AtomicFile::Write(file, j.dump() + "\n", why, 0644)) return true;
    if (error) *error = "cannot write " + file.string() + " (" + why + ")";
    return false;
}

bool InputLog::Load(const std::filesystem::path& file, std::string* error) {
    *this = InputLog{};
    // The reader writes straight into this log, so a fault may leave frames behind; they are wiped
    // along with anything else set.
    auto fail = [&](const std::string& why) {
        *this = InputLog{};
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    int fd = -1;
    std::string why;
    if (FileText::Open(file, kMaxFileBytes, fd, &why) != FileText::Status::Ok) return fail("cannot be read (" + why + ")");
    // On success the stream owns the descriptor and fclose closes both; on failure it is still
    // ours and must be closed by hand.
    std::FILE* in = ::fdopen(fd, "rb");
    if (!in) {
        ::close(fd);
        return fail("cannot be read");
    }
    LogReader reader(*this);
    // Syntax faults come back through parse_error; this catches what is still thrown, such as
    // running out of memory, and closes the stream first.
    try {
        json::sax_parse(in, &reader);
    } catch (const std::exception& e) {
        std::fclose(in);
        return fail(std::string("cannot be read (") + e.what() + ")");
    }
    std::fclose(in);
    if (!reader.Finish()) return fail(reader.error);
    return true;
}

}  // namespace tp
