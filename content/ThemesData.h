#pragma once
// The authored places (content/data/themes.json): the level threshold table and,
// per theme, its colours (ground, water edge, fade, picture), a palette of named
// colours its props are painted with, and the props beside the lanes.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Math.h"

namespace tp {

struct ThemesData {
    static constexpr double kPropReach = 50;
    static constexpr double kPropScaleMax = 10;
    struct Row {
        std::string About;
        int maxLevel = 0;
        int themeIndex = 0;
    };
    /// One prop: a kind of ThemeProps at (x, y) on the ground, turned `rot` degrees
    /// about the vertical and scaled; `mirror` adds its twin on the other bank.
    /// `only` "wide" keeps it to the large-lane scenery, "rich" to the visual variant.
    /// Read within kPropReach of the field's centre (far past what the camera shows),
    /// a turn of at most a whole one either way and a scale above 0 up to kPropScaleMax.
    struct Prop {
        std::string kind;
        Vec2 at;
        float rot = 0, scale = 1;
        bool mirror = false;
        std::string only;
    };
    struct Theme {
        std::string About;
        Color fade, ground, edge, sky, water;
        std::string motif;  ///< the picture's figure: crane, palm, chimney, pine or leaves
        std::map<std::string, Color> palette;
        std::vector<Prop> props;
    };

    std::vector<Row> themeSettings;
    bool testTheme = false;
    int currentThemeIndexTemp = 0;
    std::vector<Theme> themes;

    /// Fills `out` from `file`; false with one line in `error` naming file and field.
    static bool Read(const std::filesystem::path& file, ThemesData& out, std::string* error);
};

}  // namespace tp
