#pragma once
// One pooled icon of the 2D troop strip: an image that fades between the front
// (full alpha) and waiting (half alpha) looks.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace tp {

class Image;

class TroopUIElement : public Component {
public:
    int troopID = 0;         ///< authored
    Image* image = nullptr;  ///< captured when created

    int TroopID() const { return troopID; }
    /// Fades the image to alpha 1 over 0.1 s.
    void IncreaseAlpha();
    /// Fades the image to alpha 0.5 over 0.1 s.
    void DecreaseAlpha();
    void ResetPosition(float xPosition, float yPosition, float zPosition);
    /// Places the icon and shows it; the rotation is not applied.
    void PoolInstantiate(Vec3 position, Vec3 rotation);
    /// Hides the icon, back in the pool.
    void PoolDestroy();
    GameObject* GetGameObject() const { return gameObject(); }
    bool IsAlive() const { return gameObject()->activeSelf(); }

    void Awake() override;
};

}  // namespace tp
