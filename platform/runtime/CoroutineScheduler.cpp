/*
 * Keeps started sequences in starting order and resumes the due ones at two points of a frame:
 * after Update and at its end. Stopping or finishing just flags a sequence, and Collect destroys
 * its frame later, so the list does not shrink while it is walked. An owner counts its live
 * sequences; lowering the count goes together with clearing the owner pointer, so it drops once
 * per sequence.
 */
#include "platform/runtime/CoroutineScheduler.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Time.h"

namespace tp {

// Waits compare times with this slack so that 12 frames of 1/60 s make 0.2 s.
static constexpr double kTimeSlack = 1e-6;

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

Coroutine CoroutineScheduler::Start(Component* owner, Task task) {
    if (!task.valid()) return {};
    auto st = std::make_shared<detail::SequenceState>();
    st->id = ++nextId_;
    st->root = task.release();
    st->root.promise().state = st.get();
    st->leaf = st->root;
    // A raw pointer, so a component's sequences must be stopped or finished before it is freed.
    st->owner = owner;
    if (owner) ++owner->ownedSequences_;
    // Listed before it first runs, so a body that stops its owner's sequences stops itself as
    // well.
    states_.push_back(st);
    Coroutine handle{st};
    resume(*st);
    return handle;
}

void CoroutineScheduler::resume(detail::SequenceState& s) {
    s.kind = detail::WaitKind::None;
    s.predicate = nullptr;
    s.endOfFrameWhile = nullptr;
    s.leaf.resume();
    if (s.done && s.owner) { --s.owner->ownedSequences_; s.owner = nullptr; }
}

void CoroutineScheduler::StopOwnedBy(Component* owner) {
    if (!owner || owner->ownedSequences_ == 0) return;
    for (auto& s : states_)
        if (s->owner == owner) {
            s->stopped = true;
            s->owner = nullptr;
            --owner->ownedSequences_;
        }
}

void CoroutineScheduler::ResumeAfterUpdate() {
    using K = detail::WaitKind;
    const int frame = Time::frameCount();
    const double now = Time::timeAsDouble();
    const double real = Time::realtimeAsDouble();
    // Index loop: sequences started meanwhile are appended and have already run.
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::SequenceState& s = *states_[i];
        // A sequence suspended in frame 7 is first looked at in frame 8, so even a wait of 0
        // seconds lasts until the next frame.
        if (s.done || s.stopped || s.frame >= frame) continue;
        bool due = false;
        switch (s.kind) {
            case K::GameTime: due = now + kTimeSlack >= s.until; break;
            case K::RealTime: due = real + kTimeSlack >= s.until; break;
            case K::NextFrame: due = true; break;
            // WaitUntil has whileHolds false and is due on true; WaitWhile has it true and is due
            // on false. A null or empty predicate is never due.
            case K::Until: due = s.predicate && *s.predicate && (*s.predicate)() != s.whileHolds; break;
            case K::Sequence: {
                auto a = s.awaited.lock();
                // A state already freed counts as ended.
                due = !a || a->done || a->stopped;
                break;
            }
            default: break;
        }
        // The predicate may have stopped this very sequence.
        if (due && !s.stopped) resume(*states_[i]);
    }
}

void CoroutineScheduler::ResumeEndOfFrame() {
    // Raised first: a sequence that waits again during pass 5 records 5 and is due in pass 6.
    const uint64_t pass = ++endOfFramePass_;
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::SequenceState& s = *states_[i];
        if (s.done || s.stopped || s.kind != detail::WaitKind::EndOfFrame || s.pass >= pass) continue;
        if (s.endOfFrameWhile) {
            // EndOfFrameWhile: still waiting is what resuming would have found, and the
            // sequence suspends again at once.
            if ((*s.endOfFrameWhile)()) {
                s.frame = Time::frameCount();
                s.pass = pass;
                continue;
            }
            if (s.stopped) continue;  // the predicate may have stopped this very sequence
        }
        resume(s);
    }
}

void CoroutineScheduler::Collect() {
    std::erase_if(states_, [](const std::shared_ptr<detail::SequenceState>& s) {
        if (!s->done && !s->stopped) return false;
        if (s->owner) { --s->owner->ownedSequences_; s->owner = nullptr; }
        // Destroying the outermost frame also frees the nested ones, whose tasks live inside it;
        // the sequence must not be running here.
        if (s->root) { s->root.destroy(); s->root = {}; }
        s->done = true;
        return true;
    });
}

void CoroutineScheduler::Clear() {
    for (auto& s : states_) {
        // Flagging the whole list first makes Collect free all of it.
        s->stopped = true;
        if (s->owner) { --s->owner->ownedSequences_; s->owner = nullptr; }
    }
    Collect();
}

size_t CoroutineScheduler::running() const {
    size_t n = 0;
    for (auto& s : states_) n += (!s->done && !s->stopped);
    return n;
}

}  // namespace tp
