/*
 * Reads the troop templates' numbers and colours from JSON, checking each before it is used. The
 * size rows come first, then the bar scale, then the colours, and the first failure ends the read.
 * Every way out goes through one small lambda that hands over the error and the result.
 */
#include "content/TroopData.h"

#include "content/JsonFields.h"

namespace tp {
namespace {
// A lane is 2 units wide; a troop's box is no wider than two lanes.
constexpr double kMaxColliderSide = 4;
}  // namespace

// Values go straight into `out`, so after a failure it may mix new numbers with its old ones; use
// it only when this returns true.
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
    // The exact count keeps the indexing below within the array; the message lists the expected
    // names in order.
    if (sizes->size() != size_t(kTunedSizes)) {
        std::string names;
        for (TroopType size : TunedSizes()) names += std::string(names.empty() ? "" : ", ") + TroopTypeName(size);
        f.Fail("sizes", "expected " + std::to_string(kTunedSizes) + " entries: " + names);
        return done();
    }
    for (TroopType size : TunedSizes()) {
        if (!f.ok()) break;
        const nlohmann::json& row = (*sizes)[size_t(size)];
        const std::string path = "sizes[" + std::to_string(int(size)) + "]";
        Size& s = out.sizes[size];
        std::string type;
        if (!f.Object(row, path) || !f.String(row, path, "troopType", type)) break;
        // Rows are taken by position, and the name confirms it: Medium's row in Small's place is
        // an error, not a silent swap of their numbers.
        if (type != TroopTypeName(size)) {
            f.Fail(path + ".troopType", std::string("expected \"") + TroopTypeName(size) + "\"");
            break;
        }
        const nlohmann::json* box = f.Array(row, path, "colliderSize");
        if (!box) break;
        // The box goes to the physics as it stands: a real size within the field.
        const auto fits = [](const nlohmann::json& e) {
            return e.is_number() && e.get<double>() > 0 && e.get<double>() <= kMaxColliderSide;
        };
        // The length is tested before the elements are touched. A side of 4 passes; 0 and 4.1
        // fail.
        if (box->size() != 2 || !fits((*box)[0]) || !fits((*box)[1])) {
            f.Fail(path + ".colliderSize", "expected [width, depth], each positive and at most " +
                                               std::to_string(int(kMaxColliderSide)));
            break;
        }
        s.colliderSize = {(*box)[0].get<float>(), (*box)[1].get<float>()};
        // The chain stops at the first field that fails. Five stripes still fit the body:
        // BuildModel sets them 0.16 apart from 0.98 down, so the fifth lies at 0.34, above the
        // capsule's lower end at 0.17.
        if (!f.Positive(row, path, "speed", s.speed, 1000) || !f.Positive(row, path, "mass", s.mass, 1000) ||
            !f.Positive(row, path, "waterWidth", s.waterWidth, 100) ||
            !f.Positive(row, path, "modelScale", s.modelScale, 10) || !f.Int(row, path, "stripes", s.stripes, 0, 5))
            break;
    }
    if (!f.ok()) return done();
    if (!f.Positive(doc, "", "barScale", out.barScale, 100)) return done();
    const nlohmann::json* colours = f.Member(doc, "", "colours");
    if (!colours) return done();
    // Only the short-circuit matters here: a bad colour skips the rest, and done() takes the
    // outcome from `f`.
    f.Colour(*colours, "colours", "body", out.body) && f.Colour(*colours, "colours", "others", out.others) &&
        f.Colour(*colours, "colours", "stripe", out.stripe) &&
        f.Colour(*colours, "colours", "eyes", out.eyes) && f.Colour(*colours, "colours", "barFrame", out.barFrame) &&
        f.Colour(*colours, "colours", "mergeRing", out.mergeRing);
    return done();
}

}  // namespace tp
