#pragma once
// Strict reading of authored JSON: every field is required and typed, and the first
// problem becomes one line naming the file and the field's path, for example
//     content/data/levels_normal.json: m_levelDataList[3].lane_S: expected an integer
// Readers stop at the first problem (`ok()` false) and leave their output unfinished.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/Math.h"

namespace tp {

class JsonFields {
public:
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
    bool Int(const nlohmann::json& obj, const std::string& path, const std::string& key, int& out);
    bool Float(const nlohmann::json& obj, const std::string& path, const std::string& key, float& out);
    bool Bool(const nlohmann::json& obj, const std::string& path, const std::string& key, bool& out);
    bool String(const nlohmann::json& obj, const std::string& path, const std::string& key, std::string& out);
    /// An [x, y, z] array of numbers.
    bool Vector3(const nlohmann::json& obj, const std::string& path, const std::string& key, Vec3& out);
    /// A "#RRGGBB" or "#RRGGBBAA" text.
    bool Colour(const nlohmann::json& obj, const std::string& path, const std::string& key, Color& out);
    /// Requires `obj` at `path` to be an object (the whole document, a row, ...).
    bool Object(const nlohmann::json& obj, const std::string& path);
    /// A member that must be an array; null (and a problem) otherwise.
    const nlohmann::json* Array(const nlohmann::json& obj, const std::string& path, const std::string& key);

    /// `path.key`, or `key` at the top.
    static std::string Join(const std::string& path, const std::string& key);

private:
    std::filesystem::path file_;
    nlohmann::json root_;
    std::string error_;
};

}  // namespace tp
