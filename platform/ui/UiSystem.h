#pragma once
// The scene's UI: drawing every canvas and routing the pointer to its controls.
//
// Canvases register themselves while enabled. A draw walks the canvases in order
// (world canvases, then screen-space ones, each group by sorting order), lays out
// their trees top-down and collects the active graphics in hierarchy order with the
// alpha of their canvas groups, and draws them back to front. A hit test walks the
// same way and answers the last graphic in that order under the point that is a
// raycast target under groups that block raycasts.
// A hit test keeps what its walk found until something the walk read changes (marked
// transforms report their changes, the rest is compared), so a screen that stands
// still is walked once however often it is pressed.
// World canvases are drawn (labels over models) but never take the pointer.
//
// Pointer routing: the input layer calls `HandlePointer` first with every press,
// drag and release (logical pixels, origin bottom-left, y up); a true answer means
// the UI took it and the world must not see it. A press that the UI took keeps
// its drags and its release for the UI, wherever the pointer goes.
//
// Drawing: the system adds itself as an overlay of the scene's RenderSystem when it
// is created, so every drawn frame gets the canvases on top of the world; `Draw`
// can also be called directly with any renderer.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/PointerEvent.h"
#include "platform/render/Camera.h"

#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SceneSystem.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

struct SDL_Renderer;
union SDL_Event;

namespace tp {

class Canvas;
class CanvasGroup;
class Component;
class Graphic;
class InputField;
class RectTransform;
class Scene;
class UiTextureCache;

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    enum class PointerType { Down, Drag, Up };

    /// Routes one pointer event to the UI; true when the UI takes it.
    bool HandlePointer(PointerType type, float x, float y);
    /// The same for the input layer's events (Move is a drag while pressed).
    bool HandlePointer(const PointerEvent& e);
    /// Whether a press at this point would land on the UI.
    bool PointerOverUi(float x, float y);
    /// The topmost graphic that takes the pointer at this point, or null.
    Graphic* Raycast(float x, float y);

    /// Typed text for the focused input field; true when a field took it.
    bool HandleTextInput(std::string_view utf8);
    /// A key press (SDL_Keycode) for the focused input field; true when taken.
    bool HandleKey(int sdlKeycode);
    /// SDL_TEXTINPUT and SDL_KEYDOWN for the focused input field; true when taken.
    bool HandleSdlEvent(const SDL_Event& e);
    InputField* focusedField() const;
    /// Moves the keyboard focus (null: none); the field losing it ends its edit.
    void SetFocus(InputField* field);

    /// Draws every active canvas onto `renderer`, whose coordinates are the logical
    /// 1080 x 1920 frame (its logical size) or, when it has no logical size, its
    /// whole output. Textures are made for this renderer and kept until the system
    /// goes or `ReleaseTextures`; the renderer must outlive them.
    void Draw(SDL_Renderer* renderer);
    /// Destroys the textures made so far (call before destroying their renderer).
    void ReleaseTextures();
    /// Graphics drawn by the last `Draw`.
    int drawnGraphics() const { return drawn_; }

    /// What a frame draws now, back to front: each visible graphic with the box it
    /// covers on the logical screen (a text's box is its ink, not its rect). For
    /// layout checks and tools; drawing does not use it.
    struct Drawn {
        Graphic* graphic;
        UiRect box;   // logical pixels, origin bottom-left
        bool world;   // on a world canvas (labels over models)
        float alpha = 1;  // its colour's alpha times its canvas groups': how much it covers what lies under
    };
    std::vector<Drawn> DrawnNow();

    /// How world canvases reach the screen: world point to logical screen pixels,
    /// false when the point cannot be seen (behind the camera). Without one set, the
    /// main camera of the scene projects (as it stood when the frame was collected).
    using WorldToScreenFn = std::function<bool(Vec3 world, Vec2& screen)>;
    void SetWorldToScreen(WorldToScreenFn fn) { worldToScreen_ = std::move(fn); }
    bool WorldToScreen(Vec3 world, Vec2& screen) const;
    /// A logical screen point in `rt`'s own space (pivot at the origin); false when
    /// `rt` is not on a screen-space canvas or is degenerate.
    bool ScreenToLocal(const RectTransform* rt, Vec2 screen, Vec2& local) const;

