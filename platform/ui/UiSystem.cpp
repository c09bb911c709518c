/*
 * Turns the tree of canvases into SDL draw calls and into answers about what lies under the
 * pointer. One templated walk serves both: it visits sorted root canvases, carries placement,
 * alpha and ray blocking down by value, and hands graphics to a sink that either fills `items_` or
 * records pointer targets. Drawing then asks the graphics in `items_` for their geometry through
 * the shared `mesh_` and emits it piece by piece. Pointer events go through a small press state
 * that ties drags and the release to the handler found at the press. World canvases depend on
 * `mainView_`, so the walk refreshes it before anything is projected.
 */
#include "platform/ui/UiSystem.h"

#include "platform/runtime/SdlLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTextureCache.h"

namespace tp {

namespace {

constexpr float kFrameW = float(Display::kLogicalWidth);

// The signed area spanned by two vectors, positive when `b` lies counterclockwise of `a`. It
// serves here as side test, as area and as determinant.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool insideQuad(const Vec2 c[4], Vec2 p) {
    // Convex quad in either winding: p is inside when it is on one side of all edges.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        // A point on an edge gives 0 and sets neither flag, so the border counts as inside.
        float s = cross(c[(i + 1) % 4] - c[i], p - c[i]);
        if (s > 0) pos = true;
        if (s < 0) neg = true;
    }
    return !(pos && neg);
}

// Adding 0.5 before the cut rounds to nearest: 0.5 gives 127.5, then 128. The clamp keeps values
// above 1 from wrapping round in eight bits.
Uint8 byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Affine plainLocal(const Transform* t) {
    const Vec3 e = t->localEulerAngles();
    if (e.x == 0 && e.y == 0 && e.z == 0) return {Mat3::Diagonal(t->localScale()), t->localPosition()};
    return {Mat3::Euler(e) * Mat3::Diagonal(t->localScale()), t->localPosition()};
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    // Above the world and above anything drawn at the default overlay order. Both
    // systems go together at a reload, so the overlay never outlives this system.
    scene.GetSystem<RenderSystem>().AddOverlay(100, [this](Display& d) { Draw(d.renderer()); });
}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas* c) {
    // Adding a canvas twice leaves one entry, so it is not walked twice. The list holds bare
    // pointers and owns nothing: a canvas has to be removed before it is destroyed.
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }

// A projection that was set replaces the camera entirely. Otherwise the answer rests on the view
// taken by the last `takeMainView`, not on where the camera is at the moment of the call.
bool UiSystem::WorldToScreen(Vec3 world, Vec2& screen) const {
    if (worldToScreen_) return worldToScreen_(world, screen);
    if (!mainView_) return false;
    Vec3 v = mainView_->ToCamera(world);
    // Depth grows along +z in camera space. Points nearer than the near plane are refused before
    // projecting, and `screen` is then left as it was.
    if (v.z < mainView_->nearClip) return false;
    screen = mainView_->ToScreen(v);
    return true;
}

// ---- collecting the graphics ------------------------------------------------------------

