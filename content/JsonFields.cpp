#include "content/JsonFields.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace tp {

JsonFields::JsonFields(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        error_ = file_.string() + ": cannot be read (missing file?)";
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        root_ = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        error_ = file_.string() + ": malformed JSON at byte " + std::to_string(e.byte);
        root_ = nullptr;
    }
}

std::string JsonFields::Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

bool JsonFields::Fail(const std::string& path, const std::string& problem) {
    if (error_.empty()) error_ = file_.string() + ": " + (path.empty() ? std::string("(top)") : path) + ": " + problem;
    return false;
}

bool JsonFields::Object(const nlohmann::json& obj, const std::string& path) {
    if (!ok()) return false;
    if (!obj.is_object()) return Fail(path, "expected an object");
    return true;
}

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

bool JsonFields::Int(const nlohmann::json& obj, const std::string& path, const std::string& key, int& out) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_number_integer()) return Fail(Join(path, key), "expected an integer");
    const auto wide = v->get<long long>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return Fail(Join(path, key), "integer out of range");
    out = int(wide);
    return true;
}

bool JsonFields::Float(const nlohmann::json& obj, const std::string& path, const std::string& key, float& out) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_number()) return Fail(Join(path, key), "expected a number");
    const double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return Fail(Join(path, key), "number out of range");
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

bool JsonFields::Vector3(const nlohmann::json& obj, const std::string& path, const std::string& key, Vec3& out) {
    const nlohmann::json* v = Member(obj, path, key);
    if (!v) return false;
    if (!v->is_array() || v->size() != 3) return Fail(Join(path, key), "expected [x, y, z]");
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
        const auto& e = (*v)[i];
        if (!e.is_number() || !std::isfinite(e.get<double>())) return Fail(Join(path, key), "expected [x, y, z]");
        c[i] = e.get<float>();
    }
    out = {c[0], c[1], c[2]};
    return true;
}

bool JsonFields::Colour(const nlohmann::json& obj, const std::string& path, const std::string& key, Color& out) {
    std::string text;
    if (!String(obj, path, key, text)) return false;
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) return Fail(Join(path, key), "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = Color::Hex(text.c_str());
    return true;
}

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
