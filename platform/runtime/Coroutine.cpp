/*
 * Records what a sequence waits for when it suspends. An awaiter stores its condition in the state
 * of its sequence and then calls suspend, which notes the innermost frame and the kind of wait for
 * the scheduler to read. Nested tasks share the state of the sequence awaiting them and hand
 * control back to it when they end.
 */
#include "platform/runtime/Coroutine.h"

#include "platform/runtime/CoroutineScheduler.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/Time.h"

namespace tp {
namespace detail {
void SequenceState::suspend(Task::Handle h, WaitKind k) {
    leaf = h;
    kind = k;
    frame = Time::frameCount();
    // Lets the scheduler tell a wait begun during an end-of-frame pass from one begun before it.
    if (Scene* s = Scene::Current()) pass = s->scheduler().endOfFramePass();
}
}  // namespace detail

namespace {
detail::SequenceState& stateOf(Task::Handle h) { return *h.promise().state; }
}  // namespace

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A nested task passes control straight to its awaiting parent; the outermost one has no
    // continuation and marks the sequence done.
    if (p.continuation) return p.continuation;
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
    // Set before the nested body runs, since its own waits look up the state through its promise.
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    return h_;
}

bool Coroutine::running() const {
    auto s = s_.lock();
    return s && !s->done && !s->stopped;
}

void Coroutine::Stop() {
    auto s = s_.lock();
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    // Clearing the owner keeps the count from being lowered a second time when the scheduler frees
    // the sequence.
    if (s->owner) { --s->owner->ownedSequences_; s->owner = nullptr; }
}

void Coroutine::await_suspend(Task::Handle h) noexcept {
    auto& st = stateOf(h);
    st.awaited = s_;
    st.suspend(h, detail::WaitKind::Sequence);
}

void Wait::await_suspend(Task::Handle h) noexcept {
    auto& st = stateOf(h);
    st.until = Time::timeAsDouble() + seconds;
    st.suspend(h, detail::WaitKind::GameTime);
}
void WaitReal::await_suspend(Task::Handle h) noexcept {
    auto& st = stateOf(h);
    st.until = Time::realtimeAsDouble() + seconds;
    st.suspend(h, detail::WaitKind::RealTime);
}
void NextFrame::await_suspend(Task::Handle h) noexcept { stateOf(h).suspend(h, detail::WaitKind::NextFrame); }
void EndOfFrame::await_suspend(Task::Handle h) noexcept { stateOf(h).suspend(h, detail::WaitKind::EndOfFrame); }
void EndOfFrameWhile::await_suspend(Task::Handle h) noexcept {
    auto& st = stateOf(h);
    st.endOfFrameWhile = predicate;
    st.suspend(h, detail::WaitKind::EndOfFrame);
}
void WaitUntil::await_suspend(Task::Handle h) noexcept {
    auto& st = stateOf(h);
    st.predicate = predicate;
    st.whileHolds = false;
    st.suspend(h, detail::WaitKind::Until);
}
void WaitWhile::await_suspend(Task::Handle h) noexcept {
    auto& st = stateOf(h);
    st.predicate = predicate;
    st.whileHolds = true;
    st.suspend(h, detail::WaitKind::Until);
}

}  // namespace tp
