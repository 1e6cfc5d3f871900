// A headless world stepping physics once per 1/64 s frame, with builders for the usual bodies.
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/WorldFixture.h"

namespace test {

// Unit tests derive from this to get a world in which simulated time can be counted in steps. The
// builders return references to objects that belong to the world, so a reference is no longer
// usable once its object is destroyed or the world renewed.
class PhysicsFixture : public WorldFixture {
  protected:
    // A power of two is exact in binary floating point, so 64 steps add up to exactly 1 s with no
    // rounding drift.
    static constexpr float kStep = 1.0f / 64.0f;

    // The fixed step and the journal live outside the fixture, so both are set here before a test
    // body runs; a test may change the step for itself.
    PhysicsFixture() {
        engine::Time::setFixedStep(kStep);
        journal().clear();
    }

    // A new world stepping at the fixture's rate.
    void renewWorld() {
        // The base goes first and the step is set after it, so the rate holds whatever the base
        // call does to it.
        WorldFixture::renewWorld();
        engine::Time::setFixedStep(kStep);
    }

    // Looked up through world at each call and not cached, so it follows the world in use after
    // renewWorld().
    engine::PhysicsWorld& physics() { return world->system<engine::PhysicsWorld>(); }

    // A static slab whose top face is at y = top.
    engine::SceneObject& ground(float top = 0.0f, const std::string& name = "ground") {
        auto& g = world->create(name);
        // The slab is 1 thick and centred on its object: top = 2 puts the centre at 1.5 and the
        // faces at 1 and 2. It gets no Body, which is what keeps it static.
        g.transform().setPosition({0.0f, top - 0.5f, 0.0f});
        g.add<engine::Collider>().setBox({0, 0, 0}, {40, 1, 40});
        return g;
    }

    // Here size means full edge lengths, not half extents. The body keeps its defaults; a test
    // changes them afterwards through body().
    engine::SceneObject& box(const std::string& name, const engine::Vec3& pos,
                             const engine::Vec3& size = engine::Vec3(1),
                             engine::SceneObject* parent = nullptr) {
        auto& o = world->create(name, parent);
        o.transform().setPosition(pos);
        o.add<engine::Collider>().setBox({0, 0, 0}, size);
        o.add<engine::Body>();
        return o;
    }

    engine::SceneObject& ball(const std::string& name, const engine::Vec3& pos, float radius = 0.5f) {
        auto& o = world->create(name);
        o.transform().setPosition(pos);
        o.add<engine::Collider>().setSphere({0, 0, 0}, radius);
        o.add<engine::Body>();
        return o;
    }

    // The object must carry a Body, since the pointer is dereferenced unchecked; one from ground()
    // has just a collider.
    static engine::Body& body(engine::SceneObject& o) { return *o.get<engine::Body>(); }
    static engine::Collider& collider(engine::SceneObject& o) { return *o.get<engine::Collider>(); }

    // One physics step per frame.
    void steps(int n) { frames(n, kStep); }
};

// Writes every contact and trigger callback into the journal as "<tag>.<what>:<other object>".
struct ContactLog : engine::Component {
    // Tells several logs apart in the one shared journal.
    std::string tag;
    // Full contacts are kept for tests that need more than a name; trigger callbacks leave journal
    // entries alone.
    std::vector<engine::Contact> begins, stays, ends;
    explicit ContactLog(std::string t = "log") : tag(std::move(t)) {}
    // The handle can be empty, for instance when the other object is gone, and the entry then ends
    // in "?".
    void note(const char* what, const engine::Handle<engine::SceneObject>& other) {
        journal().push_back(tag + "." + what + ":" + (other ? other->name() : std::string("?")));
    }
    void onContactBegin(const engine::Contact& c) override {
        note("begin", c.otherObject);
        begins.push_back(c);
    }
    void onContactStay(const engine::Contact& c) override {
        note("stay", c.otherObject);
        stays.push_back(c);
    }
    void onContactEnd(const engine::Contact& c) override {
        note("end", c.otherObject);
        ends.push_back(c);
    }
    void onTriggerBegin(const engine::Collider& o) override { note("tbegin", o.object()); }
    void onTriggerStay(const engine::Collider& o) override { note("tstay", o.object()); }
    void onTriggerEnd(const engine::Collider& o) override { note("tend", o.object()); }
    void note(const char* what, engine::SceneObject& other) {
        journal().push_back(tag + "." + what + ":" + other.name());
    }
};

// Journal entries with this prefix, in order.
inline std::vector<std::string> entries(const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match just at the start, so "a." picks "a.begin:x"
    // but not "ba.begin:x". An empty prefix picks everything.
    for (auto& e : journal())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

}  // namespace test
