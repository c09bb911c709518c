/*
 * Loads one JSON file into a document and hands its values out through typed readers that check
 * presence, kind and range before writing to the caller's variable. The constructor reads and
 * parses the file; each typed reader then finds its key through Member, and whatever does not fit
 * ends in Fail, which words the problem with the file and the dotted path to the value. The first
 * problem recorded is the one kept. Parsing tries a small fast reader first and hands the whole
 * text to nlohmann's parser when that one declines.
 */
#include "content/JsonFields.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/FileText.h"

namespace tp {

namespace {

// Half the quoting limit: up to 80 bytes are shown whole, longer ones are cut to their first 40.
constexpr std::size_t kShownBytes = 40;

// The first `n` bytes of `s`, not ending inside a UTF-8 sequence, control bytes as '?'.
std::string Cut(std::string_view s, std::size_t n) {
    // Steps back while the first dropped byte is a continuation byte (10xxxxxx), so a split
    // character goes entirely: for bytes 61 C3 A9 and n = 2, s[2] is A9, n becomes 1, and only "a"
    // stays.
    if (s.size() > n) {
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
        s = s.substr(0, n);
    }
    std::string out(s);
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise compare as
    // negative and turn into '?'.
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return out;
}

std::string NumberText(double d) { return JsonFields::Number(d); }

// A quick reader for the plain JSON the content is written in: ASCII texts without
// escapes, numbers, true/false/null, objects and lists. It builds the same document
// nlohmann's parser builds (a number without '-', fraction or exponent is unsigned,
// with '-' signed, else a double; a repeated key keeps its last value) and gives up
// on anything else, and on any fault, so that the full parser reads those files and
// words their problems. The level tables parse about five times faster this way.
class PlainReader {
public:
    // Holds bare pointers into `text`, which must outlive the reader.
    explicit PlainReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    // Only whitespace may follow the value, so "{} x" is refused. After a false return `out` may
    // be half built; Parse overwrites it.
    bool Document(nlohmann::json& out) {
        if (!Value(out, 0)) return false;
        Space();
        return p_ == end_;
    }

private:
    // Bounds the recursion of Value. The top value has depth 0, so anything nested deeper than 64
    // goes to the full parser.
    static constexpr int kMaxDepth = 64;

