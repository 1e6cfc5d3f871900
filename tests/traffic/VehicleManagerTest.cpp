// The vehicle registry: spawning, the backward frame walk, the one-a-frame deletion queue, removals,
// round-wide operations and queries, with cars destroyed behind its back skipped.
#include <gtest/gtest.h>

#include "engine/render/Particles.h"
#include "tests/support/DriverTestAccess.h"
#include "tests/traffic/CarFixture.h"
#include "traffic/Zorvik_InputController.h"
#include "traffic/car/BriskoCar_BrakeLights.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"

using namespace BriskoTools;
using engine::SceneObject;
using engine::Vec3;
using test::journal;

namespace {

// A driver that notes its car's updates and can run an errand during one.
struct Errand : Base_InputController {
    // The errand runs once: UpdateFunction swaps it out for an empty function before calling it.
    // The closure then lives in a temporary, so an errand may remove its own car, and this member
    // with it, or set a new errand for a later update. The name is written first, so a car that
    // removes itself still shows in the journal.
    std::function<void()> during;
    void UpdateFunction(float) override {
        journal().push_back(object().name());
        if (during) std::exchange(during, nullptr)();
    }
};

class Registry : public test::CarFixture {
protected:
    // Adds an Errand and points the car's inputController at it, so that the update walk reaches
    // the Errand and leaves the car's name in the journal. Spawning order decides the place in the
    // registry's list, which the tests below rely on when they index it.
    BriskoCar_Root& named(const std::string& name, const Vec3& at = Vec3(0)) {
        BriskoCar_Root& car = spawn(VehicleTypeFlag::VTF_RedCar, at);
        car.object().setName(name);
        auto& e = car.object().add<Errand>();
        car.inputController = e;
        errands[name] = &e;
        return car;
    }
    // Copies the journal out and empties it, so each comparison covers just the updates since the
    // last take.
    std::vector<std::string> take() {
        auto out = journal();
        journal().clear();
        return out;
    }
    // Plain pointers into the cars: an entry is good while its car lives, and a second car of the
    // same name replaces it.
    std::map<std::string, Errand*> errands;
};

TEST_F(Registry, SpawnPutsTheWheelsOnTheGroundMarkAndFallsBackToThePrefab) {
    world->start();
    // The marker must end at the same height from all three spawn heights, so the car is shifted
    // by its wheels and doesn't keep the height it was asked for. The null template makes each of
    // these cars come from VehiclePrefab.
    for (float height : {0.0f, 3.5f, -2.0f}) {
        BriskoCar_Root* car = registry->SpawnVehicleAtPosition(Vec3(1, height, 2), engine::Quat(1, 0, 0, 0), nullptr);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->visualFeedback->vehicleTypeFlag, VehicleTypeFlag::VTF_RedCar);
        EXPECT_NEAR(car->motion->wheelCenterGroundTransform->transform().position().y,
                    VehicleManager::kGroundMarkerHeight, 1e-5f);
        EXPECT_EQ(&car->object().parent()->transform(), &registry->vehicleFolder->transform());
    }
    EXPECT_EQ(registry->list.size(), 3u);
    // With neither a template nor a prefab there is nothing to build from: the call returns null
    // and logs an error, and callers have to expect that null.
    registry->VehiclePrefab.reset();
    EXPECT_EQ(registry->SpawnVehicleAtPosition(Vec3(0), engine::Quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "No car template"));
}

TEST_F(Registry, FrameWalkGoesLastToFirstAndSurvivesRemovalsDuringIt) {
    named("A");
    named("B", Vec3(5, 0, 0));
    named("C", Vec3(10, 0, 0));
    world->start();
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"C", "B", "A"}));

    // C removes itself, B removes A (not yet updated) and spawns D.
    errands["C"]->during = [this] { registry->RemoveCarImmediately(registry->list[2].get()); };
    // The list is A, B, C at 0, 1, 2. C has already gone when B runs at 1; removing A moves B down
    // to 0, and D lands behind it at 1. A walk that merely counted its index down would go on to 0
    // and update B a second time. D, added during the walk, waits for the next frame, where it
    // comes first.
    errands["B"]->during = [this] {
        registry->RemoveCarImmediately(registry->list[0].get());
        named("D", Vec3(15, 0, 0));
    };
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"C", "B"})) << "none repeated, the destroyed A untouched";
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"D", "B"}));
}

