// A fresh headless world per test, with statics reset and the log captured.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace test {

class WorldFixture : public ::testing::Test {
protected:
    WorldFixture() { renewWorld(); }
    ~WorldFixture() override {
        world.reset();
        engine::resetStatics();
    }
    // A new world with fresh statics: for each case of a table that needs its own.
    void renewWorld() {
        world.reset();
        engine::resetStatics();
        // Tests never open a sound card.
        engine::Audio::forceNullDevice(true);
        world = std::make_unique<engine::World>();
    }
    // Frames of 1/64 s: binary-exact, so time boundaries land where the test says.
    void frames(int n, double dt = 1.0 / 64) { world->runFrames(n, dt); }

    engine::LogCapture log;
    std::unique_ptr<engine::World> world;
};

// Shared journal that test components write their callbacks into.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

}  // namespace test
