#pragma once
// One lane platform of the local side's lane grid, as authored. A plain record: the
// objects and animators belong to the scene.
namespace tp {

class Animator;
class GameObject;

struct PlatformClass {
    GameObject* PlatformObject = nullptr;          ///< the local platform; its x places the drop point
    GameObject* PlatformAIObject = nullptr;        ///< the bot-side platform of the same lane
    GameObject* HeighlightSpriteObject = nullptr;  ///< shown while a dragged model is over it
    Animator* PlatformAnimator = nullptr;          ///< bool "ScaleUp", trigger "Win"
    Animator* PlatformAIAnimator = nullptr;        ///< trigger "Win"
};

}  // namespace tp