namespace {

// Whether a matrix is a plain scale: +0 (not -0) off the diagonal, a finite diagonal.
bool plainScale(const Mat3& m) {
    // A -0 compares equal to 0, hence the extra sign test. A NaN off the diagonal fails too,
    // because it compares unequal to 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i == j ? !std::isfinite(m.m[i][i]) : m.m[i][j] != 0 || std::signbit(m.m[i][j])) return false;
    return true;
}

// The placement of a child under `a`: `a` times the child's local placement (its
// RectTransform's, or the plain Transform's). Most of the UI is neither turned nor
// under anything turned; then both matrices are plain scales and the product's matrix
// is the three products on the diagonal, to the bit what the full product gives: its
// other terms are all +0 (finite times +0), which leave a product as it is but for
// turning a -0 into +0, as adding +0 does. `plain` says it of `a` and then of the result.
Affine childPlacement(const Affine& a, bool& plain, const Transform* t, const RectTransform* rt) {
    const Vec3 e = t->localEulerAngles();
    if (plain && e.x == 0 && e.y == 0 && e.z == 0) {
        // The press scale exists only on a RectTransform and multiplies the local scale; it must
        // be part of the shortcut, or a pressed control would change size depending on which path
        // is taken.
        const Vec3 s = rt ? t->localScale() * rt->pressScale : t->localScale();
        Affine r;
        r.linear.m[0][0] = a.linear.m[0][0] * s.x + 0.0f;
        r.linear.m[1][1] = a.linear.m[1][1] * s.y + 0.0f;
        r.linear.m[2][2] = a.linear.m[2][2] * s.z + 0.0f;
        // Two finite scales can overflow: 1e30 times 1e30 is infinite in a float, and infinity
        // times an off-diagonal 0 is NaN. Such a case goes to the full product below.
        if (std::isfinite(r.linear.m[0][0]) && std::isfinite(r.linear.m[1][1]) && std::isfinite(r.linear.m[2][2])) {
            // The parent's matrix acts on the child's position before its translation is added:
            // under scale 2 and translation 100, a child at 10 lands at 120.
            r.translation = a.linear * t->localPosition() + a.translation;
            return r;
        }
    }
    // Turned, or a scale too large for the shortcut (its products are not all +0).
    plain = false;
    return a * (rt ? rt->localAffine() : plainLocal(t));
}

}  // namespace

// The topmost graphic that takes the pointer at a point: the last one in drawing order
// that is a raycast target under groups that all block raycasts, and covers the point.
// On the way it notes for `pointer_` what the answer rests on.
struct UiSystem::PointerProbe {
    PointerHeld& held;
    Vec2 p;
    // Overwritten by each later hit, so after the walk it holds the hit that was drawn last.
    Graphic* top = nullptr;
    // Graphics under a group that lets rays through are not recorded at all. If that group starts
    // blocking, the comparison of `groups` is what notices.
    bool wants(bool blocks) const { return blocks; }
    void take(Graphic* g, const Affine& a, const UiRect& r, float, bool, bool) {
        if (!g->raycastTarget) {
            // Remembered although it cannot be hit: if it becomes a target later, the held list
            // lacks its corners and a new walk is needed.
            held.nonTargets.push_back(g);
            return;
        }
        // Recorded whether or not it covers `p`, so that a later press at another point can be
        // answered from the same list.
        PointerHeld::Target& t = held.targets.emplace_back();
        t.graphic = g;
        // The corners go round the rectangle in order, which the edge test in `insideQuad` relies
        // on.
        const Vec3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                               {r.xMax(), r.yMin(), 0}};
        for (int i = 0; i < 4; ++i) {
            Vec3 w = a.apply(local[i]);
            t.corners[i] = {w.x, w.y};
        }
        if (insideQuad(t.corners, p)) top = g;
    }
    void root(Canvas* c) {
        held.roots.push_back(c);
        held.rootScales.push_back(c->scaleFactor);
        // The walk visits only the canvas and what is below it, yet the objects above also shape
        // its placement. They are therefore marked here, along with their press scales.
        for (Transform* t = c->transform()->parent(); t; t = t->parent()) {
            t->markWatched();
            if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) held.pressScales.push_back({rt, rt->pressScale});
        }
    }
    void read(Transform* t) { t->markWatched(); }
    void group(CanvasGroup* g) { held.groups.push_back({g, g->alpha, g->blocksRaycasts, g->ignoreParentGroups}); }
    void placed(RectTransform* rt) { held.pressScales.push_back({rt, rt->pressScale}); }
};

// Every active graphic with its corners, for drawing.
struct UiSystem::ItemCollector {
    UiSystem& ui;
    bool wants(bool) const { return true; }
    void take(Graphic* g, const Affine& a, const UiRect& r, float alpha, bool, bool world) {
        ui.addItem(g, a, r, alpha, world);
    }
    void root(Canvas*) {}
    void read(Transform*) {}
    void group(CanvasGroup*) {}
    void placed(RectTransform*) {}
};

void UiSystem::takeMainView() {
    // Reset first, so that without a main camera no old view remains. With a projection set, the
    // view stays empty because `WorldToScreen` does not ask for it.
    mainView_.reset();
    if (!worldToScreen_)
        if (Camera* cam = Camera::main()) mainView_ = cam->view();
}

