/*
 * Hands contacts straight to two sound components and counts the sounds that start, without
 * running any physics. One component compares the layers of the two objects and stays silent when
 * they match, while the other plays whatever the layers are. Both take their sound from a group.
 */
#include <gtest/gtest.h>

#include "core/SoundOnFirstLayerCollision.h"
#include "core/SoundOnObjectCollision.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/physics/Contact.h"
#include "tests/core/SoundGroupFixture.h"

namespace {

class CollisionSound : public test::SoundGroupFixture {
protected:
    engine::SceneObject& onLayer(const char* name, int layer) {
        auto& o = world->create(name);
        o.setLayer(layer);
        return o;
    }
};

TEST_F(CollisionSound, ObjectCollisionPlaysOnlyAgainstAnotherLayer) {
    world->start();
    auto& self = onLayer("car", 8);
    auto& sound = self.add<SoundOnObjectCollision>();
    sound.collisionSFX = group({"Bump"});
    auto& sameLayer = onLayer("other car", 8);
    auto& ground = onLayer("ground", 9);
    struct Case {
        engine::SceneObject* bodyObject;
        engine::SceneObject* colliderObject;
        int starts;
    };
    // With no body object in the contact, the layer of the collider's own object decides, as the
    // last two cases show.
    for (Case c : {Case{&sameLayer, &sameLayer, 0}, Case{&ground, &ground, 1}, Case{nullptr, &ground, 1},
                   Case{nullptr, &sameLayer, 0}}) {
        // A new recorder for each case starts the count from zero.
        engine::AudioRecorder recorder;
        engine::Contact contact;
        contact.otherBodyObject = c.bodyObject;
        contact.otherObject = c.colliderObject;
        sound.onContactBegin(contact);
        EXPECT_EQ(recorder.count(engine::AudioEvent::Start), c.starts) << c.colliderObject->name();
    }
}

TEST_F(CollisionSound, FirstLayerCollisionPlaysWhateverTheLayersAndUnsetGroupIsSilent) {
    world->start();
    auto& self = onLayer("crate", 8);
    auto& sound = self.add<SoundOnFirstLayerCollision>();
    engine::Contact contact;
    // The crate stands in for the other object, so both layers are the same: a contact on which
    // the component tested above would stay silent.
    contact.otherObject = self;
    {
        engine::AudioRecorder recorder;
        sound.onContactBegin(contact);
        EXPECT_EQ(recorder.count(engine::AudioEvent::Start), 0);
    }
    sound.collisionSFX = group({"Thud"});
    engine::AudioRecorder recorder;
    sound.onContactBegin(contact);
    EXPECT_EQ(recorder.count(engine::AudioEvent::Start), 1);
}

}  // namespace
