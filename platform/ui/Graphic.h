#pragma once
// Something a canvas draws: a colour, a rectangle and whether it takes the pointer.
//
// The UI system asks each active, enabled graphic for its geometry every frame it
// draws (`Populate`), in hierarchy order, and multiplies in the alpha of the
// canvas groups above it. A control (button, slider...) whose target this graphic
// is tints it through `effectiveColor` while pressed or not interactable.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiMesh.h"

namespace tp {

class Canvas;
class RectTransform;
class Selectable;
class UiTextureCache;

/// What a graphic may use while it fills its mesh for one frame.
struct UiDrawContext {
    UiTextureCache* cache = nullptr;  // null when only measuring
    float pixelsPerUnit = 1;          // real output pixels per unit of the graphic's rect
};

class Graphic : public Component {
public:
    Color color = Color::white();
    /// Whether pointer hit tests see this graphic (also when it is fully transparent).
    bool raycastTarget = true;

    void Awake() override;

    /// The object's RectTransform, added when missing (also on an inactive object).
    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    /// `color` times the tint of the control that targets this graphic.
    Color effectiveColor() const;
    /// The tint of the control that targets this graphic (white when none).
    Color tint() const;

    /// Adds this frame's geometry to `mesh` in the rect's own space; called by the UI
    /// system only, and only with a texture cache bound to the renderer being drawn.
    virtual void Populate(UiMesh& mesh, const UiDrawContext& ctx) = 0;

private:
    friend class Selectable;
    Ref<Selectable> tintSource_;
    mutable RectTransform* rt_ = nullptr;
};

}  // namespace tp