    // ---- registry (Canvas only) -----------------------------------------------------
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);

private:
    struct Item {
        Graphic* graphic;
        Affine toWorld;     // graphic space to world (screen for screen-space canvases)
        UiRect rect;
        float alpha;        // product of the canvas groups above
        bool world;
        bool onScreen;      // corners could be projected
        Vec2 corners[4];    // on the logical screen: bottom-left, top-left, top-right, bottom-right
    };
    struct Press {
        bool active = false;
        Ref<Component> handler;
        Vec2 pressPosition;
    };

    struct ItemCollector;
    struct PointerProbe;
    // A canvas drawn as a root, and whether it is a world canvas.
    struct Root {
        Canvas* canvas;
        bool world;
    };
    // What the pointer's last walk read and found: while none of it has changed (the
    // count of changes to the transforms it marked, the roots, the groups' values, the
    // press scales, which graphics are targets), its targets are where they were.
    struct PointerHeld {
        struct Target {
            Graphic* graphic;
            Vec2 corners[4];  // on the logical screen
        };
        struct Group {
            CanvasGroup* group;
            float alpha;
            bool blocks, ignoreParents;
        };
        bool valid = false;
        uint64_t changes = 0;  // Transform::watchedChanges() after the walk
        std::vector<Canvas*> roots;  // the screen-space roots walked, in order
        std::vector<float> rootScales;
        std::vector<Target> targets;  // in drawing order
        std::vector<Graphic*> nonTargets;
        std::vector<Group> groups;
        std::vector<std::pair<RectTransform*, float>> pressScales;
        std::vector<Root> sorted;  // (room for the roots of the next check)
        bool stillHolds(const std::vector<Root>& sortedRoots) const;
    };
    void takeMainView();  // the main camera as it stands, for world canvases
    void sortedRoots(std::vector<Root>& roots) const;  // in drawing order
    // The walk over the canvases (`roots`, from `sortedRoots`): lays out their trees and
    // hands each active graphic, in hierarchy order, to `sink` (a drawing collector or a
    // pointer probe). For the pointer, world canvases are left out: they never take it,
    // and the labels over a crowd are most of the walk.
    template <typename Sink>
    void walk(Sink& sink, bool forPointer, const std::vector<Root>& roots);
    // `plain`: `a`'s matrix is a plain scale (finite, +0 off the diagonal).
    template <typename Sink>
    void visit(Sink& sink, GameObject* go, const Affine& a, bool plain, const UiRect* rect, float alpha,
               bool blocks, bool world);
    // Lays out and gathers every graphic into `items_`, for drawing.
    void collect();
    void addItem(Graphic* g, const Affine& a, const UiRect& r, float alpha, bool world);
    // Lays out as `collect` does and answers the topmost graphic that takes the pointer
    // at `p`, without gathering anything else.
    Graphic* topmostAt(Vec2 p);
    Component* handlerFor(GameObject* go) const;
    void emit(const Item& it, SDL_Renderer* r);

    Scene& scene_;
    std::vector<Canvas*> canvases_;
    std::vector<Item> items_;
    std::unique_ptr<UiTextureCache> cache_;
    UiMesh mesh_;
    WorldToScreenFn worldToScreen_;
    std::optional<Camera::View> mainView_;  // the main camera, taken at each walk or hit test
    Press press_;
    PointerHeld pointer_;
    Ref<Component> focused_;
    int drawn_ = 0;
    // Mapping of the logical frame to the renderer being drawn.
    float frameH_ = 1920;  // the logical frame's height this frame
    float kx_ = 1, ky_ = 1, realPerUnit_ = 1;
    float snapX_ = 1, snapY_ = 1;  // real pixels per renderer coordinate
};

}  // namespace tp
