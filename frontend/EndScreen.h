#pragma once
// The end card: the moment the match ends, the win card (0) or the loss card (1)
// bounces up to its scale, then its headline pops and shakes.
//
// Authored arrays are indexed by card: 0 = win, 1 = loss. The cards' starting
// scale is authored; the tweens run from it.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Math.h"

namespace tp {

enum class GameState : int;
class Image;

class EndScreen : public Component {
public:
    std::vector<GameObject*> gameEndCard;
    std::vector<Image*> gameText;  ///< headline per card
    std::vector<Vec3> textSize;    ///< headline's final scale per card
    Vec3 endCardScale{1, 1, 1};

    /// Shows card `cardID` and bounces it to `endCardScale`; the headline follows.
    void ShowNotification(int cardID);
    /// Shows the headline of card `cardID`, scales it up, then shakes it.
    void PopUpText(int cardID);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameStateChanged(GameState state);
    EventToken token_ = 0;
    bool cardShown_ = false;
};

}  // namespace tp
