// The debug layer's dropdowns: the emergency choice over the bank and the whistle choice on the conductor.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/qvlib/SFXGroup.h"
#include "engine/physics/Body.h"
#include "engine/scene/Transform.h"
#include "round/Conductor_Static.h"
#include "round/conductor/DebugWhistleChanger.h"
#include "round/conductor/Zorvik_Conductor.h"
#include "tests/support/WorldFixture.h"
#include "traffic/emergencies/DebugEventChanger.h"
#include "traffic/emergencies/EmergencyBank.h"
#include "traffic/emergencies/Generic_EmergencySettings.h"

namespace {

// Drives the debug dropdowns without any UI: each test adds components to a started world, runs a
// frame so they set themselves up, then calls OnValueChanged and reads what reached the bank or
// the conductor. The walking and pointing of Zorvik_Conductor are tested on the same fixture, over
// a hand-built chain of transforms. Builds with the debug menu also check the sounds of the real
// layer.
class DebugLayerTest : public test::WorldFixture {
  protected:
    DebugLayerTest() { world->start(); }
    static std::shared_ptr<const EmergencySettings> Named(const char* name) {
        auto s = std::make_shared<Generic_EmergencySettings>();
        s->name = name;
        return s;
    }
};

TEST_F(DebugLayerTest, TheEmergencyDropdownListsNoneThenTheBankAndForcesTheChosenVariant) {
    auto& bankObj = world->create("Bank");
    // Inactive until its fields are set, so that whatever the bank does on activation meets the
    // empty contentPath and this hand-made list.
    bankObj.setActive(false);
    auto& bank = bankObj.add<EmergencyBank>();
    bank.contentPath.clear();
    // The null gets no dropdown entry, so indices and bank slots drift apart: option 3 is the
    // fourth slot, ChickenGroup_Flock.
    bank.bank = {Named("Convoy_BigRigs"), Named("Generic_Monster"), nullptr, Named("ChickenGroup_Flock")};
    bankObj.setActive(true);
    auto& changer = world->create("Dropdown").add<DebugEventChanger>();
    changer.emergencyBank = bank;
    frames(1);
    EXPECT_EQ(changer.options,
              (std::vector<std::string>{"None", "Convoy_BigRigs", "Generic_Monster", "ChickenGroup_Flock"}));
    struct Case {
        int index;
        const char* forced;  // nullptr: nothing forced
    };
    // The cases share one bank, so their order counts. After 3 forces ChickenGroup_Flock, the
    // out-of-range 99 and -1 must still show it; 0 then clears the choice and 1 sets one again.
    const Case cases[] = {{2, "Generic_Monster"}, {3, "ChickenGroup_Flock"}, {99, "ChickenGroup_Flock"},
                          {-1, "ChickenGroup_Flock"}, {0, nullptr}, {1, "Convoy_BigRigs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        changer.OnValueChanged(c.index);
        if (!c.forced) {
            EXPECT_FALSE(bank.UsingDebugEmergency());
        } else {
            // ASSERT, since the next line reads through debugEmergency.
            ASSERT_TRUE(bank.UsingDebugEmergency());
            EXPECT_EQ(bank.debugEmergency->name, c.forced);
            EXPECT_EQ(bank.GetRandomEmergencySetting()->name, c.forced) << "dealt every time";
        }
    }
}

TEST_F(DebugLayerTest, TheWhistleDropdownWritesTheDefaultAtOnceAndThenTheChosenSetGroup) {
    auto& conductor = world->create("Conductor").add<Conductor_Static>();
    auto& changer = world->create("Whistles").add<DebugWhistleChanger>();
    // Each call makes a separate group, so comparing pointers is enough to tell which sound was
    // written.
    auto make = [] { return std::make_shared<QvLib::SFXGroup>(); };
    changer.defaultSFX = make();
    changer.hornSFX = make();
    changer.burpSFX = make();
    frames(1);
    // No value has been chosen yet: the first frame alone puts the default on the conductor.
    EXPECT_EQ(conductor.whistleSfx, changer.defaultSFX);
    struct Case {
        int value;
        DebugWhistleChanger::Sound expected;
    };
    // Each case starts from the sound the last one left. 3 sets the horn and 1, with no group
    // behind it, keeps it; 5 sets the burp, which 7 and -2, outside the seven options 0 to 6,
    // keep.
    const Case cases[] = {{3, changer.hornSFX},  {1, changer.hornSFX} /* cat is unset */,
                          {5, changer.burpSFX},  {7, changer.burpSFX},
                          {-2, changer.burpSFX}, {0, changer.defaultSFX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        changer.OnValueChanged(c.value);
        EXPECT_EQ(conductor.whistleSfx, c.expected);
    }
}

}  // namespace

namespace {

TEST_F(DebugLayerTest, TheEarlierMoverWalksFacingItsTargetPointsAndGoesBackToItsPost) {
    auto& root = world->create("Conductor");
    // An offset post, so that a return to it can be told from a reset to the origin.
    root.transform().setLocalPosition(engine::Vec3(0.5f, 0.0f, 0.0f));
    auto& position = world->create("Position", &root);
    auto& rotation = world->create("Rotation", &position);
    auto& sway = world->create("Sway", &rotation);
    auto& arm = world->create("Arm", &sway);
    root.add<engine::Body>().setKinematic(true);
    auto& mover = root.add<Zorvik_Conductor>();
    mover.positionTransform = position;
    mover.rotationTransform = rotation;
    mover.rotationOnasdaTransform = sway;
    mover.armSocketTransform = arm;
    mover._MOVES_ = true;
    frames(1);
    // The height of 3 is there to be dropped; the target must come out at y = 0.
    mover.SetTargetPos(engine::Vec3(4.0f, 3.0f, 0.0f));
    frames(2);
    EXPECT_TRUE(mover.is_moving);
    EXPECT_EQ(mover.ConductorTargetPos.y, 0.0f) << "kept on the ground";
    frames(64);
    // Turning the forward axis +z by the rotation gives the facing, so x near 1 with y near 0
    // means a pure quarter turn.
    const engine::Vec3 facing = rotation.transform().localRotation() * engine::Vec3(0, 0, 1);
    EXPECT_NEAR(facing.x, 1.0f, 1e-3f) << "turned toward +x, about the vertical only";
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
    // Twelve seconds at 64 frames each. A step closes 0.8 / 64 = 0.0125 of the gap, so from 4 it
    // takes roughly 157 steps to reach 0.007 / 0.0125 = 0.56, where he stops near x = 3.44.
    frames(64 * 12);
    EXPECT_FALSE(mover.is_moving) << "the last steps are too small to count";
    // It stops where a step, gap x 0.8 x dt, would be under 0.007.
    EXPECT_NEAR(position.transform().localPosition().x, 4.0f - 0.007f / (0.8f / 64.0f), 0.02f);

    mover.TriggerPointAnim();
    // Half a second in, the arm is still raised; the 96 frames further on bring the total to two
    // seconds, by when the gesture must be over.
    frames(32);
    EXPECT_GT(engine::math::eulerAngles(arm.transform().localRotation()).z, 60.0f) << "up in the first half";
    frames(96);
    EXPECT_FALSE(mover.isPointing);
    const float roll = engine::math::eulerAngles(arm.transform().localRotation()).z;
    // An angle just below zero may read as nearly 360, so the shorter way round is measured: 358
    // counts as 2.
    EXPECT_LT(std::min(roll, 360.0f - roll), 5.0f) << "down again";

    mover.ReturnToCenter();
    EXPECT_EQ(root.transform().localPosition(), engine::Vec3(0.5f, 0.0f, 0.0f));
    // He was facing +x, and the turn must be undone at once, before another frame runs.
    EXPECT_EQ(rotation.transform().localRotation(), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_EQ(root.get<engine::Body>(), nullptr);
}

}  // namespace

#ifdef ZORVIK_DEBUG_MENU
#include "round/debug/DebugLayer.h"

namespace {

TEST_F(DebugLayerTest, EveryWhistleOfTheDropdownHasASoundToPlay) {
    DebugLayer::Build(*world, nullptr);
    DebugWhistleChanger* w = world->findFirst<DebugWhistleChanger>();
    ASSERT_NE(w, nullptr);
    // Kept in the order of kOptions, because the loop uses one index for both the sound and its
    // label.
    const DebugWhistleChanger::Sound picks[] = {w->defaultSFX, w->catSFX,   w->dogSFX,  w->hornSFX,
                                                w->laserSFX,   w->burpSFX, w->yodelSFX};
    // An option added without its sound here stops the build instead of going untested.
    static_assert(std::size(picks) == DebugWhistleChanger::kOptions.size());
    for (size_t i = 0; i < std::size(picks); ++i) {
        SCOPED_TRACE(DebugWhistleChanger::kOptions[i]);
        // Ends the test on a null group, which the next line would dereference.
        ASSERT_NE(picks[i], nullptr);
        EXPECT_FALSE(picks[i]->Clips.empty()) << "a group that loads no clip plays nothing";
    }
}

}  // namespace
#endif
