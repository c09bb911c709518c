#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
// A sequence is a function returning `Task`. `Component::StartCoroutine(task)` runs
// it at once up to its first wait and hands it to the scene's scheduler, which owns
// it from then on. Inside, a sequence may
//     co_await Wait{0.1f};        // game time: frozen while the time scale is 0
//     co_await WaitReal{1.0f};    // real time
//     co_await NextFrame{};       // after the next frame's Update
//     co_await EndOfFrame{};      // at the end of this frame, after drawing
//     co_await WaitUntil{&pred};  // once pred holds: asked once per frame after Update,
//     co_await WaitWhile{&pred};  // or once it no longer does; from the next frame
//     co_await EndOfFrameWhile{&pred};  // at this frame's end, then at each frame's end
//                                 // while pred holds (asked there, in the resuming order)
//     co_await SubSequence();     // runs the other Task at once, resumes when it ends
//     co_await someHandle;        // waits for a separately started sequence to end
// A predicate is a named std::function of the sequence, alive while it waits: an awaiter
// holds only its address. With GCC 12 an awaiter that owned a std::function freed its
// memory twice (a predicate capturing more than 16 bytes, even one the wait had copied).
// Ownership: a nested Task belongs to the frame of the sequence awaiting it, so
// stopping the outer sequence destroys the inner one too. A sequence stops when its
// owner's object is deactivated or removed, or when stopped through its handle; its
// frame is freed at the next safe point of the frame loop, never while it runs.
// Waits resume in a stable order: the order the sequences were started.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tp {

class Component;
class CoroutineScheduler;

namespace detail {
enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Sequence };
struct SequenceState;
}  // namespace detail

/// The return type of a timed sequence.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        detail::SequenceState* state = nullptr;
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const { return bool(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a Task from another sequence runs it as a nested step.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    void reset() { if (h_) { h_.destroy(); h_ = {}; } }
    Handle h_;
};

namespace detail {
/// The scheduler's record of one started sequence.
struct SequenceState {
    uint64_t id = 0;
    Task::Handle root;
    Task::Handle leaf;  // the innermost suspended sequence, resumed next
    Component* owner = nullptr;
    WaitKind kind = WaitKind::None;
    double until = 0;
    int frame = 0;        // frame of the suspension
    uint64_t pass = 0;    // end-of-frame pass counter at the suspension
    const std::function<bool()>* predicate = nullptr;        // WaitUntil's or WaitWhile's
    bool whileHolds = false;                                 // WaitWhile: due once it fails
    const std::function<bool()>* endOfFrameWhile = nullptr;  // EndOfFrameWhile's predicate
    std::weak_ptr<SequenceState> awaited;  // for WaitKind::Sequence
    bool done = false;
    bool stopped = false;
    void suspend(Task::Handle h, WaitKind k);
};
}  // namespace detail

/// A handle to a started sequence: stop it or wait for it.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<detail::SequenceState> s) : s_(std::move(s)) {}
    /// Whether the sequence is still running (started, not finished, not stopped).
    bool running() const;
    /// Stops the sequence; it never resumes again. Harmless on a finished one.
    void Stop();

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}

private:
    std::weak_ptr<detail::SequenceState> s_;
};

struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};
struct WaitReal {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};
/// `while ((*predicate)()) co_await EndOfFrame{};` after a first EndOfFrame, without
/// resuming the sequence for every frame it goes on: the scheduler asks the predicate at
/// the moment the sequence would have been resumed, and resumes it once it answers false.
/// The predicate is a named local of the sequence (see the top of this file).
struct EndOfFrameWhile {
    const std::function<bool()>* predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};
/// Until (*predicate)() holds, asked once per frame after Update from the next frame.
struct WaitUntil {
    const std::function<bool()>* predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};
/// While (*predicate)() holds, asked as WaitUntil asks.
struct WaitWhile {
    const std::function<bool()>* predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) noexcept;
    void await_resume() noexcept {}
};

}  // namespace tp
