/*
 * Runs coroutines in slices and keeps their records until the frames can be freed. start() wraps a
 * routine in a state record and runs it at once; each co_await returns through the detail hooks to
 * wait() or startChild(), which file the record in a waiter list or link it to its parent. The
 * resume functions swap a list out and run what is due, and finished() wakes a waiting parent.
 * Stopping only sets flags; cleanup() destroys the flagged frames later, when nothing is being
 * resumed. The hooks reach the scheduler through one global pointer, so one must exist whenever a
 * routine runs.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
}

using detail::RoutineState;
using detail::WaitKind;

namespace detail {
void routineWait(RoutineState& s, WaitKind kind, double duration, std::function<bool()> poll) {
    RoutineScheduler::current().wait(s, kind, duration, std::move(poll));
}
bool routineStartChild(RoutineState& parent, Routine&& child) {
    return RoutineScheduler::current().startChild(parent, std::move(child));
}
void routineFinished(RoutineState& s) { RoutineScheduler::current().finished(s); }
void routineFailed(RoutineState& s) { RoutineScheduler::current().failed(s); }
}  // namespace detail

// Returning normally lets the coroutine go on to its final suspension, so finished() still
// follows. An exception in a child is therefore logged and its waiting parent continues; it is not
// passed up.
void Routine::promise_type::unhandled_exception() {
    if (state) detail::routineFailed(*state);
}

bool RoutineHandle::running() const { return id_ != 0 && g_current && g_current->running(id_); }

RoutineScheduler::RoutineScheduler() { g_current = this; }

// stopAll() flags the records that cleanup() then frees. The global pointer is cleared last, so
// destructors of routine locals can still reach the scheduler.
RoutineScheduler::~RoutineScheduler() {
    stopAll();
    cleanup();
    // A scheduler constructed later has already replaced the pointer and must keep it.
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler& RoutineScheduler::current() { return *g_current; }

// Takes over the frame and ties record and promise together before the first resume. The record is
// a heap object of its own, so its address holds when the map rehashes. Ids rise, which gives a
// child a higher id than its parent; cleanup() sorts by that.
RoutineState* RoutineScheduler::adopt(Routine routine, Component& owner, std::string_view name) {
    auto h = routine.release();
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->frame = h;
    state->owner = Handle<Component>(&owner);
    state->ownerRaw = &owner;
    state->name = std::string(name);
    h.promise().state = state.get();
    RoutineState* raw = state.get();
    states_.emplace(raw->id, std::move(state));
    return raw;
}

// A refused routine is destroyed on return with none of its body run. The handle may name a
// routine that has already ended: one without any wait finishes inside this call, and running() is
// then false.
RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string_view name) {
    if (!routine) return {};
    if (!owner.alive() || !owner.object().activeInScene()) {
        Log::warning("Routine not started: " + owner.typeName() + " on \"" + owner.object().name() +
                     "\" is not active in the scene.");
        return {};
    }
    RoutineState* s = adopt(std::move(routine), owner, name);
    uint64_t id = s->id;
    resume(*s);
    return RoutineHandle(id);
}

// The old wait is cleared first, because the body may register a new one before resume() returns.
// depth_ counts nested resumptions: a child that ends at depth 1 wakes its parent at depth 2, and
// cleanup() frees nothing until the count is back to 0.
void RoutineScheduler::resume(RoutineState& s) {
    s.wait = WaitKind::None;
    s.poll = nullptr;
    ++depth_;
    s.frame.resume();
    --depth_;
}

void RoutineScheduler::wait(RoutineState& s, WaitKind kind, double duration, std::function<bool()> poll) {
    if (s.stopped) return;  // dropped at this suspension
    if ((kind == WaitKind::Seconds || kind == WaitKind::RealSeconds) && duration <= 0) kind = WaitKind::NextFrame;
    s.wait = kind;
    s.waitFrame = Time::frameCount();
    s.waitSeq = nextSeq_++;
    s.poll = std::move(poll);
    switch (kind) {
        case WaitKind::Seconds:
            // With a stamp of 10.0 and a duration of 0.5 the wait is due at 10.5: a frame stamped
            // 10.4 keeps it, one stamped 10.6 resumes it.
            s.due = Time::frameStamp() + duration;
            frameWaiters_.push_back(&s);
            break;
        case WaitKind::RealSeconds:
            s.due = Time::realPrecise() + duration;
            frameWaiters_.push_back(&s);
            break;
        case WaitKind::NextFrame:
        case WaitKind::Poll:
            frameWaiters_.push_back(&s);
            break;
        case WaitKind::EndOfFrame:
            endWaiters_.push_back(&s);
            break;
        case WaitKind::PhysicsStep:
            stepWaiters_.push_back(&s);
            break;
        default:
            break;
    }
}

// Tells the awaiter whether the parent stays suspended (true) or goes on at once (false).
bool RoutineScheduler::startChild(RoutineState& parent, Routine&& child) {
    if (parent.stopped) return true;  // stays suspended and is dropped
    if (!child) return false;
    Component* owner = parent.owner.get();
    // With the owner gone the parent stays suspended in no list, so nothing resumes it.
    if (!owner) return true;
    RoutineState* c = adopt(std::move(child), *owner, parent.name);
    c->parent = &parent;
    parent.child = c;
    // The parent's wait is still None here. If the child ends during this call, finished()
    // therefore does not resume the parent, and the false returned below continues it instead.
    resume(*c);
    if (c->done) {
        parent.child = nullptr;
        return false;  // the child never waited: the parent goes straight on
    }
    parent.wait = WaitKind::Child;
    return true;
}

// done is set and the links are cut before the parent runs, because the parent may start its next
// child straight away and fill p->child again. This runs inside the child's final suspension,
// where depth_ keeps the child's frame from being freed.
void RoutineScheduler::finished(RoutineState& s) {
    s.done = true;
    anyDead_ = true;
    RoutineState* p = s.parent;
    if (!p) return;
    if (p->child == &s) p->child = nullptr;
    s.parent = nullptr;
    if (!p->stopped && !p->done && p->wait == WaitKind::Child) resume(*p);
}

void RoutineScheduler::failed(RoutineState& s) {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled to learn its type, so this function may only be
        // called while one is being handled; otherwise the throw ends the program.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Component* owner = s.owner.get();
    std::string where = owner ? owner->typeName() + " on \"" + owner->object().name() + "\"" : "a destroyed owner";
    Log::error("Routine " + (s.name.empty() ? std::string("(unnamed)") : s.name) + " of " + where +
               " ended by an exception: " + what);
}

// Marks the routine and the chain of children below it, but not its parent. Nothing is erased from
// states_, so the callers can loop over the map while stopping.
void RoutineScheduler::stopState(RoutineState& s) {
    if (s.stopped || s.done) return;
    s.stopped = true;
    anyDead_ = true;
    if (s.child) stopState(*s.child);
}

void RoutineScheduler::stop(uint64_t id) {
    auto it = states_.find(id);
    if (it != states_.end()) stopState(*it->second);
}

// Children carry their parent's name, so only routines without a parent are matched; stopState()
// reaches the children through the links.
void RoutineScheduler::stopNamed(const Component& owner, std::string_view name) {
    for (auto& [id, s] : states_)
        if (s->ownerRaw == &owner && s->name == name && !s->parent) stopState(*s);
}

void RoutineScheduler::stopAllOf(const Component& owner) {
    for (auto& [id, s] : states_)
        if (s->ownerRaw == &owner) stopState(*s);
}

void RoutineScheduler::stopAll() {
    for (auto& [id, s] : states_) stopState(*s);
}

bool RoutineScheduler::running(uint64_t id) const {
    auto it = states_.find(id);
    return it != states_.end() && !it->second->done && !it->second->stopped;
}

size_t RoutineScheduler::liveCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(),
                                             [](auto& p) { return !p.second->done && !p.second->stopped; }));
}

void RoutineScheduler::resumeDue() {
    const int64_t frame = Time::frameCount();
    const double stamp = Time::frameStamp();
    const double real = Time::realPrecise();
    std::vector<RoutineState*> waiting;
    // Waits begun during this pass go into the emptied member list, so they neither disturb the
    // loop nor run in the same pass.
    waiting.swap(frameWaiters_);
    std::vector<RoutineState*> later;
    for (RoutineState* s : waiting) {
        // Checked at each turn, since a routine resumed earlier in this pass may have stopped this
        // one.
        if (s->stopped || s->done) continue;
        bool due = false;
        // A wait begun in frame 7, even before this pass, is first considered in frame 8.
        if (s->waitFrame < frame) {
            switch (s->wait) {
                case WaitKind::Seconds: due = stamp >= s->due; break;
                case WaitKind::RealSeconds: due = real >= s->due; break;
                case WaitKind::NextFrame: due = true; break;
                case WaitKind::Poll: {
                    try {
                        due = !s->poll();
                    } catch (...) {
                        failed(*s);
                        // The exception came from the condition and not from the body, so the
                        // frame is still suspended mid-body and will not reach its end; the stop
                        // hands it to cleanup().
                        stopState(*s);
                        continue;
                    }
                    break;
                }
                default: break;
            }
        }
        if (due) {
            resume(*s);
        } else {
            later.push_back(s);
        }
    }
    // Waits begun while resuming are newer than every one kept back.
    later.insert(later.end(), frameWaiters_.begin(), frameWaiters_.end());
    frameWaiters_.swap(later);
}

void RoutineScheduler::resumePhysicsStepWaiters() {
    std::vector<RoutineState*> waiting;
    // The swap gives a routine that waits for a step in a loop one turn per call: its new wait
    // lands in the emptied list.
    waiting.swap(stepWaiters_);
    for (RoutineState* s : waiting)
        if (!s->stopped && !s->done) resume(*s);
}

void RoutineScheduler::resumeEndOfFrame() {
    std::vector<RoutineState*> waiting;
    waiting.swap(endWaiters_);
    for (RoutineState* s : waiting)
        if (!s->stopped && !s->done) resume(*s);
}

void RoutineScheduler::cleanup() {
    if (depth_ > 0 || !anyDead_) return;
    // Cleared before any frame is destroyed, so that a routine stopped by a local's destructor
    // raises it again for the next cleanup.
    anyDead_ = false;
    auto dead = [](RoutineState* s) { return s->stopped || s->done; };
    // The lists hold raw pointers, so dead entries must leave them before the records are freed.
    std::erase_if(frameWaiters_, dead);
    std::erase_if(stepWaiters_, dead);
    std::erase_if(endWaiters_, dead);
    // Records leave the map before their frames are destroyed, so destructors that call back into
    // the scheduler do not disturb the loop over states_.
    std::vector<std::unique_ptr<RoutineState>> doomed;
    for (auto it = states_.begin(); it != states_.end();) {
        if (dead(it->second.get())) {
            doomed.push_back(std::move(it->second));
            it = states_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& s : doomed) {
        // Clears links from surviving records to doomed ones, which would dangle otherwise.
        if (s->parent && s->parent->child == s.get()) s->parent->child = nullptr;
        if (s->child && s->child->parent == s.get()) s->child->parent = nullptr;
    }
    // Children first: a child's frame may still refer to its parent's locals.
    std::sort(doomed.begin(), doomed.end(), [](auto& a, auto& b) { return a->id > b->id; });
    // For a parent with id 4 and a child with id 5, the child's frame goes first. The records stay
    // until the function returns.
    for (auto& s : doomed) {
        s->frame.destroy();
        s->frame = {};
    }
}

}  // namespace engine
