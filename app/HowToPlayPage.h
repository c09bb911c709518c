#pragma once
// The how-to-play card: three pictures, each with its line (drag a charged troop onto
// a lane; push and merge; reach the other end), and a button that closes it. A page
// of the pause card, opened from its settings.
#include <functional>

namespace tp {

class Button;
class GameObject;
class Scene;
class Transform;

struct HowToPlayPage {
    GameObject* root = nullptr;  ///< the card, built inactive
    Button* close = nullptr;

    /// Builds the card under `parent` (a stretched UI node); `onClose` runs on its button.
    static HowToPlayPage Build(Scene& s, Transform* parent, std::function<void()> onClose);
};

}  // namespace tp