void UiSystem::sortedRoots(std::vector<Root>& roots) const {
    roots.clear();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled()) continue;
        const Canvas* outer = c->rootCanvas();  // (its render mode is the one that applies)
        // A nested canvas without its own sorting is not a root; `visit` reaches it through its
        // parent's tree. One that overrides sorting is listed here and skipped there, so it is
        // drawn once.
        if (c->overrideSorting || outer == c) roots.push_back({c, outer->renderMode == RenderMode::WorldSpace});
    }
    auto before = [](const Root& a, const Root& b) {
        // For example, a world canvas of order 5 comes before screen canvases of order -1 and 0,
        // which follow in that order. Equal orders go by enable serial, the lower one underneath.
        if (a.world != b.world) return a.world;  // world canvases first, under the screen
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.canvas->enableSerial() < b.canvas->enableSerial();
    };
    // Stable: an insertion sort (a handful of canvases), so no buffer is made.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && before(roots[j], roots[j - 1]); --j) std::swap(roots[j], roots[j - 1]);
}

template <typename Sink>
void UiSystem::walk(Sink& sink, bool forPointer, const std::vector<Root>& roots) {
    takeMainView();
    for (const auto& [c, world] : roots) {
        // With neither a set projection nor a main camera, a world canvas has no way to the
        // screen, so its tree is not even laid out.
        if (world && (forPointer || (!worldToScreen_ && !mainView_))) continue;
        sink.root(c);
        // A nested canvas drawn on its own still fades with the groups above it.
        float alpha = 1;
        bool blocks = true;
        // Starts above the canvas, because the groups on its own object are applied by `visit`.
        // Two groups of alpha 0.5 up here give a starting alpha of 0.25.
        for (Transform* t = c->transform()->parent(); t; t = t->parent()) {
            bool stop = false;
            for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
                if (!g->enabled()) continue;
                sink.group(g);
                alpha *= g->alpha;
                blocks = blocks && g->blocksRaycasts;
                // Only a note for now: further groups on the same object still count, and the
                // climb ends after that object.
                if (g->ignoreParentGroups) stop = true;
            }
            if (stop) break;
        }
        RectTransform* rt = RectTransform::Of(c->gameObject());
        UiRect rect;
        Affine a;
        // An outermost screen canvas has no parent rectangle and takes its placement from the
        // canvas. Other roots, whether world or nested with their own sorting, sit where their
        // transforms put them.
        if (c->isScreenSpaceRoot()) {
            rect = rt->Layout(nullptr);
            a = c->screenAffine();
        } else {
            sink.placed(rt);
            rect = rt->rect();
            a = rt->localToWorld();
        }
        visit(sink, c->gameObject(), a, plainScale(a.linear), &rect, alpha, blocks, world);
    }
}

