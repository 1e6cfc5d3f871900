// Timed sequences as C++20 coroutines. A routine runs at once up to its first wait, then resumes
// from the frame loop; it is stopped by its owner (stop calls, deactivation, destruction).
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/Handle.h"

namespace engine {

class Component;
class Routine;

namespace detail {

// The kind picks where the scheduler files a suspended routine: Seconds, RealSeconds, NextFrame
// and Poll share one list, EndOfFrame and PhysicsStep have one each. Child is in no list, because
// the end of the child wakes the parent. None holds while the body runs.
enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Poll, Child };

// Scheduler's record of one started routine. The promise, the waiter lists and the parent and
// child links point to it by raw address, so it must outlive them all.
struct RoutineState {
    uint64_t id = 0;
    std::coroutine_handle<> frame;
    Handle<Component> owner;
    // Compared by address when stopping by owner; the scheduler reads the component itself through
    // the handle above, which can come back empty.
    Component* ownerRaw = nullptr;
    std::string name;
    RoutineState* parent = nullptr;
    RoutineState* child = nullptr;
    WaitKind wait = WaitKind::None;
    // On the clock of the wait kind: frame stamp for Seconds, precise real time for RealSeconds.
    // Other kinds leave it unset.
    double due = 0;
    // Frame in which the wait began; the frame list resumes a routine only in a later one.
    int64_t waitFrame = 0;
    uint64_t waitSeq = 0;
    std::function<bool()> poll;
    // Set when the body has ended, while stopped means it was cut short. Either one makes the
    // record ready to be freed.
    bool done = false;
    bool stopped = false;
};

// Hooks of the scheduler that the awaiters use.
void routineWait(RoutineState& s, WaitKind kind, double duration, std::function<bool()> poll = {});
bool routineStartChild(RoutineState& parent, Routine&& child);
void routineFinished(RoutineState& s);
void routineFailed(RoutineState& s);

// Matches by shape, so a type needs no base class to be awaited: a stillWaiting() that converts to
// bool is enough.
template <class T>
concept PollAwaitable = requires(T& t) {
    { t.stillWaiting() } -> std::convertible_to<bool>;
};

}  // namespace detail

namespace wait {
// Scaled game seconds; 0 or less waits one frame.
struct seconds {
    explicit seconds(float t) : duration(t) {}
    float duration;
};
// Real seconds, unaffected by the time scale.
struct realSeconds {
    explicit realSeconds(float t) : duration(t) {}
    float duration;
};
struct nextFrame {};
struct endOfFrame {};
struct physicsStep {};
// Waits while pred() is true; first asked on the next frame.
struct whileTrue {
    std::function<bool()> pred;
    bool stillWaiting() { return pred(); }
};
// Inverts the question: the routine resumes on the first frame where done() returns true.
inline whileTrue until(std::function<bool()> done) {
    return whileTrue{[d = std::move(done)] { return !d(); }};
}
}  // namespace wait

// Move-only owner of a coroutine frame until the scheduler takes it with release(). A routine that
// is never started is destroyed here without having run any of its body.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body must not run before the scheduler has stored the state pointer in the promise,
        // since the awaiters copy that pointer.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            // Staying suspended at the end keeps the frame alive, so the scheduler can still
            // destroy it through its handle later.
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().state) detail::routineFinished(*h.promise().state);
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            detail::RoutineState* state;
            detail::WaitKind kind;
            double duration;
            std::function<bool()> poll;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) { detail::routineWait(*state, kind, duration, std::move(poll)); }
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            detail::RoutineState* state;
            Routine* child;
            bool await_ready() const noexcept { return false; }
            // Returning false resumes the awaiting routine at once, which happens when the child
            // ended without waiting.
            bool await_suspend(std::coroutine_handle<>) { return detail::routineStartChild(*state, std::move(*child)); }
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(wait::seconds w) { return {state, detail::WaitKind::Seconds, w.duration, {}}; }
        WaitAwaiter await_transform(wait::realSeconds w) {
            return {state, detail::WaitKind::RealSeconds, w.duration, {}};
        }
        WaitAwaiter await_transform(wait::nextFrame) { return {state, detail::WaitKind::NextFrame, 0, {}}; }
        WaitAwaiter await_transform(wait::endOfFrame) { return {state, detail::WaitKind::EndOfFrame, 0, {}}; }
        WaitAwaiter await_transform(wait::physicsStep) { return {state, detail::WaitKind::PhysicsStep, 0, {}}; }
        ChildAwaiter await_transform(Routine&& child) { return {state, &child}; }
        // The awaited variable is moved from and left empty; awaiting it a second time goes
        // straight on.
        ChildAwaiter await_transform(Routine& child) { return {state, &child}; }
        // Keeps only the address of the awaited object, which must stay alive until the wait ends.
        template <detail::PollAwaitable A>
        WaitAwaiter await_transform(A& a) {
            return {state, detail::WaitKind::Poll, 0, [p = &a] { return static_cast<bool>(p->stillWaiting()); }};
        }
        // For an lvalue, A deduces to a reference type, so the constraint leaves that case to the
        // overload above.
        template <detail::PollAwaitable A>
            requires(!std::is_lvalue_reference_v<A>)
        WaitAwaiter await_transform(A&& a) {
            // The temporary lives in the coroutine frame until the wait ends.
            return {state, detail::WaitKind::Poll, 0, [p = &a] { return static_cast<bool>(p->stillWaiting()); }};
        }
    };

    Routine() = default;
    // Copying a coroutine handle does not clear the source, so the exchange is what keeps two
    // owners from destroying one frame.
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { destroy(); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // Hands the coroutine frame over to the scheduler.
    std::coroutine_handle<promise_type> release() { return std::exchange(h_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    void destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    std::coroutine_handle<promise_type> h_;
};

}  // namespace engine
