// Clips on a transform hierarchy and the animator that plays them: reading clips and sets, bool
// parameters starting one-shot states, the hand-back to the entry state, the rest pose kept and
// the set swapped at run time.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using nlohmann::json;

// A malformed literal throws here. The name "Test" is only the label handed to fromJson. Both the
// sets and the length check build their clips through this helper.
std::shared_ptr<const AnimationClip> Clip(const json& j) {
    return std::make_shared<const AnimationClip>(AnimationClip::fromJson(j, "Test"));
}

// "Arm" swings to 90 degrees about z over the clip; "Body" rises by 1.
const json kWave = json::parse(R"({"type": "AnimationClip", "length": 1, "tracks": [
    {"path": "Body/Arm", "property": "rotation.z", "keys": [[0, 0], [1, 90]]},
    {"path": "Body", "property": "position.y", "keys": [[0, 0], [1, 1]]}]})");
// Gives no length, so the last key's time, 2 s, becomes the loop's length. Scale runs from 1 to 2
// and is the only property touched, so Body's position and the arm's rotation are free to return
// to rest while this state plays.
const json kIdle = json::parse(R"({"type": "AnimationClip", "loop": true, "tracks": [
    {"path": "Body", "property": "scale", "keys": [[0, 1], [2, 2]]}]})");

// The two sets used below differ only in their entry state. The entry is pasted into the JSON text
// unescaped, so it must hold no quotes or backslashes. Each call builds a new object, so
// setController sees a different set even for equal text.
std::shared_ptr<const AnimatorController> Set(const char* entry) {
    const json j = json::parse(std::string(R"({"type": "AnimatorController", "entry": ")") + entry + R"(",
        "states": [{"name": "idle", "clip": "idle"}, {"name": "wave", "clip": "wave", "bool": "conduct_wave"}]})");
    // The callback turns a state's clip name into a loaded clip; names other than the two known
    // ones give null.
    return std::make_shared<const AnimatorController>(AnimatorController::fromJson(j, "Set", [](std::string_view p) {
        return p == "idle" ? Clip(kIdle) : p == "wave" ? Clip(kWave) : nullptr;
    }));
}

// The cases are, in turn, an unknown property, a track without keys, tracks that are no array, an
// entry that names no state and a state with an empty name.
TEST(AnimationAssets, BrokenClipsAndSetsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        bool clip;
    };
    for (const Case& k : {Case{R"({"tracks": [{"path": "A", "property": "colour", "keys": [[0, 1]]}]})", true},
                          Case{R"({"tracks": [{"path": "A", "property": "scale"}]})", true},
                          Case{R"({"tracks": 3})", true},
                          Case{R"({"entry": "missing", "states": [{"name": "idle"}]})", false},
                          Case{R"({"entry": "", "states": [{"name": ""}]})", false}}) {
        const json j = json::parse(k.text);
        if (k.clip) {
            EXPECT_ANY_THROW(AnimationClip::fromJson(j, "Bad")) << k.text;
        } else {
            // No state in these cases names a clip, so an empty resolver is passed.
            EXPECT_ANY_THROW(AnimatorController::fromJson(j, "Bad", {})) << k.text;
        }
    }
    EXPECT_FLOAT_EQ(Clip(kIdle)->length, 2.0f) << "no length: the last key's time";
}