template <typename Sink>
void UiSystem::visit(Sink& sink, GameObject* go, const Affine& a, bool plain, const UiRect* rect, float alpha,
                     bool blocks, bool world) {
    // Comes before the early return for faded groups, so that even a hidden branch has its top
    // transform watched.
    sink.read(go->transform());
    // (Most objects have neither a group nor a graphic: the remembered first-of-type
    // lookups say so without walking the components.)
    if (go->GetComponent<CanvasGroup>())
        for (auto& comp : go->components()) {
            if (auto* g = ComponentCast<CanvasGroup>(comp.get()); g && g->enabled()) {
                sink.group(g);
                // A group that ignores its parents replaces the inherited values instead of
                // combining with them: with 0.5 inherited and 0.8 here, the result is 0.8 rather
                // than 0.4.
                if (g->ignoreParentGroups) {
                    alpha = g->alpha;
                    blocks = g->blocksRaycasts;
                } else {
                    alpha *= g->alpha;
                    blocks = blocks && g->blocksRaycasts;
                }
            }
        }
    // This leaves before the children, so a deeper group that ignores its parents is not reached
    // either, and nothing below is laid out in this walk.
    if (alpha <= 0) return;  // a fully faded group is gone: no drawing, no hits
    if (Graphic* first = go->GetComponent<Graphic>(); first && sink.wants(blocks)) {
        // None of the components before the first graphic is one; those after it may be.
        const auto& comps = go->components();
        size_t i = 0;
        while (i < comps.size() && comps[i].get() != first) ++i;
        for (; i < comps.size(); ++i) {
            Graphic* g = comps[i].get() == first ? first : ComponentCast<Graphic>(comps[i].get());
            // An object without a RectTransform gives its graphics an empty rectangle at the
            // origin of its own space.
            if (g && g->enabled()) sink.take(g, a, rect ? *rect : UiRect{}, alpha, blocks, world);
        }
    }
    for (Transform* child : go->transform()->children()) {
        GameObject* cgo = child->gameObject();
        if (!cgo->activeInHierarchy()) continue;
        if (auto* cc = cgo->GetComponent<Canvas>(); cc && cc->enabled() && cc->overrideSorting) continue;
        // A copy for each child, because `childPlacement` clears the flag for a turned child and
        // its siblings must start from the parent's value.
        bool childPlain = plain;
        if (auto* rt = cgo->GetComponent<RectTransform>()) {
            // (Below a canvas, so never a screen-space root itself.)
            UiRect r = rt->LayoutNested(rect);
            sink.placed(rt);
            const Affine ca = childPlacement(a, childPlain, child, rt);
            // `r` is a local whose address the child's visit uses; the whole subtree is finished
            // before it goes out of scope.
            visit(sink, cgo, ca, childPlain, &r, alpha, blocks, world);
        } else {
            const Affine ca = childPlacement(a, childPlain, child, nullptr);
            visit(sink, cgo, ca, childPlain, nullptr, alpha, blocks, world);
        }
    }
}

void UiSystem::collect() {
    // `items_` is shared by `Draw` and `DrawnNow`, and either one replaces what the other
    // gathered.
    items_.clear();
    ItemCollector sink{*this};
    std::vector<Root> roots;
    sortedRoots(roots);
    walk(sink, false, roots);
}

bool UiSystem::PointerHeld::stillHolds(const std::vector<Root>& sorted) const {
    // Tested before any remembered pointer is followed; the roots checked next are compared by
    // address only.
    if (!valid || changes != Transform::watchedChanges()) return false;
    // The screen-space roots in order (the world ones are left out, as by the walk).
    size_t k = 0;
    for (const auto& [c, world] : sorted) {
        if (world) continue;
        // The size test guards the two index reads after it. Floats are compared by their bits, so
        // a NaN equals itself and does not force a walk on each press.
        if (k == roots.size() || roots[k] != c || std::memcmp(&rootScales[k], &c->scaleFactor, sizeof(float)) != 0)
            return false;
        ++k;
    }
    // Catches a root that has gone from the end of the list, which the loop cannot see.
    if (k != roots.size()) return false;
    for (const Group& g : groups)
        if (std::memcmp(&g.alpha, &g.group->alpha, sizeof(float)) != 0 || g.blocks != g.group->blocksRaycasts ||
            g.ignoreParents != g.group->ignoreParentGroups)
            return false;
    for (const auto& [rt, scale] : pressScales)
        if (std::memcmp(&scale, &rt->pressScale, sizeof(float)) != 0) return false;
    for (const Target& t : targets)
        if (!t.graphic->raycastTarget) return false;
    for (const Graphic* g : nonTargets)
        if (g->raycastTarget) return false;
    return true;
}

Graphic* UiSystem::topmostAt(Vec2 p) {
    // Nothing the last walk read has changed: its layout still stands and its targets
    // are where they were.
    std::vector<Root>& sorted = pointer_.sorted;
    sortedRoots(sorted);
    if (pointer_.stillHolds(sorted)) {
        // The walk would have refreshed the view, so the shortcut does too; projections made
        // afterwards do not depend on which path was taken.
        takeMainView();
        // From the back, the first hit is the topmost one. This matches the probe, which goes
        // forward and keeps the last hit.
        for (auto t = pointer_.targets.rbegin(); t != pointer_.targets.rend(); ++t)
            if (insideQuad(t->corners, p)) return t->graphic;
        return nullptr;
    }
    // Stays false while the lists are refilled, so a half-filled record cannot pass the check.
    // `sorted` is not cleared with the others, as the walk below reads it.
    pointer_.valid = false;
    pointer_.roots.clear();
    pointer_.rootScales.clear();
    pointer_.targets.clear();
    pointer_.nonTargets.clear();
    pointer_.groups.clear();
    pointer_.pressScales.clear();
    PointerProbe probe{pointer_, p};
    walk(probe, true, sorted);
    pointer_.changes = Transform::watchedChanges();  // with what the walk itself laid out
    pointer_.valid = true;
    return probe.top;
}

