// Plays an AnimatorController's clips on this object's children, after every behaviour's frame. Bool
// parameters start one-shot states; a state's parameter is cleared as it is entered. The controller can
// be swapped at run time (the parameters stay). Every parameter write is kept in writes() (the last
// kMaxWrites), which is what a headless run has to show for the animation.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class SceneObject;

class Animator : public Component {
  public:
    static constexpr int kMaxWrites = 256;
    // Seconds over which a new state takes over from the pose it found.
    static constexpr float kBlend = 0.12f;

    struct Write {
        std::string parameter;
        bool value = false;
    };

    Animator() = default;
    Animator(const Animator& other);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts the new set's entry state; the same set again changes nothing.
    void setController(std::shared_ptr<const AnimatorController> controller);

    void SetBool(std::string_view parameter, bool value);
    bool GetBool(std::string_view parameter) const;
    const std::vector<Write>& writes() const { return writes_; }
    void clearWrites() { writes_.clear(); }

    // Empty without a controller.
    const std::string& currentState() const;
    float stateTime() const { return stateTime_; }
    // Moves the state on by dt and poses the bones; onLateFrame calls it with the frame's game time.
    void advance(float dt);

    void onLateFrame() override;

  private:
    // What the state's clip adds to a bone's rest pose this frame.
    struct Offsets {
        Vec3 position{0.0f};
        Vec3 euler{0.0f};
        float scale = 1.0f;
    };
    struct Bone {
        Handle<SceneObject> object;
        Vec3 restPosition{0.0f};
        Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 restScale{1.0f};
        Vec3 fromPosition{0.0f};
        Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 fromScale{1.0f};
        Offsets offsets;
    };

    void enter(const AnimatorController::State* state);
    Bone* bone(const std::string& path);
    void pose();

    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorController::State* state_ = nullptr;
    float stateTime_ = 0.0f;
    std::map<std::string, bool, std::less<>> bools_;
    std::vector<Write> writes_;
    // Rest poses are taken the first time a path is bound, so a swap keeps the model's own rest.
    std::map<std::string, Bone, std::less<>> bones_;
    // The bone of each of posedClip_'s tracks, in track order, so a frame's pose looks nothing up.
    const AnimationClip* posedClip_ = nullptr;
    std::vector<Bone*> trackBones_;
};

}  // namespace engine
