#pragma once
// A strip of 2D troop icons, the next troop to deploy at the front.
//
// The icons come from a pool: the inactive TroopUIElement children of
// `pooledContainer`, each named after its kind. Drawing a kind (an index into
// `playerIconsReference`) takes a free pooled icon of that name, moves it under the
// strip and shows it at the end of the row; a kind with no free icon adds nothing.
// The row stands along x from the strip's position, `spacing` apart. Nothing in the
// match drives the strip; it is ready for screens that want it.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace tp {

class TroopUIElement;

class TroopsContainer : public Component {
public:
    std::vector<TroopUIElement*> playerIcons;       ///< front first
    std::vector<std::string> playerIconsReference;  ///< authored icon kinds
    GameObject* pooledContainer = nullptr;          ///< authored; where unused icons wait
    int deployTroopID = -1;                         ///< the front icon's id; -1 while empty
    float spacing = 120;                            ///< authored distance between icons

    /// The front icon at full alpha, the others at half, each over 0.1 s.
    void SetImageAlpha();
    /// The front icon goes back to the pool; one new kind is drawn for the end.
    void UpdateQueue();

    void Start() override;

private:
    void DrawOne();
    void Lay();
    void TakeFront();
};

}  // namespace tp
