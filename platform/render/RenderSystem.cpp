/*
 * Keeps a flat list of enabled renderers and turns it into a frame. Each listed renderer remembers
 * its own index, so joining and leaving need no search, and leaving just nulls the entry.
 * DrawFrame runs the world pass between BeginFrame and EndFrame; that pass gathers shapes in one
 * reused draw list and flushes it before the overlays run, which puts them on top.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/GameObject.h"

namespace tp {

int RenderSystem::AddOverlay(int order, Overlay fn) {
    const int token = nextToken_++;
    // upper_bound lands after equal orders: with 0, 0, 5 listed, another 0 goes in at index 2.
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, {order, token, std::move(fn)});
    return token;
}

void RenderSystem::RemoveOverlay(int token) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [token](const OverlayEntry& e) { return e.token == token; }),
                    overlays_.end());
}

void RenderSystem::Add(Renderer* r) {
    // A stored index may be stale, so it counts only if the entry there is this renderer.
    if (r->renderSlot_ < renderers_.size() && renderers_[r->renderSlot_] == r) return;
    // Bounds the holes when renderers toggle without a draw: 65 holes among 129 entries are
    // closed, among 130 they stay.
    if (holes_ > 64 && holes_ * 2 > renderers_.size()) closeHoles();
    r->renderSlot_ = renderers_.size();
    renderers_.push_back(r);
}

void RenderSystem::Remove(Renderer* r) {
    if (r->renderSlot_ >= renderers_.size() || renderers_[r->renderSlot_] != r) return;
    // Erasing here would shift the later entries and break their stored indices.
    renderers_[r->renderSlot_] = nullptr;
    ++holes_;
}

void RenderSystem::closeHoles() {
    std::erase(renderers_, nullptr);
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->renderSlot_ = i;
    holes_ = 0;
}

void RenderSystem::Draw() {
    if (Display* d = Display::Current(); d && d->ok()) DrawFrame(*d);
}

void RenderSystem::DrawFrame(Display& d) {
    Camera* cam = Camera::main();
    const Color bg = cam ? cam->backgroundColor : Color::black();
    d.BeginFrame(bg.r, bg.g, bg.b);
    if (cam) DrawWorld(d, cam);
    for (auto& o : overlays_) o.fn(d);
    d.EndFrame();
}

void RenderSystem::DrawWorld(Display& d, Camera* cam) {
    const Camera::View view = cam->view();
    RenderContext ctx{view, list_, &d};
    list_.Clear();
    // The loop dereferences the entries, so the nulls must go first.
    if (holes_) closeHoles();
    for (Renderer* r : renderers_) {
        if (!r->gameObject()->activeInHierarchy()) continue;
        list_.SetKey(r->sortKey(view));
        r->Collect(ctx);
    }
    lastShapes_ = list_.shapeCount();
    list_.Flush(d.renderer());
}

}  // namespace tp
