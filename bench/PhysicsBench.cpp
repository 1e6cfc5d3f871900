// Physics cost of a busy round: 40 car-sized boxes resting and sliding on a static road, one
// 0.02 s step per iteration (the frame loop around it is nearly free with this few components).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

struct Cars {
    std::vector<engine::Body*> bodies;
};

Cars buildRound(engine::World& world) {
    auto& road = world.create("road");
    road.transform().setPosition({0, -0.5f, 0});
    road.add<engine::Collider>().setBox({0, 0, 0}, {200, 1, 200});
    Cars cars;
    for (int i = 0; i < 40; ++i) {
        auto& car = world.create("car" + std::to_string(i));
        const float x = static_cast<float>(i % 8) * 8.0f - 28.0f;
        const float z = static_cast<float>(i / 8) * 10.0f - 20.0f;
        car.transform().setPosition({x, 0.75f, z});
        car.add<engine::Collider>().setBox({0, 0, 0}, {1.8f, 1.4f, 4.2f});
        auto& body = car.add<engine::Body>();
        body.setMass(1200.0f);
        cars.bodies.push_back(&body);
    }
    return cars;
}

// Every car gets a push now and then, so most of them slide instead of sleeping.
void kick(Cars& cars, int round) {
    for (size_t i = 0; i < cars.bodies.size(); ++i) {
        const float dir = ((i + static_cast<size_t>(round)) % 2) ? 1.0f : -1.0f;
        cars.bodies[i]->setVelocity({0.0f, 0.0f, 6.0f * dir});
    }
}

void BM_PhysicsRoundStep(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    engine::resetStatics();
    {
        engine::World world;
        engine::Time::setFixedStep(0.02f);
        Cars cars = buildRound(world);
        world.start();
        world.runFrames(10, 0.02);
        int steps = 0, round = 0;
        for (auto _ : state) {
            if (steps++ % 50 == 0) kick(cars, round++);
            world.frame(0.02);
        }
        state.counters["bodies"] = static_cast<double>(world.system<engine::PhysicsWorld>().bodyCount());
        state.counters["touching_pairs"] =
            static_cast<double>(world.system<engine::PhysicsWorld>().touchingPairs());
    }
    engine::resetStatics();
}
BENCHMARK(BM_PhysicsRoundStep)->Unit(benchmark::kMicrosecond);

}  // namespace
