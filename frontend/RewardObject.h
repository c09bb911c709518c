#pragma once
// One tile of the shop: a set's background and, once the set is unlocked, its picture.
// Pressing it asks the reward manager to put the set on.
#include <memory>

#include "core/AccessoriesType.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Component.h"

namespace tp {

class Image;
class Picture;

/// How a tile's background looks: a picture (may be none) tinted by a colour.
struct TileLook {
    std::shared_ptr<Picture> sprite;
    Color color = Color::white();
    void ApplyTo(Image* image) const;
};

class RewardObject : public Component {
public:
    AccessoriesType ID = AccessoriesType::None;
    Image* BG = nullptr;    ///< the tile's background
    Image* Item = nullptr;  ///< the set's picture, shown only when unlocked
    bool Selected = false;

    /// The tile was pressed: select its set (ignored while the set is locked).
    void OnSelected();
};

}  // namespace tp
