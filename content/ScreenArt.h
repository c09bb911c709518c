#pragma once
// The small pictures of the screens, drawn in code: flags, the haptics toggle's two
// looks, troop icons, theme thumbnails, the coin and the how-to-play scenes. Each is drawn once per process,
// the first time something shows it, and shared afterwards (pictures are read-only).
#include <memory>
#include <string>
#include <vector>

#include "core/AccessoriesType.h"
#include "core/TroopType.h"
#include "platform/runtime/Math.h"

namespace tp {

class Picture;

class ScreenArt {
public:
    using PicturePtr = std::shared_ptr<Picture>;

    /// Equal stripes, the first at the top (horizontal) or the left (vertical).
    static PicturePtr Flag(const std::vector<Color>& stripes, bool vertical);
    /// The haptics toggle: a phone with waves (on) or crossed out (off).
    static PicturePtr HapticIcon(bool on);
    /// A round badge of the local side's colour with one to three bars by size.
    static PicturePtr TroopIcon(TroopType type);
    /// A landscape thumbnail: sky over water over ground.
    static PicturePtr ThemeThumb(Color sky, Color water, Color ground);
    /// A place's picture: sky over water over a bank, with the place's figure (a
    /// crane, a palm, chimneys, pines or leaves) in colours `a` and `b`.
    static PicturePtr ThemePicture(Color sky, Color water, Color ground, const std::string& motif, Color a, Color b);
    /// A gold coin.
    static PicturePtr Coin();
    /// A troop's head wearing the set's hat, in the set's own colours (a shop tile).
    static PicturePtr Outfit(AccessoriesType set);
    /// A locked shop tile: a dark rounded square with a padlock.
    static PicturePtr LockedTile();
    /// The spin wheel's face: eight coloured segments, a dark track round them for the
    /// marker to run in, a gold rim and a hub.
    static PicturePtr SpinWheel();
    /// The how-to-play pictures: 0 a charged troop dragged onto a lane, 1 a push and
    /// a merge, 2 a troop reaching the other end and winning (360 x 300).
    static PicturePtr HowToPlay(int step);

private:
    static PicturePtr DrawFlag(const std::vector<Color>& stripes, bool vertical);
    static PicturePtr DrawHapticIcon(bool on);
    static PicturePtr DrawTroopIcon(TroopType type);
    static PicturePtr DrawThemeThumb(Color sky, Color water, Color ground);
    static PicturePtr DrawCoin();
    static PicturePtr DrawOutfit(AccessoriesType set);
    static PicturePtr DrawLockedTile();
    static PicturePtr DrawSpinWheel();
    static PicturePtr DrawHowToPlay(int step);
    static PicturePtr DrawThemePicture(Color sky, Color water, Color ground, const std::string& motif, Color a,
                                       Color b);
};

}  // namespace tp
