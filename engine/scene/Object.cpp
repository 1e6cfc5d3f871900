/*
 * Hands out identities and keeps the slot table that handles resolve through. An identity is
 * reserved, bound to its object on construction, and retired by markDead() or the destructor,
 * whichever comes first. Retiring raises the slot's generation, so older handles stop matching
 * even when the slot is reused.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace engine {
namespace detail {

const std::unordered_map<uint32_t, Identity>* g_handleRemap = nullptr;
const Identity* g_nextIdentity = nullptr;
const Slot* g_slots = nullptr;
uint32_t g_slotCount = 0;

namespace {

struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is empty
    std::vector<uint32_t> free;
    int32_t nextId = 1;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

}  // namespace

Identity reserveIdentity() {
    auto& t = table();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        // push_back may have moved the storage, so the pointers that resolveSlot() reads must be
        // refreshed.
        g_slots = t.slots.data();
        g_slotCount = static_cast<uint32_t>(t.slots.size());
    }
    return Identity{slot, t.slots[slot].gen, t.nextId++};
}

namespace {
void bind(const Identity& id, Object* obj) { table().slots[id.slot].ptr = obj; }
void retire(const Identity& id) {
    Slot& s = table().slots[id.slot];
    // Makes a second retire harmless: markDead() takes a slot from generation 1 to 2, then the
    // destructor, still holding 1, changes nothing.
    if (s.gen == id.gen) {
        s.gen++;
        s.ptr = nullptr;
    }
}
}  // namespace

}  // namespace detail

Object::Object() : Object(static_cast<const Object*>(nullptr)) {}

Object::Object(const Object&) : Object(static_cast<const Object*>(nullptr)) {}

Object::Object(const Object*) {
    if (detail::g_nextIdentity) {
        identity_ = *detail::g_nextIdentity;
        // Cleared at once so that just one object takes the reserved identity.
        detail::g_nextIdentity = nullptr;
    } else {
        identity_ = detail::reserveIdentity();
    }
    detail::bind(identity_, this);
}

Object::~Object() {
    detail::retire(identity_);
    // Freed here and not in markDead(), so each object returns its slot exactly once.
    detail::table().free.push_back(identity_.slot);
}

void Object::markDead() {
    if (dead_) return;
    dead_ = true;
    detail::retire(identity_);
}

}  // namespace engine
