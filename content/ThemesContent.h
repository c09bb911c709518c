#pragma once
// The places the levels play in: the ground on both banks and behind the bot's end,
// and per theme its water edge and props, once for narrow and once for large lanes
// (all built inactive: the theme manager switches one on), the richer variant of
// each as a template, the picture and the fade colour, and the theme manager.
//
// Called by the scene builder after the match core (the variant's material pairs
// join its asset) and before the level manager first runs.
namespace tp {

class GameManager;
class Scene;
class ThemeManager;
struct ThemesData;

class ThemesContent {
public:
    /// Where the banks begin on either side of the lanes, and behind the bot's end.
    static constexpr float kBankX = 4.4f;
    /// Beside a lone lane the ground comes in to here (the lane's shallows end at 1.3).
    static constexpr float kOneLaneBankX = 1.75f;
    static constexpr float kFarBankY = 12.5f;
    /// Height of the ground's top (up is -z; the water lies at -1.0).
    static constexpr float kGroundZ = -1.25f;

    static ThemeManager* Build(Scene& s, const ThemesData& d, GameManager& gm);
};

}  // namespace tp
