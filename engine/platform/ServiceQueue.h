// Brings service results onto the main loop: each result is queued and delivered in step 1 of a later
// frame (never inside the call that asked for it), in the order posted; services' per-frame work runs there
// too.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>

#include "engine/core/StaticReset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine {

class ServiceQueue : public WorldSystem {
  public:
    explicit ServiceQueue(World& world);
    ~ServiceQueue() override;
    ServiceQueue(const ServiceQueue&) = delete;
    ServiceQueue& operator=(const ServiceQueue&) = delete;

    // Queues fn on the current world's queue. A call whose owner was set and has died by then is dropped.
    // laterFrames holds it back that many more frames (late answers). Posted with no world, it waits for
    // the next world's queue.
    static void post(std::function<void()> fn, Handle<Component> owner = {}, int laterFrames = 0);
    // The current world's queue, made on first use; nullptr when there is no world.
    static ServiceQueue* current();
    // Per-frame work of a service (timers, polls), run every step 1 after the due results.
    static int addPump(std::function<void()> pump);

    std::size_t pending() const { return queue_.size(); }

  private:
    struct Entry {
        std::function<void()> fn;
        Handle<Component> owner;
        std::int64_t due = 0;  // the step that may deliver it
    };

    void step();
    void deliverDue();
    static void runGuarded(const std::function<void()>& fn, const char* what);

    World& world_;
    int hook_ = 0;
    std::int64_t steps_ = 0;
    std::deque<Entry> queue_;
};

}  // namespace engine

// At namespace scope in a service's source: ENGINE_SERVICE_PUMP([] { Ads::service().tick(); });
#define ENGINE_SERVICE_PUMP(fn)                                                     \
    [[maybe_unused]] static const int ENGINE_CONCAT(engineServicePump_, __LINE__) = \
        ::engine::ServiceQueue::addPump(fn)
