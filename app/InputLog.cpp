#include "app/InputLog.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tp {

bool InputLog::Save(const std::filesystem::path& file, std::string* error) const {
    nlohmann::ordered_json j;
    j["format"] = "tidepush-input";
    j["version"] = 1;
    j["game"] = gameVersion;
    j["seed"] = seed;
    j["flags"] = flags;
    j["settings"] = settings.is_object() ? settings : nlohmann::json::object();
    auto& fr = j["frames"] = nlohmann::ordered_json::array();
    for (const Frame& f : frames) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array({f.dt});
        if (!f.events.empty()) {
            auto evs = nlohmann::ordered_json::array();
            for (const PointerEvent& e : f.events) evs.push_back({int(e.kind), e.x, e.y});
            row.push_back(std::move(evs));
        }
        fr.push_back(std::move(row));
    }
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump() << '\n';
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + tmp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        if (error) *error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool InputLog::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file.string() + ": " + why;
        return false;
    };
    std::ifstream in(file);
    if (!in) return fail("cannot be read");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        return fail(std::string("is not JSON (") + e.what() + ")");
    }
    try {
        if (j.value("format", "") != "tidepush-input") return fail("is not an input log (\"format\")");
        if (j.value("version", 0) != 1) return fail("has an unknown \"version\"");
        gameVersion = j.value("game", "");
        seed = j.at("seed").get<uint64_t>();
        flags.clear();
        if (j.contains("flags")) flags = j.at("flags").get<std::map<std::string, std::string>>();
        settings = j.contains("settings") ? j.at("settings") : nlohmann::json::object();
        if (!settings.is_object()) return fail("has a bad \"settings\" field");
        frames.clear();
        for (const auto& row : j.at("frames")) {
            Frame f;
            f.dt = row.at(0).get<double>();
            if (!(f.dt >= 0 && f.dt < 10)) return fail("has a bad frame time in \"frames\"");
            if (row.size() > 1)
                for (const auto& e : row.at(1)) {
                    int k = e.at(0).get<int>();
                    if (k < 0 || k > 2) return fail("has a bad event kind in \"frames\"");
                    f.events.push_back({PointerEvent::Kind(k), e.at(1).get<float>(), e.at(2).get<float>()});
                }
            frames.push_back(std::move(f));
        }
    } catch (const std::exception& e) {
        return fail(std::string("has a bad field (") + e.what() + ")");
    }
    return true;
}

}  // namespace tp
