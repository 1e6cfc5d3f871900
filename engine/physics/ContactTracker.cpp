#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

const char* callbackName(bool trigger, int phase) {
    static const char* names[2][3] = {{"onContactBegin", "onContactStay", "onContactEnd"},
                                      {"onTriggerBegin", "onTriggerStay", "onTriggerEnd"}};
    return names[trigger ? 1 : 0][phase];
}

uint32_t callbackBit(bool trigger, int phase) {
    static const uint32_t bits[2][3] = {{kCbContactBegin, kCbContactStay, kCbContactEnd},
                                        {kCbTriggerBegin, kCbTriggerStay, kCbTriggerEnd}};
    return bits[trigger ? 1 : 0][phase];
}

// Whether a component of the object overrides the callback: most pairs (a coin on the road) have no
// listener on one side or either, and an empty call is all the others would get.
bool listens(const Handle<SceneObject>& target, uint32_t bit) {
    const SceneObject* obj = target.get();
    if (!obj || !obj->activeInScene()) return false;
    for (const auto& c : obj->components())
        if (c->alive() && (c->callbackBits() & bit)) return true;
    return false;
}

// Fills c in place, so its point list keeps its capacity.
void makeContact(const ContactTracker::Touch& t, bool fromA, Contact& c) {
    const ContactTracker::Side& me = fromA ? t.a : t.b;
    const ContactTracker::Side& other = fromA ? t.b : t.a;
    c.thisCollider = me.collider;
    c.otherCollider = other.collider;
    c.thisBody = me.body;
    c.otherBody = other.body;
    c.otherObject = other.object;
    c.otherBodyObject = other.bodyObject;
    c.otherLayer = other.layer;
    c.points.assign(t.points.begin(), t.points.end());
    if (!fromA)
        for (ContactPoint& p : c.points) p.normal = -p.normal;
    c.thisVelocity = me.velocity;
    c.relativeVelocity = other.velocity - me.velocity;
    // Built from the other two so the documented identity holds exactly.
    c.otherVelocity = c.thisVelocity + c.relativeVelocity;
}

// Every live component of the object, while it stays active; a throwing one is logged and skipped.
template <class F>
void callComponents(const Handle<SceneObject>& target, const char* what, uint32_t bit,
                    const Handle<Collider>& self, const Handle<Collider>& other,
                    std::vector<Handle<Component>>& comps, F&& call) {
    SceneObject* obj = target.get();
    if (!obj || !obj->activeInScene()) return;
    comps.clear();
    for (auto& c : obj->components())
        if (c->alive() && (c->callbackBits() & bit)) comps.emplace_back(c.get());
    for (auto& h : comps) {
        Component* c = h.get();
        if (!c) continue;
        if (!obj->alive() || !obj->activeInScene() || !self || !other) return;
        try {
            call(*c);
        } catch (const std::exception& e) {
            Log::error(std::string(what) + " of " + c->typeName() + " on \"" + obj->name() +
                       "\" threw: " + e.what());
        } catch (...) {
            Log::error(std::string(what) + " of " + c->typeName() + " on \"" + obj->name() +
                       "\" threw an unknown exception");
        }
    }
}

}  // namespace

void ContactTracker::update(std::span<Touch> now, const Describe& describe) {
    // Taken out for the step, so a callback that steps the world again works on buffers of its own.
    Scratch scratch = std::move(scratch_);
    diff(now, describe, scratch);
    for (const Event& e : scratch.events) deliver(e);
    scratch_ = std::move(scratch);
}

