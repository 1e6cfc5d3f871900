// Every car template spawns as a whole car: its parts wired to the copy, four wheels (back ones drive
// and leave marks, front ones steer), child colliders that lead back to their car, all on the
// vehicle layer.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Trail.h"
#include "tests/traffic/CarFixture.h"
#include "traffic/car/BriskoCar_Reference.h"
#include "traffic/car/BriskoCar_Suspension.h"
#include "traffic/car/BriskoCar_VisualFeedback.h"
#include "traffic/car/BriskoCar_Wheel.h"
#include "traffic/Zorvik_InputController.h"

using namespace BriskoTools;

namespace {

class CarTemplatesTest : public test::CarFixture {};

TEST_F(CarTemplatesTest, EveryKindSpawnsAWholeCarThatItsCollidersLeadBackTo) {
    world->start();
    const int vehicleLayer = engine::Layers::id("Vehicle");
    float x = 0.0f;
    for (const CarCatalog::Entry& entry : CarCatalog::All()) {
        SCOPED_TRACE(entry.templateName);
        BriskoCar_Root& car = spawn(entry.flag, engine::Vec3(x, 0, 0));
        x += 4.0f;
        EXPECT_EQ(car.visualFeedback->vehicleTypeFlag, entry.flag);
        EXPECT_EQ(&car.motion->object(), &car.object()) << "parts point into the copy, not the template";
        EXPECT_NE(car.inputController->As_Zorvik(), nullptr);
        EXPECT_FLOAT_EQ(car.rigidbody->mass(), entry.mass);
        EXPECT_FALSE(car.rigidbody->useGravity());

        const BriskoCar_Motion& m = *car.motion;
        ASSERT_EQ(m.wheels.size(), 4u);
        for (const auto& w : m.wheels) {
            EXPECT_EQ(w->is_motor, !w->is_steering);
            EXPECT_FLOAT_EQ(w->suspension->wheelRadius, entry.wheelRadius);
            EXPECT_EQ(&w->suspension->object().root(), &car.object().root());
        }
        for (const auto& s : m.backSuspension) EXPECT_TRUE(s->trailRenderer);
        EXPECT_EQ(car.suspension.size(), 4u);

        const auto colliders = car.object().findAllInChildren<engine::Collider>();
        ASSERT_FALSE(colliders.empty());
        for (engine::Collider* c : colliders) {
            EXPECT_EQ(c->body(), car.rigidbody.get());
            EXPECT_EQ(BriskoCar_Reference::Resolve(&c->object()), &car);
            // Solid parts on the cars' layer; the one trigger is the box that knocks the conductor.
            EXPECT_EQ(c->object().layer(), c->trigger() ? engine::Layers::id("Conductor2") : vehicleLayer);
        }
        EXPECT_EQ(std::count_if(colliders.begin(), colliders.end(), [](const engine::Collider* c) { return c->trigger(); }), 1);
        EXPECT_EQ(BriskoCar_Reference::Resolve(&car.object()), &car);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    EXPECT_EQ(BriskoCar_Reference::Resolve(&world->create("lamp post")), nullptr);
}

}  // namespace