void UiSystem::addItem(Graphic* g, const Affine& a, const UiRect& r, float alpha, bool world) {
    Item it{g, a, r, alpha, world, true, {}};
    const Vec3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
                           {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) {
        Vec3 w = a.apply(local[i]);
        if (!world) it.corners[i] = {w.x, w.y};
        else if (!WorldToScreen(w, it.corners[i])) it.onScreen = false;
    }
    items_.push_back(it);
}

std::vector<UiSystem::Drawn> UiSystem::DrawnNow() {
    collect();
    std::vector<Drawn> out;
    for (const Item& it : items_) {
        if (!it.onScreen || it.alpha <= 0) continue;
        Graphic* g = it.graphic;
        if (g->effectiveColor().a <= 0.01f) continue;
        Vec2 c[4];
        std::copy(std::begin(it.corners), std::end(it.corners), c);
        if (auto* t = dynamic_cast<Text*>(g)) {
            const UiRect ink = t->inkRect();
            if (ink.width <= 0 || ink.height <= 0) continue;
            const Vec3 local[4] = {{ink.xMin(), ink.yMin(), 0}, {ink.xMin(), ink.yMax(), 0},
                                   {ink.xMax(), ink.yMax(), 0}, {ink.xMax(), ink.yMin(), 0}};
            bool seen = true;
            for (int i = 0; i < 4; ++i) {
                Vec3 w = it.toWorld.apply(local[i]);
                if (!it.world) c[i] = {w.x, w.y};
                else if (!WorldToScreen(w, c[i])) seen = false;
            }
            if (!seen) continue;
        } else if (auto* img = dynamic_cast<Image*>(g); img && img->type == ImageType::Filled && img->fillAmount() <= 0) {
            continue;  // an empty bar draws nothing
        }
        // The box is the upright bounds of the four corners, so a turned graphic reports more than
        // it covers: a square of side 10 turned by 45 degrees gives about 14.1 each way.
        Vec2 lo = c[0], hi = c[0];
        for (const Vec2& p : c) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0) continue;
        out.push_back({g, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, it.world, g->effectiveColor().a * it.alpha});
    }
    return out;
}

// ---- pointer ------------------------------------------------------------------------------

Graphic* UiSystem::Raycast(float x, float y) { return topmostAt({x, y}); }

bool UiSystem::PointerOverUi(float x, float y) { return Raycast(x, y) != nullptr; }

