/*
 * Loads the authored places from JSON into ThemesData and refuses content that doesn't hold
 * together. One JsonFields object reads the fields and carries the error, so the loops watch its
 * ok() and stop at the first problem. Order matters: a theme's palette is read before its props,
 * which are checked against it, and all themes come before the level rows and the test index,
 * which refer to themes by position.
 */
#include "content/ThemesData.h"

#include "content/JsonFields.h"
#include "content/ThemeProps.h"

#include <cmath>

namespace tp {
namespace {

// Reads one prop into `out`. The kind is settled first because it decides which palette colours
// the theme must supply; a prop whose colour is absent is refused here, by name.
bool ReadProp(JsonFields& j, const nlohmann::json& o, const std::string& p, const ThemesData::Theme& theme,
              ThemesData::Prop& out) {
    if (!j.Object(o, p) || !j.String(o, p, "kind", out.kind)) return false;
    const std::vector<std::string>* slots = ThemeProps::PaletteOf(out.kind);
    if (!slots) return j.Fail(p + ".kind", JsonFields::Shown(out.kind) + " is not a kind of prop");
    for (const std::string& slot : *slots)
        if (!theme.palette.count(slot)) return j.Fail(p + ".kind", "needs the colour \"" + slot + "\" in the palette");
    const nlohmann::json* at = j.Array(o, p, "at");
    if (!at) return false;
    const double reach = ThemesData::kPropReach;
    // The type is tested before the value is taken, since get<double>() throws on a string or
    // null. Both ends count: -50 and 50 pass, 50.1 fails.
    const auto within = [reach](const nlohmann::json& v) { return v.is_number() && std::fabs(v.get<double>()) <= reach; };
    if (at->size() != 2 || !within((*at)[0]) || !within((*at)[1]))
        return j.Fail(p + ".at", "expected [x, y], each from " + JsonFields::Number(-reach) + " to " +
                                     JsonFields::Number(reach));
    out.at = {(*at)[0].get<float>(), (*at)[1].get<float>()};
    // The rest is optional: most props stand square, at their own size, on one bank.
    if (o.contains("rot") && !j.Float(o, p, "rot", out.rot, -360, 360)) return false;
    if (o.contains("scale") && !j.Positive(o, p, "scale", out.scale, ThemesData::kPropScaleMax)) return false;
    if (o.contains("mirror") && !j.Bool(o, p, "mirror", out.mirror)) return false;
    if (o.contains("only") && !j.String(o, p, "only", out.only)) return false;
    // An empty `only` sets no limit, so a prop without the field passes.
    if (!out.only.empty() && out.only != "wide" && out.only != "rich")
        return j.Fail(p + ".only", "expected \"wide\" or \"rich\"");
    return true;
}

}  // namespace

// Themes and rows are appended to what `d` already holds, and a failed read leaves it partly
// filled, so pass a fresh object and use it only when this returns true.
bool ThemesData::Read(const std::filesystem::path& file, ThemesData& d, std::string* error) {
    JsonFields j(file);
    const nlohmann::json& o = j.root();
    if (j.ok()) j.Object(o, "");
    j.Bool(o, "", "testTheme", d.testTheme);
    j.Int(o, "", "currentThemeIndexTemp", d.currentThemeIndexTemp);
    if (const nlohmann::json* themes = j.Array(o, "", "themes")) {
        if (themes->empty()) j.Fail("themes", "needs at least one theme");
        for (size_t i = 0; j.ok() && i < themes->size(); ++i) {
            const nlohmann::json& t = (*themes)[i];
            const std::string p = "themes[" + std::to_string(i) + "]";
            Theme theme;
            if (!j.Object(t, p)) break;
            j.String(t, p, "About", theme.About);
            j.Colour(t, p, "fade", theme.fade);
            j.Colour(t, p, "ground", theme.ground);
            j.Colour(t, p, "edge", theme.edge);
            j.Colour(t, p, "sky", theme.sky);
            j.Colour(t, p, "water", theme.water);
            j.String(t, p, "motif", theme.motif);
            // Checked only while the fields so far have read well; after a failure the motif may
            // still be empty.
            if (j.ok() && !ThemeProps::IsMotif(theme.motif)) j.Fail(p + ".motif", JsonFields::Shown(theme.motif) + " is not a motif");
            if (const nlohmann::json* pal = j.Member(t, p, "palette"); pal && j.Object(*pal, p + ".palette"))
                for (auto it = pal->begin(); j.ok() && it != pal->end(); ++it) {
                    Color c;
                    if (j.Colour(*pal, p + ".palette", it.key(), c)) theme.palette[it.key()] = c;
                }
            // Must follow the palette loop: ReadProp looks up each colour slot in theme.palette.
            if (const nlohmann::json* props = j.ok() ? j.Array(t, p, "props") : nullptr)
                for (size_t k = 0; j.ok() && k < props->size(); ++k) {
                    Prop prop;
                    if (ReadProp(j, (*props)[k], p + ".props[" + std::to_string(k) + "]", theme, prop))
                        theme.props.push_back(prop);
                }
            d.themes.push_back(std::move(theme));
        }
    }
    // Needs the complete theme list, because each row's index is checked against its size.
    if (const nlohmann::json* rows = j.ok() ? j.Array(o, "", "themeSettings") : nullptr) {
        if (rows->empty()) j.Fail("themeSettings", "needs at least one row");
        for (size_t i = 0; j.ok() && i < rows->size(); ++i) {
            const std::string p = "themeSettings[" + std::to_string(i) + "]";
            Row r;
            if (!j.Object((*rows)[i], p) || !j.String((*rows)[i], p, "About", r.About) ||
                !j.Int((*rows)[i], p, "maxLevel", r.maxLevel) || !j.Int((*rows)[i], p, "themeIndex", r.themeIndex))
                break;
            // With three themes, indices 0 to 2 pass. maxLevel must climb strictly: 10 then 11 is
            // accepted, 10 then 10 is not.
            if (r.themeIndex < 0 || r.themeIndex >= int(d.themes.size()))
                j.Fail(p + ".themeIndex", "no theme " + std::to_string(r.themeIndex));
            else if (!d.themeSettings.empty() && r.maxLevel <= d.themeSettings.back().maxLevel)
                j.Fail(p + ".maxLevel", "must be more than the row before");
            d.themeSettings.push_back(r);
        }
    }
    // The index matters only with testTheme on; with it off, an out-of-range number is let
    // through.
    if (j.ok() && d.testTheme && (d.currentThemeIndexTemp < 0 || d.currentThemeIndexTemp >= int(d.themes.size())))
        j.Fail("currentThemeIndexTemp", "no theme " + std::to_string(d.currentThemeIndexTemp));
    if (!j.ok() && error) *error = j.error();
    return j.ok();
}

}  // namespace tp
