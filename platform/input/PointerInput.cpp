#include "platform/input/PointerInput.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/input/WorldPicking.h"
#include "platform/render/Display.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiSystem.h"

namespace tp {
namespace {
thread_local PointerInput::UiHandler t_ui;
thread_local PointerInput::WorldPicker t_picker;

// Without a hook of its own the scene's UI (when it has one) sees the pointer first.
bool ToUi(Scene& scene, const PointerEvent& e) {
    // An installed hook replaces the scene's UI entirely: its answer is final even when it is
    // false.
    if (t_ui) return t_ui(e);
    UiSystem* ui = scene.FindSystem<UiSystem>();
    if (!ui) return false;
    auto type = e.kind == PointerEvent::Kind::Down ? UiSystem::PointerType::Down
                : e.kind == PointerEvent::Kind::Up ? UiSystem::PointerType::Up
                                                   : UiSystem::PointerType::Drag;
    return ui->HandlePointer(type, e.x, e.y);
}
}  // namespace

// Input is shared by the thread, so a press held in an earlier scene would otherwise still count
// as held here.
PointerInput::PointerInput(Scene& scene) : scene_(scene) { Input::Reset(); }

void PointerInput::SetUiHandler(UiHandler h) { t_ui = std::move(h); }
void PointerInput::SetWorldPicker(WorldPicker p) { t_picker = std::move(p); }

GameObject* PointerInput::pressed() const { return pressed_.get(); }

void PointerInput::Inject(const PointerEvent& e) {
    if (!focused_) return;
    queue_.push_back(e);
}

void PointerInput::SetFocused(bool focused, bool releaseHeld) {
    if (focused == focused_) return;
    if (!focused && releaseHeld && Input::s_held)
        queue_.push_back({PointerEvent::Kind::Up, Input::s_x, Input::s_y});
    focused_ = focused;
}

void PointerInput::FeedSdlEvent(const SDL_Event& e) {
    PointerEvent p;
    float x = 0, y = 0;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; their mouse copies would double them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            p.kind = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
            x = float(e.button.x);
            y = float(e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            x = float(e.motion.x);
            y = float(e.motion.y);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Only the first finger down is the primary pointer.
            if (e.type == SDL_FINGERDOWN) {
                if (touchActive_) return;
                touchActive_ = true;
                p.kind = PointerEvent::Kind::Down;
            } else if (!touchActive_) {
                return;
            } else if (e.type == SDL_FINGERUP) {
                touchActive_ = false;
                p.kind = PointerEvent::Kind::Up;
            }
            Display::FingerToLogical(e.tfinger.x, e.tfinger.y, p.x, p.y);
            Inject(p);
            return;
        }
        default:
            return;
    }
    // The renderer's logical size already put mouse positions in the logical frame.
    Display::MouseEventToLogical(x, y, p.x, p.y);
    Inject(p);
}

void PointerInput::send(GameObject* go, void (*call)(Component*)) {
    if (!go) return;
    // A copy: a handler may add or remove components of the object. (Removed ones are
    // freed only at the end of the frame, so the copy's pointers hold till then.)
    Component* few[16];
    std::vector<Component*> many;
    const auto& comps = go->components();
    Component** targets = few;
    if (comps.size() > std::size(few)) {
        many.resize(comps.size());
        targets = many.data();
    }
    const size_t n = comps.size();
    for (size_t i = 0; i < n; ++i) targets[i] = comps[i].get();
    for (size_t i = 0; i < n; ++i)
        if (targets[i]->isActiveAndEnabled()) call(targets[i]);
}

void PointerInput::handle(const PointerEvent& e) {
    // Runs before the checks below, so the recording also holds presses and releases that are then
    // ignored.
    if (recorder_) recorder_(Time::frameCount(), e);
    Input::s_x = e.x;
    Input::s_y = e.y;
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (Input::s_held) return;  // a second press without a release: keep the first
            Input::s_down = true;
            Input::s_held = true;
            if (ToUi(scene_, e)) {
                uiCaptured_ = true;
                return;
            }
            if (GameObject* go = t_picker ? t_picker(e.x, e.y) : PickWorldObject(scene_, e.x, e.y)) {
                pressed_ = go;
                pressedThisFrame_ = true;
                send(go, [](Component* c) { c->OnMouseDown(); });
            }
            return;
        case PointerEvent::Kind::Move:
            // World objects get no call for a move; their OnMouseDrag handlers find the new
            // position in Input.
            if (uiCaptured_) ToUi(scene_, e);
            return;
        case PointerEvent::Kind::Up:
            // A release without a handled press does nothing beyond moving the position.
            if (!Input::s_held) return;
            Input::s_held = false;
            Input::s_up = true;
            if (uiCaptured_) {
                uiCaptured_ = false;
                ToUi(scene_, e);
                return;
            }
            if (GameObject* go = pressed_.get()) {
                // Cleared before the calls, so a handler that asks pressed() already gets null.
                pressed_ = nullptr;
                send(go, [](Component* c) { c->OnMouseUp(); });
            }
            pressed_ = nullptr;
            return;
    }
}

void PointerInput::PointerEvents() {
    // Cleared here and not at the end, so the flags can be read for the rest of the frame.
    Input::s_down = false;
    Input::s_up = false;
    pressedThisFrame_ = false;
    // Handlers may inject events while the loop runs; those land in the emptied queue and wait for
    // the next phase.
    auto events = std::move(queue_);
    queue_.clear();
    // A press and release queued together set both flags and give OnMouseDown, then OnMouseUp, but
    // no drag.
    for (const PointerEvent& e : events) handle(e);
    // The held object is dragged once per frame, from the frame after its press.
    if (GameObject* go = pressed_.get())
        if (Input::s_held && !pressedThisFrame_) send(go, [](Component* c) { c->OnMouseDrag(); });
}

}  // namespace tp
