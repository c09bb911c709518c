#include "content/TroopData.h"

#include "content/JsonFields.h"

namespace tp {

bool TroopData::Read(const std::filesystem::path& file, TroopData& out, std::string* error) {
    JsonFields f(file);
    auto done = [&] {
        if (!f.ok() && error) *error = f.error();
        return f.ok();
    };
    const nlohmann::json& doc = f.root();
    if (!f.Object(doc, "")) return done();
    const nlohmann::json* sizes = f.Array(doc, "", "sizes");
    if (!sizes) return done();
    if (sizes->size() != 3) {
        f.Fail("sizes", "expected three entries: Small, Medium, Large");
        return done();
    }
    for (size_t i = 0; i < 3 && f.ok(); ++i) {
        const nlohmann::json& row = (*sizes)[i];
        const std::string path = "sizes[" + std::to_string(i) + "]";
        Size& s = out.sizes[i];
        std::string type;
        if (!f.Object(row, path) || !f.String(row, path, "troopType", type)) break;
        if (type != TroopTypeName(TroopType(i))) {
            f.Fail(path + ".troopType", std::string("expected \"") + TroopTypeName(TroopType(i)) + "\"");
            break;
        }
        const nlohmann::json* box = f.Array(row, path, "colliderSize");
        if (!box) break;
        if (box->size() != 2 || !(*box)[0].is_number() || !(*box)[1].is_number()) {
            f.Fail(path + ".colliderSize", "expected [width, depth]");
            break;
        }
        s.colliderSize = {(*box)[0].get<float>(), (*box)[1].get<float>()};
        if (!f.Float(row, path, "speed", s.speed) || !f.Float(row, path, "mass", s.mass) ||
            !f.Float(row, path, "waterWidth", s.waterWidth) ||
            !f.Float(row, path, "modelScale", s.modelScale) || !f.Int(row, path, "stripes", s.stripes))
            break;
        if (s.speed < 0) f.Fail(path + ".speed", "must not be negative");
        else if (!(s.mass > 0)) f.Fail(path + ".mass", "must be positive");
        else if (!(s.colliderSize.x > 0 && s.colliderSize.y > 0)) f.Fail(path + ".colliderSize", "width and depth must be positive");
        else if (!(s.waterWidth > 0)) f.Fail(path + ".waterWidth", "must be positive");
        else if (!(s.modelScale > 0)) f.Fail(path + ".modelScale", "must be positive");
        else if (s.stripes < 0 || s.stripes > 5) f.Fail(path + ".stripes", "must be from 0 to 5");
    }
    if (!f.ok()) return done();
    if (!f.Float(doc, "", "barScale", out.barScale)) return done();
    if (!(out.barScale > 0)) {
        f.Fail("barScale", "must be positive");
        return done();
    }
    const nlohmann::json* colours = f.Member(doc, "", "colours");
    if (!colours) return done();
    f.Colour(*colours, "colours", "body", out.body) && f.Colour(*colours, "colours", "others", out.others) &&
        f.Colour(*colours, "colours", "stripe", out.stripe) &&
        f.Colour(*colours, "colours", "eyes", out.eyes) && f.Colour(*colours, "colours", "barFrame", out.barFrame) &&
        f.Colour(*colours, "colours", "mergeRing", out.mergeRing);
    return done();
}

}  // namespace tp