TEST_F(Registry, QueuedCarsLeaveOneAFrameInQueueOrder) {
    BriskoCar_Root& a = named("A");
    BriskoCar_Root& b = named("B", Vec3(5, 0, 0));
    named("C", Vec3(10, 0, 0));
    world->start();
    // B is queued ahead of A, the reverse of their order in the list, so the result shows that the
    // queue's order decides who leaves first.
    registry->deletion_queue.emplace_back(b.object());
    registry->deletion_queue.emplace_back(a.object());
    engine::Handle<SceneObject> ha = a.object(), hb = b.object();
    frames(1);
    EXPECT_FALSE(hb) << "the head leaves at the end of the first frame";
    EXPECT_TRUE(ha);
    EXPECT_EQ(registry->list.size(), 2u);
    // Throws away the first frame's names, so that the next take holds the second frame alone.
    take();
    frames(1);
    EXPECT_FALSE(ha);
    EXPECT_EQ(take(), (std::vector<std::string>{"C", "A"})) << "A still drove its last frame";
    EXPECT_EQ(registry->list.size(), 1u);
}

TEST_F(Registry, StaleQueueEntriesAfterAResetAreDroppedOneAFrame) {
    BriskoCar_Root& a = named("A");
    BriskoCar_Root& b = named("B", Vec3(5, 0, 0));
    world->start();
    registry->deletion_queue.emplace_back(a.object());
    registry->deletion_queue.emplace_back(b.object());
    // The reset destroys A and B but their two queue entries stay, now pointing at nothing. Each
    // uses up a frame's single removal, so D, queued third, leaves in the third frame.
    registry->ResetVehicleArray();
    EXPECT_TRUE(registry->list.empty());
    EXPECT_EQ(registry->deletion_queue.size(), 2u) << "the reset leaves the queue alone";
    BriskoCar_Root& d = named("D");
    engine::Handle<SceneObject> hd = d.object();
    registry->deletion_queue.emplace_back(d.object());
    frames(2);
    EXPECT_TRUE(hd) << "two stale entries took two frames";
    frames(1);
    EXPECT_FALSE(hd);
    EXPECT_TRUE(registry->list.empty());
}

TEST_F(Registry, CarsDestroyedBehindItsBackAreSkippedEverywhere) {
    BriskoCar_Root& a = named("A");
    named("B", Vec3(5, 0, 0));
    world->start();
    // Destroys the object directly and not through the registry, so the list keeps an entry for A
    // whose car is gone. Each call below has to get past that entry, and the count must come to 1
    // for B although two are listed.
    engine::destroy(a.object());
    EXPECT_EQ(registry->list.size(), 2u) << "still listed";
    frames(2);
    registry->OnGameOver();
    registry->ForceStopAllVehicles();
    registry->DisableAllPatience();
    registry->EnableAllPatience(0.8f);
    registry->ResumeVehicleMovement();
    registry->UpdateDeviceRotationFunctions(2);
    registry->RemoveVehicle(nullptr, true);
    EXPECT_EQ(registry->GetTotalCarsAlive(), 1);
    auto& looker = world->create("looker");
    EXPECT_EQ(registry->GetClosestCarInfrontOfTransform(looker, 100.0f), nullptr) << "B is beside, A is gone";
    registry->ResetVehicleArray();
    // One B for each of the two frames above; the round-wide calls add no updates of their own.
    EXPECT_EQ(take(), (std::vector<std::string>{"B", "B"}));
}

TEST_F(Registry, AliveCountLeavesOutDeadCars) {
    named("A");
    BriskoCar_Root& b = named("B", Vec3(5, 0, 0));
    world->start();
    EXPECT_EQ(registry->GetTotalCarsAlive(), 2);
    // The car is killed but not removed through the registry, so the count has to go by the car's
    // state and not by the length of the list.
    kill(b);
    EXPECT_EQ(registry->GetTotalCarsAlive(), 1);
}

