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

    /// The card's texts by key, in the string table's two columns.
    struct Line {
        const char* key;
        const char* zh;
        const char* en;
    };
    static const Line kLines[];
    static const char* Say(const char* key);
};

}  // namespace tp
