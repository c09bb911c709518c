#include "content/TroopData.h"

#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"

namespace tp {
namespace {

using nlohmann::json;

/// Strict reads: the first problem names the field and stops everything after it.
struct Reader {
    std::string file;
    std::string error;

    bool Fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = file + ": " + path + ": " + what;
        return false;
    }
    const json* Member(const json& obj, const std::string& path, const char* key) {
        if (!obj.is_object()) return Fail(path, "expected an object"), nullptr;
        auto it = obj.find(key);
        if (it == obj.end()) return Fail(path.empty() ? key : path + "." + key, "missing"), nullptr;
        return &*it;
    }
    static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    bool Number(const json& obj, const std::string& path, const char* key, float& out, float min) {
        const json* v = Member(obj, path, key);
        if (!v) return false;
        if (!v->is_number()) return Fail(Join(path, key), "expected a number");
        out = v->get<float>();
        if (!(out >= min)) return Fail(Join(path, key), "must be at least " + std::to_string(min));
        return true;
    }
    bool Int(const json& obj, const std::string& path, const char* key, int& out, int min, int max) {
        const json* v = Member(obj, path, key);
        if (!v) return false;
        if (!v->is_number_integer()) return Fail(Join(path, key), "expected an integer");
        out = v->get<int>();
        if (out < min || out > max)
            return Fail(Join(path, key), "must be from " + std::to_string(min) + " to " + std::to_string(max));
        return true;
    }
    bool Pair(const json& obj, const std::string& path, const char* key, Vec2& out) {
        const json* v = Member(obj, path, key);
        if (!v) return false;
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            return Fail(Join(path, key), "expected [x, y]");
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
        if (!(out.x > 0 && out.y > 0)) return Fail(Join(path, key), "sizes must be positive");
        return true;
    }
    bool Colour(const json& v, const std::string& path, Color& out) {
        if (!v.is_string()) return Fail(path, "expected a colour text");
        const std::string s = v.get<std::string>();
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) return Fail(path, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = Color::Hex(s.c_str());
        return true;
    }
    bool Colour(const json& obj, const std::string& path, const char* key, Color& out) {
        const json* v = Member(obj, path, key);
        return v && Colour(*v, Join(path, key), out);
    }
    bool Colours(const json& obj, const std::string& path, const char* key, std::array<Color, 3>& out) {
        const json* v = Member(obj, path, key);
        if (!v) return false;
        if (!v->is_array() || v->size() != 3) return Fail(Join(path, key), "expected three colours (Small, Medium, Large)");
        for (size_t i = 0; i < 3; ++i)
            if (!Colour((*v)[i], Join(path, key) + "[" + std::to_string(i) + "]", out[i])) return false;
        return true;
    }
};

}  // namespace

std::shared_ptr<const TroopData> TroopData::Read(const std::filesystem::path& file, std::string* error) {
    Reader r{file.string(), {}};
    auto fail = [&]() -> std::shared_ptr<const TroopData> {
        if (error) *error = r.error;
        return nullptr;
    };
    std::ifstream in(file);
    if (!in) {
        r.Fail("(file)", "cannot be read");
        return fail();
    }
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        r.Fail("(file)", "is not valid JSON");
        return fail();
    }
    auto data = std::make_shared<TroopData>();
    const json* sizes = r.Member(doc, "", "sizes");
    if (!sizes) return fail();
    if (!sizes->is_array() || sizes->size() != 3) {
        r.Fail("sizes", "expected three entries (Small, Medium, Large)");
        return fail();
    }
    for (size_t i = 0; i < 3; ++i) {
        const json& row = (*sizes)[i];
        const std::string path = "sizes[" + std::to_string(i) + "]";
        const json* type = r.Member(row, path, "troopType");
        if (!type) return fail();
        if (!type->is_string() || type->get<std::string>() != TroopTypeName(TroopType(i))) {
            r.Fail(path + ".troopType", std::string("expected \"") + TroopTypeName(TroopType(i)) + "\"");
            return fail();
        }
        Size& s = data->sizes[i];
        if (!r.Number(row, path, "speed", s.speed, 0) || !r.Number(row, path, "mass", s.mass, 0.01f) ||
            !r.Pair(row, path, "colliderSize", s.colliderSize) || !r.Number(row, path, "waterWidth", s.waterWidth, 0.01f) ||
            !r.Number(row, path, "modelScale", s.modelScale, 0.1f) || !r.Int(row, path, "stripes", s.stripes, 0, 5))
            return fail();
    }
    if (!r.Number(doc, "", "barScale", data->barScale, 0.01f)) return fail();
    const json* colours = r.Member(doc, "", "colours");
    if (!colours) return fail();
    if (!r.Colours(*colours, "colours", "local", data->local) || !r.Colours(*colours, "colours", "bot", data->bot) ||
        !r.Colour(*colours, "colours", "skin", data->skin) || !r.Colour(*colours, "colours", "stripe", data->stripe) ||
        !r.Colour(*colours, "colours", "eyes", data->eyes) || !r.Colour(*colours, "colours", "barFrame", data->barFrame) ||
        !r.Colour(*colours, "colours", "mergeRing", data->mergeRing))
        return fail();
    return data;
}

std::filesystem::path TroopData::DefaultFile() {
    return std::filesystem::path(TP_SOURCE_DIR) / "content" / "data" / "troops.json";
}

std::shared_ptr<const TroopData> TroopData::Default() {
    static std::once_flag once;
    static std::shared_ptr<const TroopData> data;
    std::call_once(once, [] {
        std::string error;
        data = Read(DefaultFile(), &error);
        if (!data) Log::Error(error);
    });
    return data;
}

}  // namespace tp
