#pragma once
// The scene's owner of started sequences (see Coroutine.h for the rules).
#include <memory>
#include <vector>

#include "platform/runtime/Coroutine.h"

namespace tp {

class Component;

class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    /// Takes `task`, runs it up to its first wait, returns its handle.
    Coroutine Start(Component* owner, Task task);
    /// Stops every sequence owned by `owner`.
    void StopOwnedBy(Component* owner);
    /// Resumes the sequences due after Update (step 4 of the frame).
    void ResumeAfterUpdate();
    /// Resumes the sequences waiting for the end of the frame.
    void ResumeEndOfFrame();
    /// Frees finished and stopped sequences; call only from the frame loop.
    void Collect();
    /// Stops and frees everything.
    void Clear();
    size_t running() const;

private:
    void resume(detail::SequenceState& s);
    std::vector<std::shared_ptr<detail::SequenceState>> states_;
    uint64_t nextId_ = 0;
    uint64_t endOfFramePass_ = 0;
    bool resuming_ = false;
    friend struct detail::SequenceState;
    friend struct EndOfFrame;
public:
    uint64_t endOfFramePass() const { return endOfFramePass_; }
};

}  // namespace tp
