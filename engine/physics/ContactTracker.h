// Remembers which collider pairs touched at the last step and turns each step's touches into
// Begin/Stay/End callbacks on the components of both sides.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/physics/Contact.h"

namespace engine {

class ContactTracker {
  public:
    // One collider of a pair, as it was at the step.
    struct Side {
        Handle<Collider> collider;
        Handle<Body> body;
        Handle<SceneObject> object;
        Handle<SceneObject> bodyObject;
        Vec3 velocity{0.0f};  // pre-contact; zero when static
        int layer = 0;
    };
    struct Touch {
        int32_t lo = 0;  // the lower collider id: side a
        int32_t hi = 0;
        bool trigger = false;
        Side a, b;
        std::vector<ContactPoint> points;  // as seen from a
    };
    // Fills a side for a collider that is still in the world; false otherwise.
    using Describe = std::function<bool(const Collider&, Side&)>;

    // now: every touching pair of this step, in any order; a pair given in several touches is one
    // touch with their points joined in the order given. Runs the callbacks.
    void update(std::span<Touch> now, const Describe& describe);
    // The collider left the world: its pairs end without an End callback.
    void forget(int32_t colliderId);
    void clear() { known_.clear(); }
    size_t pairCount() const { return known_.size(); }

  private:
    enum class Phase { Begin, Stay, End };
    using Key = std::tuple<int32_t, int32_t, bool>;
    struct Known {
        Handle<Collider> a, b;
    };
    // Begin and Stay point into this step's touches, End into ending_.
    struct Event {
        Phase phase;
        const Touch* touch;
    };
    using KnownList = std::vector<std::pair<Key, Known>>;

    static Key keyOf(const Touch& t) { return {t.lo, t.hi, t.trigger}; }
    struct Scratch {
        std::vector<Touch*> order;  // this step's touches by key (sorted as pointers: a touch is big)
        KnownList next;
        std::vector<Touch> ending;
        std::vector<Event> events;
    };
    void diff(std::span<Touch> now, const Describe& describe, Scratch& s);
    void deliver(const Event& e);
    void deliverSide(Phase phase, const Touch& t, bool fromA);

    KnownList known_;  // sorted by key
    // Buffers that keep their capacity from step to step.
    Scratch scratch_;
    std::vector<Handle<Component>> components_;
    std::vector<ContactPoint> points_;
};

}  // namespace engine
