// Identity shared by scene objects and components: a launch-unique id and a slot that handles check.
#pragma once
#include <cstdint>
#include <unordered_map>

namespace engine {

class Object;

namespace detail {

struct Identity {
    uint32_t slot = 0;
    uint32_t gen = 0;
    int32_t id = 0;
};

struct Slot {
    Object* ptr = nullptr;
    uint32_t gen = 1;
};
// The slot table's storage as handles read it, refreshed whenever it grows. Plain pointers that
// start zero, so a handle read before any object exists is simply empty.
extern const Slot* g_slots;
extern uint32_t g_slotCount;

// Looks up a live object by slot and generation; nullptr once it was destroyed. Inline: every
// handle read in the game goes through it.
inline Object* resolveSlot(uint32_t slot, uint32_t gen) {
    if (slot == 0 || slot >= g_slotCount) return nullptr;
    const Slot& s = g_slots[slot];
    return s.gen == gen ? s.ptr : nullptr;
}
// Reserves an identity whose object is constructed later (template copies need their ids up front).
Identity reserveIdentity();
// While a template is copied, handles into the template are redirected to the copies.
extern const std::unordered_map<uint32_t, Identity>* g_handleRemap;
// The identity the next copy-constructed Object takes, if set.
extern const Identity* g_nextIdentity;

}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Rising in creation order, shared by objects and components, never reused in a launch.
    int32_t id() const { return identity_.id; }
    // False from the moment destroy() was called on it (or on an ancestor).
    bool alive() const { return !dead_; }

protected:
    Object();
    Object(const Object&);
    // Handles read empty from here on; the memory stays until the sweep frees it.
    void markDead();

private:
    explicit Object(const Object*);
    template <class T>
    friend class Handle;
    friend class World;
    detail::Identity identity_;
    bool dead_ = false;
};

}  // namespace engine
