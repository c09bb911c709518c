#pragma once
// The screen rectangle of a UI element, laid out by anchors in its parent's rectangle.
//
// A RectTransform sits next to the object's Transform and drives it: the Transform's
// local position is the pivot's place in the parent's rectangle (parent pivot at the
// origin), written from the anchors and `anchoredPosition` whenever the layout is
// read. Rotation and scale stay the Transform's own. Writing the Transform's local
// position from elsewhere (an animation clip, `setPosition`) is honoured: the next
// layout adopts it into `anchoredPosition` (an element never laid out keeps a
// non-zero local position its object already had, as a pooled icon placed at
// creation does).
//
// Units are the canvas's units: logical pixels of the 1080 x 1920 frame on a
// screen-space canvas (origin bottom-left, y up), canvas pixels on a world canvas.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UiRect.h"

namespace tp {

class Canvas;
class Scene;

class RectTransform : public Component {
public:
    /// A new active object with a RectTransform under `parent` (null: at the root).
    static RectTransform* Create(Scene& scene, std::string name, Transform* parent = nullptr);
    /// The object's RectTransform, added first when it has none.
    static RectTransform* Of(GameObject* go);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    /// The pivot's offset from the anchor reference point (the anchors' pivot-weighted point).
    Vec2 anchoredPosition() const;
    /// The size beyond the anchors' span: the full size when both anchors coincide.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    /// Sets the size along the anchors' span (width, height) without moving the pivot.
    void setSize(Vec2 size);
    /// Lower-left corner offset from the lower-left anchor, and upper-right from upper-right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    /// The rectangle in its own space, relative to the pivot.
    UiRect rect() const;
    /// The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    /// On a screen-space canvas world space is the logical screen.
    void GetWorldCorners(Vec3 out[4]) const;
    /// The rectangle's bounds on the logical screen (projected for a world canvas);
    /// empty when a world canvas cannot be projected.
    UiRect screenRect() const;
    /// This element's own space to world space, with the layout brought up to date.
    Affine localToWorld() const;

    /// The nearest Canvas on this object or above it, or null.
    Canvas* canvas() const;
    /// The parent's RectTransform, or null.
    RectTransform* parentRect() const;

    /// A drawing-only scale around the pivot (a pressed button's squeeze); not layout.
    float pressScale = 1;

    // ---- used by the layout walk ---------------------------------------------------
    /// Brings the Transform's local position up to date for this parent rectangle and
    /// returns this element's rectangle. `parent` is null when there is no parent rect.
    UiRect Layout(const UiRect* parent);
    /// The same for an element with a canvas above it (so never a screen-space root).
    UiRect LayoutNested(const UiRect* parent);
    /// The local placement (position, rotation, scale times `pressScale`) as an affine.
    Affine localAffine() const;

private:
    Vec2 referencePoint(const UiRect* parent) const;
    Vec2 sizeFor(const UiRect* parent) const;
    // Lays out the parents from the top of the chain down and returns this element's
    // parent rectangle in `storage`, or null when it has no parent rect.
    const UiRect* layOutParents(UiRect& storage) const;
    UiRect layOutChain();  // the parents, then this element
    void relayout() { layOutChain(); }
    // A setter: adopts any outside move first (so it is not taken for this change),
    // changes, then writes the Transform at once; the parents are laid out once.
    template <typename Change>
    void relayoutAround(Change change);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 written_{};     // what the layout last wrote into the Transform
    mutable bool hasWritten_ = false;
};

}  // namespace tp