// Merges last step's pairs with this step's, in key order, and remembers this step's.
void ContactTracker::diff(std::span<Touch> now, const Describe& describe, Scratch& s) {
    s.order.clear();
    for (Touch& t : now) s.order.push_back(&t);
    // Ties by place in the list, so a pair's touches come in the order given and join their points so.
    std::sort(s.order.begin(), s.order.end(), [](const Touch* x, const Touch* y) {
        const Key kx = keyOf(*x), ky = keyOf(*y);
        return kx != ky ? kx < ky : x < y;
    });
    size_t kept = 0;
    for (Touch* t : s.order) {
        Touch* last = kept ? s.order[kept - 1] : nullptr;
        if (last && keyOf(*last) == keyOf(*t)) {
            last->points.insert(last->points.end(), t->points.begin(), t->points.end());
            continue;
        }
        s.order[kept++] = t;
    }
    s.order.resize(kept);
    s.next.clear();
    s.ending.clear();
    s.events.clear();
    auto ending = [&](const Key& key, const Known& k) {
        Collider* a = k.a.get();
        Collider* b = k.b.get();
        if (!a || !b || !a->running() || !b->running()) return;
        Touch t{std::get<0>(key), std::get<1>(key), std::get<2>(key), {}, {}, {}};
        if (!describe(*a, t.a) || !describe(*b, t.b)) return;
        s.ending.push_back(std::move(t));
        s.events.push_back(Event{Phase::End, nullptr});
    };
    auto old = known_.begin();
    for (Touch* tp : s.order) {
        Touch& t = *tp;
        Key key = keyOf(t);
        for (; old != known_.end() && old->first < key; ++old) ending(old->first, old->second);
        bool stays = old != known_.end() && old->first == key;
        if (stays) ++old;
        s.next.emplace_back(key, Known{t.a.collider, t.b.collider});
        s.events.push_back(Event{stays ? Phase::Stay : Phase::Begin, &t});
    }
    for (; old != known_.end(); ++old) ending(old->first, old->second);
    // Ends point into their list only once it has stopped growing.
    size_t nextEnd = 0;
    for (Event& e : s.events)
        if (!e.touch) e.touch = &s.ending[nextEnd++];
    known_.swap(s.next);
}

// Within a pair, the side whose object has the lower id hears first.
void ContactTracker::deliver(const Event& e) {
    bool aFirst = e.touch->a.object.id() <= e.touch->b.object.id();
    deliverSide(e.phase, *e.touch, aFirst);
    deliverSide(e.phase, *e.touch, !aFirst);
}

void ContactTracker::deliverSide(Phase phase, const Touch& t, bool fromA) {
    const Side& me = fromA ? t.a : t.b;
    const Side& other = fromA ? t.b : t.a;
    if (!me.collider || !other.collider) return;
    const int p = static_cast<int>(phase);
    const char* what = callbackName(t.trigger, p);
    const uint32_t bit = callbackBit(t.trigger, p);
    const bool bodyToo = me.bodyObject && me.bodyObject != me.object;
    const Handle<SceneObject> targets[2] = {me.object, bodyToo ? me.bodyObject : Handle<SceneObject>()};
    const size_t targetCount = bodyToo ? 2 : 1;
    if (!listens(targets[0], bit) && !(bodyToo && listens(targets[1], bit))) return;
    std::vector<Handle<Component>> comps = std::move(components_);
    if (t.trigger) {
        for (size_t i = 0; i < targetCount; ++i)
            callComponents(targets[i], what, bit, me.collider, other.collider, comps, [&](Component& c) {
                const Collider& o = *other.collider;
                if (phase == Phase::Begin)
                    c.onTriggerBegin(o);
                else if (phase == Phase::Stay)
                    c.onTriggerStay(o);
                else
                    c.onTriggerEnd(o);
            });
        components_ = std::move(comps);
        return;
    }
    Contact contact;
    contact.points = std::move(points_);
    makeContact(t, fromA, contact);
    for (size_t i = 0; i < targetCount; ++i)
        callComponents(targets[i], what, bit, me.collider, other.collider, comps, [&](Component& c) {
            if (phase == Phase::Begin)
                c.onContactBegin(contact);
            else if (phase == Phase::Stay)
                c.onContactStay(contact);
            else
                c.onContactEnd(contact);
        });
    points_ = std::move(contact.points);
    components_ = std::move(comps);
}

void ContactTracker::forget(int32_t colliderId) {
    std::erase_if(known_, [&](const auto& kv) {
        return std::get<0>(kv.first) == colliderId || std::get<1>(kv.first) == colliderId;
    });
}

}  // namespace engine
