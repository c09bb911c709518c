#pragma once
// The root of a UI tree: how its elements reach the screen and in which order.
//
// A screen-space canvas covers the logical 1080 x 1920 frame (origin bottom-left,
// y up) divided by `scaleFactor`; its own RectTransform is forced to that frame. A
// world canvas sits at its Transform in the world (canvas pixels times the
// Transform's scale) and is projected through the main camera, for labels over
// models. Screen-space canvases draw over the world and over every world canvas,
// in ascending `sortingOrder` (ties: the one enabled first draws first); the UI
// system hit-tests in the reverse order. A canvas nested in another one is part of
// the outer tree unless `overrideSorting` makes it a root of its own.
#include "platform/runtime/Component.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UiRect.h"

namespace tp {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    /// Logical pixels per canvas pixel on a screen-space canvas.
    float scaleFactor = 1;
    /// A nested canvas with this set is drawn as a root with its own sorting order.
    bool overrideSorting = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Whether this canvas is drawn as a root (not nested, or nested with override).
    bool isRootForDrawing() const;
    /// The outermost canvas above (or this one).
    Canvas* rootCanvas() const;
    /// The render mode that applies: the outermost canvas's.
    RenderMode effectiveRenderMode() const { return rootCanvas()->renderMode; }
    /// Whether this is the outermost canvas and it is screen-space.
    bool isScreenSpaceRoot() const;
    /// The rectangle of a screen-space root in its own space (pivot at the centre).
    UiRect screenRect() const;
    /// A screen-space root's own space to the logical screen.
    Affine screenAffine() const;
    /// Order of enabling, for stable sorting of equal orders.
    unsigned long long enableSerial() const { return serial_; }

private:
    unsigned long long serial_ = 0;
};

}  // namespace tp