    void Space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Eat(char c) {
        Space();
        if (p_ < end_ && *p_ == c) return ++p_, true;
        return false;
    }
    // Does not look at what follows the word: "truex" matches here, and the leftover x fails at
    // the next Eat or at the end check in Document.
    bool Word(std::string_view w) {
        if (std::size_t(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }
    // Yields a view into the input without copying, which works because a text with a backslash is
    // refused. Skips no space itself, so callers do that first.
    bool Text(std::string_view& out) {
        if (p_ >= end_ || *p_ != '"') return false;
        const char* begin = ++p_;
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = std::string_view(begin, std::size_t(p_ - begin));
                ++p_;
                return true;
            }
            if (c < 0x20 || c >= 0x7F || c == '\\') return false;
            ++p_;
        }
        return false;
    }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }
    // Walks the JSON number grammar by hand before converting, since from_chars alone would also
    // take forms JSON forbids, such as "inf" or "1.".
    bool Number(nlohmann::json& out) {
        const char* begin = p_;
        const bool negative = p_ < end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ >= end_ || !Digit(*p_)) return false;
        // A leading zero ends the whole part: "01" reads as 0 and the leftover 1 makes the caller
        // fail.
        if (*p_ == '0') ++p_;
        else while (p_ < end_ && Digit(*p_)) ++p_;
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            if (++p_ >= end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            if (++p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ >= end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (whole && negative) {
            long long v;
            // A whole number beyond 64 bits fails here and below, and the full parser then reads
            // it as a double.
            auto [at, ec] = std::from_chars(begin, p_, v);
            if (ec != std::errc() || at != p_) return false;
            out = nlohmann::json(static_cast<nlohmann::json::number_integer_t>(v));
        } else if (whole) {
            unsigned long long v;
            auto [at, ec] = std::from_chars(begin, p_, v);
            if (ec != std::errc() || at != p_) return false;
            out = nlohmann::json(static_cast<nlohmann::json::number_unsigned_t>(v));
        } else {
            double v;
            auto [at, ec] = std::from_chars(begin, p_, v);
            // 1e400 gives a range error here, so the full parser gets to report it.
            if (ec != std::errc() || at != p_ || !std::isfinite(v)) return false;
            out = nlohmann::json(static_cast<nlohmann::json::number_float_t>(v));
        }
        return true;
    }
    bool Value(nlohmann::json& out, int depth) {
        Space();
        if (p_ >= end_ || depth > kMaxDepth) return false;
        switch (*p_) {
            case '{': {
                ++p_;
                out = nlohmann::json::object();
                auto& members = out.get_ref<nlohmann::json::object_t&>();
                // The empty object is settled before the loop, which demands a key each time
                // round; a trailing comma as in {"a":1,} therefore fails.
                if (Eat('}')) return true;
                do {
                    std::string_view key;
                    Space();
                    if (!Text(key) || !Eat(':')) return false;
                    nlohmann::json value;
                    if (!Value(value, depth + 1)) return false;
                    members.insert_or_assign(std::string(key), std::move(value));
                } while (Eat(','));
                return Eat('}');
            }
            case '[': {
                ++p_;
                out = nlohmann::json::array();
                auto& items = out.get_ref<nlohmann::json::array_t&>();
                if (Eat(']')) return true;
                do {
                    // The element is added as null and filled in place, sparing a move. The nested
                    // call touches only that element, so the reference from back() holds until it
                    // returns.
                    items.emplace_back();
                    if (!Value(items.back(), depth + 1)) return false;
                } while (Eat(','));
                return Eat(']');
            }
            case '"': {
                std::string_view text;
                if (!Text(text)) return false;
                out = std::string(text);
                return true;
            }
            // The comma makes the result true whatever is assigned; `out` changes only if the word
            // matched.
            case 't': return Word("true") && (out = true, true);
            case 'f': return Word("false") && (out = false, true);
            case 'n': return Word("null") && (out = nullptr, true);
            default: return Number(out);
        }
    }

    const char* p_;
    const char* end_;
};

}  // namespace

// Whole values below 1e15 print without point or exponent (12.0 gives "12"), and that bound also
// keeps the cast in range. Others, infinities and NaN included, take the shortest form that reads
// back to the same double.
std::string JsonFields::Number(double d) {
    if (d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(d);
}

// A 100-byte text shows its first 40 bytes, then "..." and "(100 bytes)".
std::string JsonFields::Shown(std::string_view text) {
    if (text.size() <= 2 * kShownBytes) return "\"" + Cut(text, text.size()) + "\"";
    return "\"" + Cut(text, kShownBytes) + "...\" (" + std::to_string(text.size()) + " bytes)";
}

std::string JsonFields::ShownKey(std::string_view key) {
    if (key.size() <= 2 * kShownBytes) return Cut(key, key.size());
    return Cut(key, kShownBytes) + "... (a key of " + std::to_string(key.size()) + " bytes)";
}

// Returns an empty string on success, else the problem without the file name. On failure `out` is
// reset to null, so no partial document is left.
std::string JsonFields::Parse(const std::string& text, nlohmann::json& out) {
    if (PlainReader(text).Document(out)) return {};
    try {
        out = nlohmann::json::parse(text);
        return {};
    } catch (const nlohmann::json::parse_error& e) {
        out = nullptr;
        return "malformed JSON at byte " + std::to_string(e.byte);
    } catch (const nlohmann::json::exception&) {
        // The one other thing the parser throws: a number beyond the double range.
        out = nullptr;
        return "a number is too large";
    }
}

// Failures are written straight to error_ because there is no path inside the document to name
// yet.
JsonFields::JsonFields(std::filesystem::path file) : file_(std::move(file)) {
    std::string text, why;
    if (FileText::Read(file_, kMaxFileBytes, text, &why) != FileText::Status::Ok) {
        error_ = file_.string() + ": cannot be read (" + why + ")";
        return;
    }
    if (std::string problem = Parse(text, root_); !problem.empty()) error_ = file_.string() + ": " + problem;
}

// Shortens just the new key, as `path` was already built this way: "lanes" and "width" give
// "lanes.width".
std::string JsonFields::Join(const std::string& path, const std::string& key) {
    return path.empty() ? ShownKey(key) : path + "." + ShownKey(key);
}

// Keeps the earliest problem and drops later ones. Returns false so that a reader can report and
// leave in one statement.
bool JsonFields::Fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = file_.string() + ": " + (path.empty() ? std::string("(top)") : path) + ": " + problem;
    return false;
}

bool JsonFields::Object(const nlohmann::json& obj, const std::string& path) {
    if (!ok()) return false;
    if (!obj.is_object()) return Fail(path, "expected an object");
    return true;
}

// The pointer leads into the document that holds `obj` and lasts only while that is unchanged.
// Null means the problem is already recorded, so callers just return.
const nlohmann::json* JsonFields::Member(const nlohmann::json& obj, const std::string& path, const std::string& key) {
    if (!ok()) return nullptr;
    if (!obj.is_object()) {
        Fail(path, "expected an object");
        return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(Join(path, key), "missing");
        return nullptr;
    }
    return &*it;
}

// Both bounds are inclusive, and 1.0 is refused because it is stored as a double. The bounds must
// lie within int, since the value is narrowed after the check.
bool JsonFields::Int(const nlohmann::json& obj, const std::string& path, const std::string& key, int& out,
                     long long lo, long long hi) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_number_integer()) return Fail(Join(path, key), "expected an integer");
    // An unsigned value above the signed range (18446744073709551615) must not read as -1.
    bool inRange;
    if (v->is_number_unsigned()) {
        const auto u = v->get<unsigned long long>();
        // A negative `hi` is ruled out before its cast, which would make it huge; a `lo` of zero
        // or less holds for every unsigned value and is not cast.
        inRange = hi >= 0 && u <= static_cast<unsigned long long>(hi) && (lo <= 0 || u >= static_cast<unsigned long long>(lo));
    } else {
        inRange = v->get<long long>() >= lo && v->get<long long>() <= hi;
    }
    if (!inRange) return Fail(Join(path, key), "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = int(v->get<long long>());
    return true;
}

