/*
 * Computes rectangles from anchors, pivot, size and anchored position, and keeps each Transform's
 * local position in step with them. A query lays out the chain of RectTransform parents from the
 * top down, each rectangle feeding the next. Setters lay out before and after their change. A
 * position written straight to the Transform is adopted as the new anchored position at the next
 * layout, except on a screen-space root, whose frame is fixed.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace tp {

RectTransform* RectTransform::Create(Scene& scene, std::string name, Transform* parent) {
    GameObject* go = scene.CreateObject(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

// Looks at the direct parent only: a plain Transform in between ends the layout chain, and the
// element is then laid out without a parent rectangle.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

namespace {
// The screen-space root canvas on this very object, if it is one.
const Canvas* screenRootOn(const RectTransform* rt) {
    const Canvas* c = rt->GetComponent<Canvas>();
    return c && c->isScreenSpaceRoot() ? c : nullptr;
}
}  // namespace

Vec2 RectTransform::referencePoint(const UiRect* parent) const {
    if (!parent) return {};
    // The pivot picks a point between the anchors: anchors 0 and 1 with pivot 0.5 give 0.5, which
    // in a parent with x -540 and width 1080 lands on 0.
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {parent->x + parent->width * a.x, parent->y + parent->height * a.y};
}

Vec2 RectTransform::sizeFor(const UiRect* parent) const {
    if (!parent) return sizeDelta_;
    // Anchors 0 and 1 in a 1080-wide parent with a sizeDelta of -40 give 1040; equal anchors leave
    // sizeDelta alone as the size.
    return {parent->width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parent->height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

// The result points into the caller's `storage`, which must outlive its use; null means there is
// no parent rectangle.
const UiRect* RectTransform::layOutParents(UiRect& storage) const {
    RectTransform* p = parentRect();
    if (!p) return nullptr;
    storage = p->layOutChain();
    return &storage;
}

UiRect RectTransform::layOutChain() {
    UiRect p;
    return Layout(layOutParents(p));
}

template <typename Change>
void RectTransform::relayoutAround(Change change) {
    UiRect storage;
    const UiRect* p = layOutParents(storage);
    // Adopts any position written to the Transform while the old anchors still apply. Without this
    // pass, the layout after the change would measure that position from the new reference point,
    // or overwrite a newly set anchored position with it.
    Layout(p);
    change();
    transform()->noteWatchedChange();  // (a new size moves no transform)
    Layout(p);
}

UiRect RectTransform::Layout(const UiRect* parent) {
    if (const Canvas* c = screenRootOn(this)) {
        // The frame is fixed: the root canvas is where the screen is. (Written only
        // when it differs, to the bit: every hit test and corner asked for lays it out.)
        Affine a = c->screenAffine();
        Transform* t = transform();
        auto same = [](Vec3 u, Vec3 v) { return std::memcmp(&u, &v, sizeof(Vec3)) == 0; };
        const Vec3 scale{c->scaleFactor, c->scaleFactor, 1};
        if (!same(t->localPosition(), a.translation)) t->setLocalPosition(a.translation);
        if (!same(t->localScale(), scale)) t->setLocalScale(scale);
        if (!same(t->localEulerAngles(), Vec3{})) t->setLocalEulerAngles({});
        return c->screenRect();
    }
    return LayoutNested(parent);
}

UiRect RectTransform::LayoutNested(const UiRect* parent) {
    Transform* t = transform();
    Vec3 lp = t->localPosition();
    Vec2 ref = referencePoint(parent);
    // A difference from the last written position means someone else moved the Transform. Before
    // the first layout there is nothing to compare with, so a non-zero position counts as placed
    // and zero does not.
    bool moved = hasWritten_ ? (lp.x != written_.x || lp.y != written_.y) : (lp.x != 0 || lp.y != 0);
    // With the reference at 100 and a Transform moved from 150 to 180, the anchored position goes
    // from 50 to 80.
    if (moved) anchoredPosition_ = Vec2{lp.x, lp.y} - ref;  // somebody placed the Transform
    Vec2 want = ref + anchoredPosition_;
    if (want.x != lp.x || want.y != lp.y) t->setLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    hasWritten_ = true;
    Vec2 size = sizeFor(parent);
    // The pivot is the origin of the rect: width 200 with pivot 0.25 spans -50 to 150.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchoredPosition() const {
    const_cast<RectTransform*>(this)->relayout();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) { relayoutAround([&] { anchoredPosition_ = v; }); }
void RectTransform::setAnchorMin(Vec2 v) { relayoutAround([&] { anchorMin_ = v; }); }
void RectTransform::setAnchorMax(Vec2 v) { relayoutAround([&] { anchorMax_ = v; }); }
void RectTransform::setAnchors(Vec2 min, Vec2 max) { relayoutAround([&] { anchorMin_ = min, anchorMax_ = max; }); }
void RectTransform::setPivot(Vec2 v) { relayoutAround([&] { pivot_ = v; }); }
void RectTransform::setSizeDelta(Vec2 v) { relayoutAround([&] { sizeDelta_ = v; }); }

void RectTransform::setSize(Vec2 size) {
    UiRect storage;
    const UiRect* p = layOutParents(storage);
    // The part of the size that the anchors already supply: for a width of 300 with anchors 0 and
    // 1 in a 1080-wide parent, sizeDelta becomes -780.
    Vec2 span = p ? Vec2{p->width * (anchorMax_.x - anchorMin_.x), p->height * (anchorMax_.y - anchorMin_.y)} : Vec2{};
    setSizeDelta(size - span);
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta_ = sizeDelta_ - d;
    // Shifts the pivot so the upper right corner stays put. From offsets -50 and 50 with pivot
    // 0.5, a new minimum of -30 gives d = 20, size 80 and position 10, so the maximum is still 50.
    setAnchoredPosition(anchoredPosition_ + Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)});
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ = sizeDelta_ + d;
    // Here the lower left corner stays: growing by d moves the pivot by its own share of d.
    setAnchoredPosition(anchoredPosition_ + Vec2{d.x * pivot_.x, d.y * pivot_.y});
}

UiRect RectTransform::rect() const { return const_cast<RectTransform*>(this)->layOutChain(); }

Affine RectTransform::localAffine() const {
    const Transform* t = transform();
    // The press squeeze is multiplied in here and not written to the Transform; children inherit
    // it through localToWorld.
    Vec3 s = t->localScale() * pressScale;
    const Vec3 e = t->localEulerAngles();
    // Most of the UI is not turned: the scale alone, without the trigonometry.
    if (e.x == 0 && e.y == 0 && e.z == 0) return {Mat3::Diagonal(s), t->localPosition()};
    return {Mat3::Euler(e) * Mat3::Diagonal(s), t->localPosition()};
}

Affine RectTransform::localToWorld() const {
    if (const Canvas* c = screenRootOn(this)) {
        const_cast<RectTransform*>(this)->Layout(nullptr);
        return c->screenAffine();
    }
    // Must come before localAffine, which reads the local position that this layout may rewrite.
    rect();  // lays out this element (and its parents)
    Transform* p = transform()->parent();
    Affine parent;
    if (p) {
        // A parent with a RectTransform is asked through it, so its layout and press squeeze count
        // too.
        if (auto* prt = p->gameObject()->GetComponent<RectTransform>()) parent = prt->localToWorld();
        else parent = p->localToWorld();
    }
    return parent * localAffine();
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    UiRect r = rect();
    Affine a = localToWorld();
    // Corners run lower left, upper left, upper right, lower right in the rect's own space.
    out[0] = a.apply({r.xMin(), r.yMin(), 0});
    out[1] = a.apply({r.xMin(), r.yMax(), 0});
    out[2] = a.apply({r.xMax(), r.yMax(), 0});
    out[3] = a.apply({r.xMax(), r.yMin(), 0});
}

UiRect RectTransform::screenRect() const {
    Vec3 w[4];
    GetWorldCorners(w);
    Vec2 s[4];
    Canvas* c = canvas();
    bool world = c && c->effectiveRenderMode() == RenderMode::WorldSpace;
    for (int i = 0; i < 4; ++i) {
        // Under a screen-space root the corners are already in logical screen units, so only world
        // canvases need projecting.
        if (!world) { s[i] = {w[i].x, w[i].y}; continue; }
        UiSystem* ui = scene()->FindSystem<UiSystem>();
        // One corner that cannot be projected empties the whole result.
        if (!ui || !ui->WorldToScreen(w[i], s[i])) return {};
    }
    // Takes the box around all four corners, since a turned element has no fixed leftmost one: x
    // values 0, -70, 0 and 70 give x -70 and width 140.
    float x0 = s[0].x, x1 = s[0].x, y0 = s[0].y, y1 = s[0].y;
    for (auto& p : s) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace tp