// Looks on the object itself and then upwards, so a press on a label inside a button finds the
// button. It returns the component rather than the interface, since `press_` keeps a Ref to a
// component.
Component* UiSystem::handlerFor(GameObject* go) const {
    for (Transform* t = go->transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (c->isActiveAndEnabled() && ComponentCast<PointerHandler>(c.get())) return c.get();
    return nullptr;
}

bool UiSystem::HandlePointer(const PointerEvent& e) {
    // Kinds other than a press or a release become drags, which do nothing unless a press is
    // active.
    PointerType t = e.kind == PointerEvent::Kind::Down ? PointerType::Down
                  : e.kind == PointerEvent::Kind::Up   ? PointerType::Up
                                                       : PointerType::Drag;
    return HandlePointer(t, e.x, e.y);
}

bool UiSystem::HandlePointer(PointerType type, float x, float y) {
    Vec2 p{x, y};
    switch (type) {
        case PointerType::Down: {
            // A press whose release never came ends now, without a click.
            if (press_.active) {
                // Cleared before the callback, so that a handler calling back into this system
                // finds no press in progress.
                press_.active = false;
                if (Component* old = press_.handler.get())
                    dynamic_cast<PointerHandler*>(old)->OnPointerUp({p, press_.pressPosition});
            }
            // Looked up after the old press has ended, because its handler may have changed the
            // screen.
            Graphic* h = topmostAt(p);
            Component* handler = h ? handlerFor(h->gameObject()) : nullptr;
            // A press anywhere but on the field being edited ends the edit.
            if (InputField* f = focusedField(); f && static_cast<Component*>(f) != handler) SetFocus(nullptr);
            if (!h) {
                // The press belongs to the world: with no active press here, its drags and its
                // release are answered false as well.
                press_ = {};
                return false;
            }
            // Set even without a handler: a plain panel still takes the press and keeps it from
            // the world.
            press_.active = true;
            press_.handler = handler;
            press_.pressPosition = p;
            if (handler) dynamic_cast<PointerHandler*>(handler)->OnPointerDown({p, p});
            return true;
        }
        case PointerType::Drag: {
            if (!press_.active) return false;
            Component* hc = press_.handler.get();
            // A handler that is gone or disabled hears nothing, but the drag still counts as taken
            // by the UI.
            if (hc && hc->isActiveAndEnabled()) dynamic_cast<PointerHandler*>(hc)->OnDrag({p, press_.pressPosition});
            return true;
        }
        case PointerType::Up: {
            if (!press_.active) return false;
            press_.active = false;
            Component* hc = press_.handler.get();
            if (!hc) return true;
            auto* ph = dynamic_cast<PointerHandler*>(hc);
            PointerEventData e{p, press_.pressPosition};
            ph->OnPointerUp(e);
            Graphic* h = topmostAt(p);  // the release may have changed the screen
            // A click needs the release to end on the same handler, not on the same graphic:
            // pressing a button's label and releasing on its background counts.
            if (h && hc->isActiveAndEnabled() && handlerFor(h->gameObject()) == hc) ph->OnPointerClick(e);
            return true;
        }
    }
    return false;
}

bool UiSystem::ScreenToLocal(const RectTransform* rt, Vec2 screen, Vec2& local) const {
    Vec3 w[4];
    rt->GetWorldCorners(w);
    Vec2 c[4];
    Canvas* cv = rt->canvas();
    bool world = cv && cv->effectiveRenderMode() == RenderMode::WorldSpace;
    for (int i = 0; i < 4; ++i) {
        if (!world) c[i] = {w[i].x, w[i].y};
        else if (!WorldToScreen(w[i], c[i])) return false;
    }
    // Solves screen = c0 + u * ex + v * ey for u and v. With a rectangle from x = -50, width 100,
    // shown between 200 and 400, screen 250 gives u = 0.25 and local x = -25. Points outside give
    // values beyond 0 to 1 and are still answered.
    Vec2 ex = c[3] - c[0], ey = c[1] - c[0], d = screen - c[0];
    float det = cross(ex, ey);
    // A rectangle without area on the screen has no inverse, and dividing by its determinant would
    // blow up.
    if (std::fabs(det) < 1e-9f) return false;
    float u = cross(d, ey) / det, v = cross(ex, d) / det;
    UiRect r = rt->rect();
    local = {r.x + u * r.width, r.y + v * r.height};
    return true;
}

// ---- keyboard focus ---------------------------------------------------------------------

InputField* UiSystem::focusedField() const {
    auto* f = dynamic_cast<InputField*>(focused_.get());
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

void UiSystem::SetFocus(InputField* field) {
    // Read from the Ref rather than through `focusedField`, which hides a disabled field: such a
    // field must still be told that its edit has ended.
    InputField* old = dynamic_cast<InputField*>(focused_.get());
    if (old == field) return;
    focused_ = field;  // first, so that end-of-edit listeners see the new focus
    if (old) old->FocusChanged(false);
    if (field) {
        SDL_StartTextInput();
        field->FocusChanged(true);
    } else {
        SDL_StopTextInput();
    }
}

bool UiSystem::HandleTextInput(std::string_view utf8) {
    InputField* f = focusedField();
    if (!f) return false;
    f->ReceiveText(utf8);
    return true;
}

bool UiSystem::HandleKey(int key) {
    InputField* f = focusedField();
    if (!f) return false;
    switch (key) {
        case SDLK_BACKSPACE: f->ReceiveBackspace(); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        // The three keys end the edit in the same way; nothing passed on from here tells an Escape
        // from a Return.
        case SDLK_ESCAPE: SetFocus(nullptr); return true;
        // Other keys are reported as not taken even while a field is focused, which leaves them to
        // the caller.
        default: return false;
    }
}

bool UiSystem::HandleSdlEvent(const SDL_Event& e) {
    if (e.type == SDL_TEXTINPUT) return HandleTextInput(e.text.text);
    if (e.type == SDL_KEYDOWN) return HandleKey(e.key.keysym.sym);
    return false;
}

// ---- drawing ------------------------------------------------------------------------------

void UiSystem::ReleaseTextures() { cache_.reset(); }

void UiSystem::Draw(SDL_Renderer* r) {
    drawn_ = 0;
    if (!r) return;
    // Textures belong to the renderer that made them, so a different renderer means a new cache.
    if (!cache_ || cache_->renderer() != r) cache_ = std::make_unique<UiTextureCache>(r);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(r, &lw, &lh);
    float realPerCoord = 1;
    snapX_ = snapY_ = 1;
    if (lw > 0 && lh > 0) {
        SDL_RenderGetScale(r, &snapX_, &snapY_);
        // Both branches lead to the same real size: a 540 pixel wide output for the 1080 frame
        // gives 0.5 per unit, through the renderer's scale with a logical size, or through `kx_`
        // without one.
        realPerCoord = snapX_;
    } else {
        SDL_GetRendererOutputSize(r, &lw, &lh);
    }
    frameH_ = float(Display::LogicalHeight());
    kx_ = float(lw) / kFrameW;
    ky_ = float(lh) / frameH_;
    realPerUnit_ = kx_ * realPerCoord;

    collect();
    SDL_BlendMode oldBlend;
    SDL_GetRenderDrawBlendMode(r, &oldBlend);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const Item& it : items_) {
        if (!it.onScreen || it.alpha <= 0) continue;
        float area = std::fabs(cross(it.corners[3] - it.corners[0], it.corners[1] - it.corners[0]));
        float localArea = it.rect.width * it.rect.height;
        // Comparing areas gives one scale for both directions: a 100 by 50 rectangle covering 200
        // by 100 has the ratio 4, so the scale is 2. An empty rectangle has no ratio, and the
        // matrix's determinant stands in.
        float scale = localArea > 0 ? std::sqrt(area / localArea) : std::sqrt(std::fabs(
                          it.toWorld.linear.m[0][0] * it.toWorld.linear.m[1][1] -
                          it.toWorld.linear.m[0][1] * it.toWorld.linear.m[1][0]));
        UiDrawContext ctx{cache_.get(), std::max(scale * realPerUnit_, 0.01f)};
        mesh_.Clear();
        it.graphic->Populate(mesh_, ctx);
        if (mesh_.empty()) continue;
        emit(it, r);
        ++drawn_;
    }
    SDL_SetRenderDrawBlendMode(r, oldBlend);
    cache_->EndFrame();
}

void UiSystem::emit(const Item& it, SDL_Renderer* r) {
    const Mat3& m = it.toWorld.linear;
    // Mirrored and turned graphics fail this test, and world ones are left out because projection
    // may skew them; these go through triangles below.
    bool axisAligned = !it.world && m.m[0][1] == 0 && m.m[1][0] == 0 && m.m[0][0] > 0 && m.m[1][1] > 0;
    const auto& verts = mesh_.vertices();
    const auto& idx = mesh_.indices();
    auto toSdl = [&](Vec2 local, SDL_FPoint& out) {
        Vec3 w = it.toWorld.apply({local.x, local.y, 0});
        Vec2 s{w.x, w.y};
        if (it.world && !WorldToScreen(w, s)) return false;
        // The UI counts y upwards and SDL downwards: in a frame 1920 high, y = 1900 becomes 20
        // before scaling.
        out = {s.x * kx_, (frameH_ - s.y) * ky_};
        return true;
    };
    for (const auto& piece : mesh_.pieces()) {
        if (piece.quad && axisAligned) {
            // Straight copy: much cheaper than triangles on the software renderer.
            const UiVertex& bl = verts[size_t(piece.firstVertex)];
            const UiVertex& tl = verts[size_t(piece.firstVertex + 1)];
            const UiVertex& tr = verts[size_t(piece.firstVertex + 2)];
            SDL_FPoint a{}, b{}, c{};
            toSdl(tl.pos, a);
            toSdl(tr.pos, b);
            toSdl(bl.pos, c);
            // Edges on whole real pixels: pieces that share an edge meet without a seam,
            // and a text drawn at its own size is a plain copy.
            auto sx = [&](float v) { return std::round(v * snapX_) / snapX_; };
            auto sy = [&](float v) { return std::round(v * snapY_) / snapY_; };
            // Both edges are rounded and the size is their difference. With a snap of 1, edges at
            // 10.4 and 20.6 become 10 and 21, and a neighbour starting at 20.6 starts at 21 too.
            SDL_FRect dst{sx(a.x), sy(a.y), sx(b.x) - sx(a.x), sy(c.y) - sy(a.y)};
            Color col = bl.color;
            Uint8 cr = byte(col.r), cg = byte(col.g), cb = byte(col.b), ca = byte(col.a * it.alpha);
            if (ca == 0 || dst.w <= 0 || dst.h <= 0) continue;
            if (piece.texture) {
                int tw = 0, th = 0;
                SDL_QueryTexture(piece.texture, nullptr, nullptr, &tw, &th);
                float u0 = tl.uv.x, v0 = tl.uv.y, u1 = tr.uv.x, v1 = bl.uv.y;
                SDL_Rect src{int(std::lround(u0 * float(tw))), int(std::lround(v0 * float(th))), 0, 0};
                // The size also comes from rounded edges: on a picture 64 wide, 0.25 to 0.75 gives
                // pixels 16 to 48. At least one pixel is kept, so a very thin slice still has
                // something to copy.
                src.w = std::max(1, int(std::lround(u1 * float(tw))) - src.x);
                src.h = std::max(1, int(std::lround(v1 * float(th))) - src.y);
                SDL_SetTextureColorMod(piece.texture, cr, cg, cb);
                SDL_SetTextureAlphaMod(piece.texture, ca);
                SDL_RenderCopyF(r, piece.texture, &src, &dst);
            } else {
                // Opaque fills skip blending: the software renderer then just stores.
                SDL_SetRenderDrawBlendMode(r, ca == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
                SDL_RenderFillRectF(r, &dst);
                // Back to the mode `Draw` has set, which later pieces without a texture rely on.
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            }
            continue;
        }
        std::vector<SDL_Vertex> sv(size_t(piece.vertexCount));
        bool ok = true;
        for (int i = 0; i < piece.vertexCount && ok; ++i) {
            const UiVertex& v = verts[size_t(piece.firstVertex + i)];
            ok = toSdl(v.pos, sv[size_t(i)].position);
            sv[size_t(i)].color = {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a * it.alpha)};
            sv[size_t(i)].tex_coord = {v.uv.x, v.uv.y};
        }
        // One vertex that cannot be projected drops the whole piece, while the mesh's other pieces
        // are still tried.
        if (!ok) continue;
        std::vector<int> si(size_t(piece.indexCount));
        // Mesh indices count from the start of the mesh, but SDL gets this piece's vertices alone:
        // with a first vertex of 8, index 10 becomes 2.
        for (int i = 0; i < piece.indexCount; ++i) si[size_t(i)] = idx[size_t(piece.firstIndex + i)] - piece.firstVertex;
        if (piece.texture) {
            // The colour is already in the vertices here. The modulation stays on a texture after
            // a straight copy, so without this reset an earlier tint would be applied on top.
            SDL_SetTextureColorMod(piece.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(piece.texture, 255);
        }
        SDL_RenderGeometry(r, piece.texture, sv.data(), piece.vertexCount, si.data(), piece.indexCount);
    }
}

}  // namespace tp
