#pragma once
// Pointer routing, once per frame in the scene's pointer phase.
//
// Events come from the window (FeedSdlEvent) or are injected (tests, the autopilot,
// replays) and are queued; the pointer phase handles the queue in order:
//   - a press goes to the UI first; if the UI takes it, the UI also gets the moves
//     and the release of that press;
//   - otherwise the object under the pointer (the world picker: colliders hit by a
//     ray from the main camera) gets OnMouseDown on each of its active behaviours;
//   - while a press on an object is held, that object gets OnMouseDrag once per
//     frame (from the frame after the press), and OnMouseUp at the release, wherever
//     the pointer is then.
// Input's down/up flags are true for the one frame in which they happened.
// Without focus nothing new is accepted and a held press is released.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/PointerEvent.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SceneSystem.h"

union SDL_Event;

namespace tp {

class GameObject;
class Scene;

class PointerInput : public SceneSystem {
public:
    /// Returns whether the UI took the event.
    using UiHandler = std::function<bool(const PointerEvent&)>;
    /// The object whose collider is under the logical point, or null.
    using WorldPicker = std::function<GameObject*(float x, float y)>;
    /// Sees every event as it is handled, with the frame it is handled in.
    using Recorder = std::function<void(int frame, const PointerEvent&)>;

    explicit PointerInput(Scene& scene);

    /// Queues an event for this frame's pointer phase (or the next frame's, when
    /// the phase already ran).
    void Inject(const PointerEvent& e);
    /// Queues an event a recorded run handled: taken with or without focus (a replay
    /// gives exactly the events the recording handled, the release of a lost focus
    /// included).
    void InjectRecorded(const PointerEvent& e) { queue_.push_back(e); }
    /// Converts a window event (mouse, or the first finger as the primary pointer) and
    /// queues it. SDL delivers both already mapped into the renderer's logical frame.
    void FeedSdlEvent(const SDL_Event& e);
    /// Focus: losing it releases a held press and drops new events until it returns.
    /// `releaseHeld` false: a replay, whose log already holds that release.
    void SetFocused(bool focused, bool releaseHeld = true);
    bool focused() const { return focused_; }

    /// The UI toolkit's hook, and a picker replacing the default one (PickWorldObject:
    /// colliders under a ray from the main camera); either may be empty.
    static void SetUiHandler(UiHandler h);
    static void SetWorldPicker(WorldPicker p);
    void SetRecorder(Recorder r) { recorder_ = std::move(r); }

    /// The object pressed now, if any.
    GameObject* pressed() const;

    void PointerEvents() override;
    int order() const override { return 0; }

private:
    void handle(const PointerEvent& e);
    void send(GameObject* go, void (*call)(class Component*));

    Scene& scene_;
    std::vector<PointerEvent> queue_;
    Ref<GameObject> pressed_;
    bool pressedHeld_ = false;
    bool uiCaptured_ = false;
    bool pressedThisFrame_ = false;
    bool focused_ = true;
    bool touchActive_ = false;
    Recorder recorder_;
};

}  // namespace tp