// Builds Model > Body > Arm with the animator on Model, so the track paths "Body" and "Body/Arm"
// are resolved from the animator's own object downwards.
class AnimatorPlay : public test::WorldFixture {
  protected:
    // Positions are set before the controller, so they are the rest pose the tests count from:
    // Body at y 2, Arm at x 0.5.
    void SetUp() override {
        body = &world->create("Body", &model);
        arm = &world->create("Arm", body);
        arm->transform().setLocalPosition(engine::Vec3(0.5f, 0.0f, 0.0f));
        body->transform().setLocalPosition(engine::Vec3(0.0f, 2.0f, 0.0f));
        animator = &model.add<engine::Animator>();
        world->start();
        animator->setController(Set("idle"));
    }
    // Rotation about z in degrees, the unit of the rotation.z keys.
    float ArmRoll() const { return engine::math::eulerAngles(arm->transform().localRotation()).z; }
    // Initialised from the world, which exists by then because the base class is constructed
    // first.
    engine::SceneObject& model = world->create("Model");
    engine::SceneObject* body = nullptr;
    engine::SceneObject* arm = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorPlay, ABoolStartsItsStateWhichHandsBackToTheEntryWhenDone) {
    EXPECT_EQ(animator->currentState(), "idle");
    animator->SetBool("conduct_wave", true);
    EXPECT_EQ(animator->currentState(), "wave");
    EXPECT_FALSE(animator->GetBool("conduct_wave")) << "cleared as the state is entered";
    // Half of the 1 s clip gives 45 of 90 degrees and a rise of 0.5 on the rest height 2. This
    // holds only if the blend into the state is over by 0.5 s.
    animator->advance(0.5f);
    EXPECT_NEAR(ArmRoll(), 45.0f, 0.5f);
    EXPECT_NEAR(body->transform().localPosition().y, 2.5f, 1e-4f) << "offsets add to the rest pose";
    EXPECT_NEAR(arm->transform().localPosition().x, 0.5f, 1e-6f) << "an untouched channel keeps its rest";
    // Brings the state to 1.1 s, past the clip's 1 s, which ends the one-shot.
    animator->advance(0.6f);
    EXPECT_EQ(animator->currentState(), "idle");
    // Leaves time for the blend back to idle to finish before the pose is read.
    animator->advance(1.0f);
    EXPECT_NEAR(ArmRoll(), 0.0f, 1e-3f) << "a bone the new state leaves alone goes back to rest";
    EXPECT_NEAR(body->transform().localPosition().y, 2.0f, 1e-4f);
    animator->SetBool("unknown", true);
    EXPECT_EQ(animator->currentState(), "idle");
    animator->SetBool("conduct_wave", false);
    EXPECT_EQ(animator->currentState(), "idle") << "only true starts a state";
    // The record holds the three SetBool calls in order, the unknown name included. The clearing
    // done on entering the state is not among them.
    ASSERT_EQ(animator->writes().size(), 3u);
    EXPECT_EQ(animator->writes()[0].parameter, "conduct_wave");
    EXPECT_TRUE(animator->writes()[0].value);
    EXPECT_FALSE(animator->writes()[2].value);
}

TEST_F(AnimatorPlay, ALoopWrapsAndANewStateBlendsInFromThePoseItFound) {
    animator->advance(3.0f);  // a 2 s loop at 1 s: scale 1.5
    EXPECT_NEAR(body->transform().localScale().x, 1.5f, 1e-3f);
    animator->SetBool("conduct_wave", true);
    // The wave clip has no scale track, so its target scale is the rest value 1. Half the blend
    // time must leave x strictly between that and the 1.5 that idle had reached.
    animator->advance(engine::Animator::kBlend * 0.5f);
    const float s = body->transform().localScale().x;
    EXPECT_GT(s, 1.0f);
    EXPECT_LT(s, 1.5f) << "half way from the old pose to the new one";
}

TEST_F(AnimatorPlay, AnotherSetTakesOverAtItsEntryAndKeepsTheParameters) {
    animator->setController(Set("wave"));
    EXPECT_EQ(animator->currentState(), "wave");
    // The clip is 1 s long, but as the entry state it has no other state to hand back to.
    animator->advance(2.0f);
    EXPECT_EQ(animator->currentState(), "wave") << "its own entry state";
    // No state uses this name; it is stored all the same and must outlive the change of set.
    animator->SetBool("other", true);
    animator->setController(Set("idle"));
    EXPECT_TRUE(animator->GetBool("other"));
    EXPECT_EQ(animator->currentState(), "idle");
    const auto same = animator->controller();
    animator->advance(0.5f);
    // Passes the very pointer already in use. A restart would put the state time back to 0 instead
    // of leaving 0.5.
    animator->setController(same);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.5f) << "the same set again changes nothing";
}

}  // namespace
