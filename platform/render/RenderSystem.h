#pragma once
// The scene's draw pass: the world through the main camera, then the overlays.
//
// Created on first use by `Scene::GetSystem<RenderSystem>()` (every renderer does
// that when it is enabled). In the frame's Draw phase, when the thread has a
// current Display, it:
//   1. begins the frame, cleared to the main camera's background colour (black
//      without a camera);
//   2. draws every enabled renderer on an active object, sorted as Renderer.h says;
//   3. calls the overlays by ascending order (ties: the order they were added) — the
//      UI toolkit adds one that draws the screen-space canvases on top;
//   4. ends the frame (presents a window).
// Without a current display nothing is drawn. Overlays live as long as this system,
// which is replaced at a scene reload: whoever adds one adds it again after a
// reload (the UI's own per-scene system does so when it is created).
#include <functional>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/runtime/SceneSystem.h"

namespace tp {

class Scene;
class Display;
class Camera;
class Renderer;

class RenderSystem : public SceneSystem {
public:
    using Overlay = std::function<void(Display&)>;

    explicit RenderSystem(Scene& scene) : scene_(scene) {}

    void Draw() override;
    /// Draws after every other system's Draw.
    int order() const override { return 1000; }

    /// Adds a drawer called after the world each frame, lowest order first; returns a
    /// token for RemoveOverlay. Overlays must not add or remove overlays while drawn.
    int AddOverlay(int order, Overlay fn);
    void RemoveOverlay(int token);

    /// Draws the world of this scene with `camera` into the display's current frame
    /// (steps 2 of a frame, without beginning or ending it).
    void DrawWorld(Display& display, Camera* camera);
    /// Draws one whole frame into `display` (steps 1 to 4).
    void DrawFrame(Display& display);

    /// Renderers register themselves while enabled on an active object.
    void Add(Renderer* r);
    void Remove(Renderer* r);
    size_t rendererCount() const { return renderers_.size() - holes_; }
    /// Shapes drawn in the last frame (for benchmarks).
    size_t lastShapeCount() const { return lastShapes_; }

    Scene& scene() { return scene_; }

private:
    struct OverlayEntry { int order; int token; Overlay fn; };
    Scene& scene_;
    // In the order they came; a removed one leaves a hole until the next draw (or until
    // holes are most of the list), so that removing one costs no search.
    std::vector<Renderer*> renderers_;
    size_t holes_ = 0;
    void closeHoles();
    std::vector<OverlayEntry> overlays_;
    int nextToken_ = 1;
    DrawList list_;
    size_t lastShapes_ = 0;
};

}  // namespace tp
