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

Contact makeContact(const ContactTracker::Touch& t, bool fromA) {
    const ContactTracker::Side& me = fromA ? t.a : t.b;
    const ContactTracker::Side& other = fromA ? t.b : t.a;
    Contact c;
    c.thisCollider = me.collider;
    c.otherCollider = other.collider;
    c.thisBody = me.body;
    c.otherBody = other.body;
    c.otherObject = other.object;
    c.otherBodyObject = other.bodyObject;
    c.otherLayer = other.layer;
    c.points = t.points;
    if (!fromA)
        for (ContactPoint& p : c.points) p.normal = -p.normal;
    c.thisVelocity = me.velocity;
    c.relativeVelocity = other.velocity - me.velocity;
    // Built from the other two so the documented identity holds exactly.
    c.otherVelocity = c.thisVelocity + c.relativeVelocity;
    return c;
}

// Every live component of the object, while it stays active; a throwing one is logged and skipped.
template <class F>
void callComponents(const Handle<SceneObject>& target, const char* what, const Handle<Collider>& self,
                    const Handle<Collider>& other, F&& call) {
    SceneObject* obj = target.get();
    if (!obj || !obj->activeInScene()) return;
    std::vector<Handle<Component>> comps;
    comps.reserve(obj->components().size());
    for (auto& c : obj->components())
        if (c->alive()) comps.emplace_back(c.get());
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

void ContactTracker::update(std::vector<Touch> now, const Describe& describe) {
    std::vector<Event> events = diff(std::move(now), describe);
    for (const Event& e : events) deliver(e);
}

// Merges last step's pairs with this step's, in key order, and remembers this step's.
std::vector<ContactTracker::Event> ContactTracker::diff(std::vector<Touch> now, const Describe& describe) {
    std::sort(now.begin(), now.end(), [](const Touch& x, const Touch& y) { return keyOf(x) < keyOf(y); });
    std::vector<Event> events;
    std::map<Key, Known> next;
    auto old = known_.begin();
    auto ending = [&](const Key& key, const Known& k) {
        Collider* a = k.a.get();
        Collider* b = k.b.get();
        if (!a || !b || !a->running() || !b->running()) return;
        Event e{Phase::End, Touch{std::get<0>(key), std::get<1>(key), std::get<2>(key), {}, {}, {}}};
        if (describe(*a, e.touch.a) && describe(*b, e.touch.b)) events.push_back(std::move(e));
    };
    for (Touch& t : now) {
        Key key = keyOf(t);
        for (; old != known_.end() && old->first < key; ++old) ending(old->first, old->second);
        bool stays = old != known_.end() && old->first == key;
        if (stays) ++old;
        next[key] = Known{t.a.collider, t.b.collider};
        events.push_back(Event{stays ? Phase::Stay : Phase::Begin, std::move(t)});
    }
    for (; old != known_.end(); ++old) ending(old->first, old->second);
    known_ = std::move(next);
    return events;
}

// Within a pair, the side whose object has the lower id hears first.
void ContactTracker::deliver(const Event& e) {
    bool aFirst = e.touch.a.object.id() <= e.touch.b.object.id();
    deliverSide(e.phase, e.touch, aFirst);
    deliverSide(e.phase, e.touch, !aFirst);
}

void ContactTracker::deliverSide(Phase phase, const Touch& t, bool fromA) {
    const Side& me = fromA ? t.a : t.b;
    const Side& other = fromA ? t.b : t.a;
    if (!me.collider || !other.collider) return;
    const int p = static_cast<int>(phase);
    const char* what = callbackName(t.trigger, p);
    std::vector<Handle<SceneObject>> targets{me.object};
    if (me.bodyObject && me.bodyObject != me.object) targets.push_back(me.bodyObject);
    if (t.trigger) {
        for (auto& target : targets)
            callComponents(target, what, me.collider, other.collider, [&](Component& c) {
                const Collider& o = *other.collider;
                if (phase == Phase::Begin)
                    c.onTriggerBegin(o);
                else if (phase == Phase::Stay)
                    c.onTriggerStay(o);
                else
                    c.onTriggerEnd(o);
            });
        return;
    }
    const Contact contact = makeContact(t, fromA);
    for (auto& target : targets)
        callComponents(target, what, me.collider, other.collider, [&](Component& c) {
            if (phase == Phase::Begin)
                c.onContactBegin(contact);
            else if (phase == Phase::Stay)
                c.onContactStay(contact);
            else
                c.onContactEnd(contact);
        });
}

void ContactTracker::forget(int32_t colliderId) {
    std::erase_if(known_, [&](auto& kv) {
        return std::get<0>(kv.first) == colliderId || std::get<1>(kv.first) == colliderId;
    });
}

}  // namespace engine