// `above` makes the lower bound exclusive: with lo = 0, a 0 is refused as not positive, while
// without it 0 passes. `hi` is inclusive either way.
bool JsonFields::Float(const nlohmann::json& obj, const std::string& path, const std::string& key, float& out,
                       double lo, double hi, bool above) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_number()) return Fail(Join(path, key), "expected a number");
    const double d = v->get<double>();
    // Phrased as "not inside" so that a NaN, which fails every comparison, is refused too.
    if (!(above ? d > lo : d >= lo) || !(d <= hi)) {
        if (above && lo == 0) return Fail(Join(path, key), "must be positive and at most " + NumberText(hi));
        if (above) return Fail(Join(path, key), "must be more than " + NumberText(lo) + " and at most " + NumberText(hi));
        return Fail(Join(path, key), "must be from " + NumberText(lo) + " to " + NumberText(hi));
    }
    out = float(d);
    return true;
}

bool JsonFields::Bool(const nlohmann::json& obj, const std::string& path, const std::string& key, bool& out) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(Join(path, key), "expected true or false");
    out = v->get<bool>();
    return true;
}

bool JsonFields::String(const nlohmann::json& obj, const std::string& path, const std::string& key,
                        std::string& out) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_string()) return Fail(Join(path, key), "expected a text");
    out = v->get<std::string>();
    return true;
}

bool JsonFields::Vector3(const nlohmann::json& obj, const std::string& path, const std::string& key, Vec3& out,
                         double bound) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_array() || v->size() != 3) return Fail(Join(path, key), "expected [x, y, z]");
    // Collected here first, so a bad third coordinate leaves `out` untouched.
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
        const auto& e = (*v)[i];
        if (!e.is_number()) return Fail(Join(path, key), "expected [x, y, z]");
        const double d = e.get<double>();
        if (!(std::fabs(d) <= bound))
            return Fail(Join(path, key), "coordinates must be from " + NumberText(-bound) + " to " + NumberText(bound));
        c[i] = float(d);
    }
    out = {c[0], c[1], c[2]};
    return true;
}

bool JsonFields::Colour(const nlohmann::json& obj, const std::string& path, const std::string& key, Color& out) {
    std::string text;
    // String has already recorded a missing key or wrong type.
    if (!String(obj, path, key, text)) return false;
    // Seven characters are '#' and six digits, nine add two for alpha. The length test comes
    // first, so text[0] is never read from an empty text.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) return Fail(Join(path, key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = Color::Hex(text.c_str());
    return true;
}

// Checks only that the value is a list: an empty one passes, and the elements are left to the
// caller.
const nlohmann::json* JsonFields::Array(const nlohmann::json& obj, const std::string& path, const std::string& key) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(Join(path, key), "expected a list");
        return nullptr;
    }
    return v;
}

}  // namespace tp