TEST_F(Registry, RemoveVehicleKeepsTheObjectUnlessAskedToDelete) {
    BriskoCar_Root& a = named("A");
    BriskoCar_Root& b = named("B", Vec3(5, 0, 0));
    world->start();
    engine::Handle<SceneObject> ha = a.object(), hb = b.object();
    // Both calls take the car off the list; the flag decides about the object alone. With false
    // the caller still has a live object that the registry no longer updates, with true it is gone
    // by the time the call returns, with no frame in between.
    registry->RemoveVehicle(&a.object(), false);
    registry->RemoveVehicle(&b.object(), true);
    EXPECT_TRUE(registry->list.empty());
    EXPECT_TRUE(ha);
    EXPECT_FALSE(hb);
}

TEST_F(Registry, ClosestCarAheadIgnoresCarsBesideOrBehindAndTheFarOnes) {
    auto& near = named("near", Vec3(0, 0, 6));
    named("far", Vec3(0, 0, 12));
    named("beside", Vec3(4, 0, 0));
    named("behind", Vec3(0, 0, -2));
    world->start();
    auto& looker = world->create("looker");
    looker.transform().setPosition(Vec3(0, -0.3f, 0));
    EXPECT_EQ(registry->GetClosestCarInfrontOfTransform(looker, 6.5f), &near.object());
    EXPECT_EQ(registry->GetClosestCarInfrontOfTransform(looker, 6.0f), nullptr) << "at the distance is too far";
}

TEST_F(Registry, PatienceReachesDeadCarsButResumeAndEnableSkipThem) {
    BriskoCar_Root& live = spawn();
    BriskoCar_Root& dead = spawn(VehicleTypeFlag::VTF_Taxi, Vec3(5, 0, 0));
    world->start();
    kill(dead);
    auto* a = live.inputController->As_Zorvik();
    auto* b = dead.inputController->As_Zorvik();
    ASSERT_TRUE(a && b);
    // Both start from 1, so that a refill to the maximum shows.
    a->SetCurrentPatience(1.0f);
    b->SetCurrentPatience(1.0f);
    // Disabling also refills the patience, and it reaches the dead car too. Enabling sets the
    // given share of the maximum, here 0.8, but leaves the dead car disabled.
    registry->DisableAllPatience();
    EXPECT_TRUE(a->IsPatienceDisabled() && b->IsPatienceDisabled());
    EXPECT_FLOAT_EQ(b->GetCurrentPatience(), b->GetMaxPatience());
    registry->EnableAllPatience(0.8f);
    EXPECT_FALSE(a->IsPatienceDisabled());
    EXPECT_FLOAT_EQ(a->GetCurrentPatience(), 0.8f * a->GetMaxPatience());
    EXPECT_TRUE(b->IsPatienceDisabled()) << "dead cars are skipped";
}

TEST_F(Registry, TimeOutFreezeStopsMovingCarsAndSetsThemSwaying) {
    BriskoCar_Root& car = spawn();
    world->start();
    auto* driver = car.inputController->As_Zorvik();
    // Set directly, so that the car counts as released when the freeze comes and has something to
    // lose.
    DriverTestAccess::can_move(*driver) = true;
    driver->SetCurrentPatience(1.0f);
    registry->ForceStopAllVehicles();
    EXPECT_FALSE(driver->IsReleased());
    EXPECT_FLOAT_EQ(driver->GetCurrentPatience(), driver->GetMaxPatience());
    EXPECT_TRUE(car.visualFeedback->IsTilting());
    EXPECT_TRUE(car.brakeLights->AreOn());
    EXPECT_TRUE(car.visualFeedback->myMusicalNoteParticles->isPlaying());
    // Resuming ends the emission of new notes; the check asks isEmitting and not isPlaying, so
    // notes already in the air may still fade out.
    registry->ResumeVehicleMovement();
    EXPECT_FALSE(car.visualFeedback->myMusicalNoteParticles->isEmitting());
}

// The fixture's registry is there first and stays the instance; the later one takes its whole
// object out of the world, so nothing else should be put on that object.
TEST_F(Registry, SecondRegistryRemovesItself) {
    auto& other = world->create("Other");
    other.add<VehicleManager>();
    world->start();
    EXPECT_EQ(VehicleManager::Instance(), registry);
    EXPECT_FALSE(other.alive());
}

}  // namespace
