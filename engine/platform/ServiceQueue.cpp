/*
 * Keeps callbacks with the step number at which they fall due and runs them from a SampleInput
 * hook on the world. Each step raises the counter, delivers what is due and then runs the pumps.
 * Pumps and callbacks posted without a world sit in process-wide lists; the next queue constructed
 * takes over those callbacks, while the pumps serve every queue.
 */
#include "engine/platform/ServiceQueue.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {

struct Orphan {
    std::function<void()> fn;
    Handle<Component> owner;
    int laterFrames = 0;
};

// Results posted before any world exists (boot code); the next world's queue takes them.
std::vector<Orphan>& orphans() {
    static std::vector<Orphan> o;
    return o;
}

// A function-local static, so pumps registered by static initialisers in other sources find the
// list constructed, whatever the order.
std::vector<std::function<void()>>& pumps() {
    static std::vector<std::function<void()>> p;
    return p;
}

ENGINE_STATIC_RESET([] { orphans().clear(); });

}  // namespace

ServiceQueue::ServiceQueue(World& world) : world_(world) {
    hook_ = world_.addHook(FramePhase::SampleInput, [this] { step(); });
    auto waiting = std::move(orphans());
    orphans().clear();
    // The step counter is still 0 here, so this is the due step post() would have computed.
    for (auto& o : waiting) queue_.push_back({std::move(o.fn), o.owner, 1 + o.laterFrames});
}

ServiceQueue::~ServiceQueue() {
    world_.removeHook(hook_);
}

ServiceQueue* ServiceQueue::current() {
    if (!World::exists()) return nullptr;
    return &World::current().system<ServiceQueue>();
}

void ServiceQueue::post(std::function<void()> fn, Handle<Component> owner, int laterFrames) {
    if (!fn) return;
    if (laterFrames < 0) laterFrames = 0;
    ServiceQueue* queue = current();
    if (!queue) {
        orphans().push_back({std::move(fn), owner, laterFrames});
        return;
    }
    // Posted during step 7 with laterFrames 2, it falls due at step 10.
    queue->queue_.push_back({std::move(fn), owner, queue->steps_ + 1 + laterFrames});
}

int ServiceQueue::addPump(std::function<void()> pump) {
    pumps().push_back(std::move(pump));
    return static_cast<int>(pumps().size());
}

void ServiceQueue::step() {
    ++steps_;
    deliverDue();
    // Copy: a pump may be the first use of a service that registers another.
    auto list = pumps();
    for (auto& pump : list) runGuarded(pump, "A service's frame work");
}

void ServiceQueue::deliverDue() {
    // Taken out first, so results posted by these callbacks wait for a later frame.
    std::vector<Entry> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->due <= steps_) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : due) {
        // Asked just before each call, because an earlier callback of the same batch may have
        // destroyed this owner.
        if (e.owner.expired()) continue;
        runGuarded(e.fn, "A service callback");
    }
}

// Logs and swallows what fn throws, so the remaining callbacks and pumps of the step still run.
void ServiceQueue::runGuarded(const std::function<void()>& fn, const char* what) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::error(std::string("[Services] ") + what + " threw: " + e.what());
    } catch (...) {
        Log::error(std::string("[Services] ") + what + " threw an unknown exception");
    }
}

}  // namespace engine
