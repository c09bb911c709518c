#pragma once
// Strict reading of authored JSON: every field is required and typed, and the first
// problem becomes one line naming the file and the field's path, for example
//     content/data/levels_normal.json: m_levelDataList[3].lane_S: expected an integer
// Readers stop at the first problem (`ok()` false) and leave their output unfinished.
// Every number is read with the range its meaning allows, so that nothing the game
// does with it (a count, a mass for the physics, a size of a list) can overflow.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/Math.h"

namespace tp {

class JsonFields {
public:
    /// The largest content file read.
    static constexpr std::size_t kMaxFileBytes = std::size_t(4) << 20;
    static constexpr long long kIntMin = -2147483647LL - 1, kIntMax = 2147483647LL;
    static constexpr double kFloatMax = 3.4028234663852886e38;
    /// No authored position lies further out than this, in world units or UI pixels.
    static constexpr double kCoordinateMax = 100000;

    /// Reads and parses `file`; a missing or malformed file is the first problem.
    explicit JsonFields(std::filesystem::path file);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    /// The parsed document (null when the file could not be read).
    const nlohmann::json& root() const { return root_; }

    /// Records a problem at `path` unless one is recorded already; returns false.
    bool Fail(const std::string& path, const std::string& problem);

    /// The member `key` of the object `obj` at `path`; a problem when it is missing.
    const nlohmann::json* Member(const nlohmann::json& obj, const std::string& path, const std::string& key);
    /// A whole number from `lo` to `hi` (a fraction, or one beyond the range, is a problem).
    bool Int(const nlohmann::json& obj, const std::string& path, const std::string& key, int& out,
             long long lo = kIntMin, long long hi = kIntMax);
    /// A number from `lo` to `hi`; with `above`, strictly greater than `lo`.
    bool Float(const nlohmann::json& obj, const std::string& path, const std::string& key, float& out,
               double lo = -kFloatMax, double hi = kFloatMax, bool above = false);
    /// A number greater than 0 and at most `hi` (masses, speeds, sizes, steps).
    bool Positive(const nlohmann::json& obj, const std::string& path, const std::string& key, float& out,
                  double hi) {
        return Float(obj, path, key, out, 0, hi, true);
    }
    bool Bool(const nlohmann::json& obj, const std::string& path, const std::string& key, bool& out);
    bool String(const nlohmann::json& obj, const std::string& path, const std::string& key, std::string& out);
    /// An [x, y, z] array of numbers, each within ±`bound`.
    bool Vector3(const nlohmann::json& obj, const std::string& path, const std::string& key, Vec3& out,
                 double bound = kCoordinateMax);
    /// A "#RRGGBB" or "#RRGGBBAA" text.
    bool Colour(const nlohmann::json& obj, const std::string& path, const std::string& key, Color& out);
    /// Requires `obj` at `path` to be an object (the whole document, a row, ...).
    bool Object(const nlohmann::json& obj, const std::string& path);
    /// A member that must be an array; null (and a problem) otherwise.
    const nlohmann::json* Array(const nlohmann::json& obj, const std::string& path, const std::string& key);

    /// `path.key`, or `key` at the top.
    static std::string Join(const std::string& path, const std::string& key);

    /// A text from the file as a message quotes it: in double quotes, control bytes as
    /// '?', and a long one cut after its first 40 bytes with its length given, so that a
    /// 100,000-byte value makes a line that can still be read.
    static std::string Shown(std::string_view text);
    /// A key from the file as part of a field's path: as it is, or cut as Shown cuts.
    static std::string ShownKey(std::string_view key);
    /// A bound as a message shows it: 1000, 0.5, -100000.
    static std::string Number(double d);
    /// Parses `text` into `out`; empty when it is JSON, else the problem as the loaders
    /// word it: "malformed JSON at byte N" or "a number is too large".
    static std::string Parse(const std::string& text, nlohmann::json& out);

private:
    std::filesystem::path file_;
    nlohmann::json root_;
    std::string error_;
};

}  // namespace tp
