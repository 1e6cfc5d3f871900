// The costume screen's souvenir photo, run for the screen as its state machine: the interface slides
// away, the screen's conductor strikes a pose and turns, a flash goes off, the instant-photo frame with
// the logo and the combination's number drops in and tilts, the framed area is captured and shared as
// the shared picture, and everything comes back when the share reports.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/Share.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "wardrobe/EquippableItem.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class Animator;
class Camera;
namespace ui {
class UiRect;
}
}  // namespace engine
class PolaroidImage;
class Transitionable2DUI;

class CostumePhoto : public engine::Component {
  public:
    enum class ScreenshotState {
        SS_NONE = 0, SS_TRANSITIONING = 1, SS_ANIMATING = 2, SS_FLASHING = 3, SS_POLAROID = 4,
        SS_IDLEFALL = 5, SS_CAPTURING = 6, SS_EXITING = 7, SS_SHARING = 8, SS_RESETTING = 9
    };

    static constexpr float kPoseYaw = 155.0f;
    static constexpr float kBodyDistance = 0.1f;
    static constexpr float kPolaroidDelay = 0.15f;
    static constexpr float kIdleFallSeconds = 0.3f;
    static constexpr float kExitSeconds = 0.4f;
    static constexpr float kExitDelay = 0.16f;
    static constexpr float kCaptureHold = 1.3f;
    static constexpr float kFlashSeconds = 0.2f;
    static constexpr const char* kPoseState = "Armature_Conduct_pose";

    // What the costume screen does for the photo.
    struct Host {
        std::function<void(bool visible)> ToggleItemVisibility;
        std::function<void(float deltaTime)> LerpItems;
        // The worn hat, outfit and prop of the screen.
        std::function<std::array<const EquippableItem*, 3>()> Equipped;
        // The full-screen flash; empty when the screen has none.
        std::function<void(float seconds)> TriggerFlash;
    };
    Host host;

    ScreenshotState screenshotState = ScreenshotState::SS_NONE;
    bool _doScreenshot = false;
    // The carousel ignores drags and buttons while set.
    bool forceStopChange = false;
    // False while a locked item is selected (the screen's context sets it).
    bool _canScreenshot = true;
    std::shared_ptr<const QvLib::SFXGroup> _cameraSFX;
    engine::Handle<Transitionable2DUI> topHalf_TransitionableUI, botHalf_TransitionableUI;
    engine::Handle<PolaroidImage> polaroidImage;
    engine::Handle<engine::Camera> _costumeCamera;
    // The screen's conductor model and its animator.
    engine::Handle<engine::SceneObject> _conductor;
    engine::Handle<engine::Animator> _costumeConductorAnimator;
    // The interface image that shows the costume camera's picture; the frame surrounds it. Its position is
    // its anchored position, in its parent's units.
    engine::Handle<engine::ui::UiRect> renderTextureRootTransform;

    float _polaroidZoomOutTimer = 0.0f;
    bool _finishedZoomOut = false;
    float _polaroidZoomOutTimerMax = 1.0f;
    float targetPolaroidAngle = 0.0f;
    float targetPolaroidScale = 1.0f;
    engine::Vec2 targetPolaroidPosition{0.0f};
    engine::Vec2 initialPolaroidPosition{0.0f};
    engine::Vec2 initialPoloaridExitPosition{0.0f};
    engine::Vec3 _previousConductorLocalPos{0.0f};
    float screenshotTargetYRot = kPoseYaw;
    // The combination numbers of the available items, in table order; built once.
    std::vector<int> bitwiseArray;
    bool _bitwiseBuilt = false;
    // Empty when nothing was captured.
    engine::Image screenShot;

    // The camera button.
    void TriggerScreenshot();
    void TakeScreenshot();
    // Without the job event and the carousel freeze.
    void StartScreenshot();
    bool IsScreenshotting() const;
    void SetScreenshotState(ScreenshotState s);
    void DelaySetScreenshotState(float delay, ScreenshotState s);
    // Every frame while a photo runs (onFrame calls it).
    void UpdateScreenshotState(float deltaTime);
    void ShareResultCallback(engine::ShareResult result, const std::string& shareTarget);

    void onFrame() override;

    // The number of a combination: the first cell of the table holding its value, counted from 1; 0 when
    // none does. The caption is "No. " and at least four digits.
    int GetBitwiseIndex(const EquippableItem* hat, const EquippableItem* body, const EquippableItem* prop);
    static std::string Caption(int number);
    // Sum of p² over the list positions p (from 1) of the three items, each counted at every position.
    static int GetComboBitwise(const std::vector<ItemRef>& available, const EquippableItem* hat,
                               const EquippableItem* body, const EquippableItem* prop);
    // The value of every hat x outfit x prop of the list, in that nesting; only these cells are kept (the
    // rest of a cube of the list's size would be zeros, which no combination of listed items reaches).
    static std::vector<int> CreateBitwiseArray(const std::vector<ItemRef>& available);
    static int GetBitwiseIndex(const std::vector<int>& table, int value);

  private:
    engine::Routine CaptureScreenshot();
    engine::Routine DelayedState(float delay, ScreenshotState s);
    void EnterTransitioning();
    void EnterAnimating();
    void EnterFlashing();
    void EnterPolaroid();
    void EnterIdleFall();
    void EnterExiting();
    void EnterSharing();
    void EnterResetting();
    void AnimateConductor(float deltaTime);
    void AnimateFall(float deltaTime);
    void AnimateExit(float deltaTime);
    // The render image's parent-space position of a screen point.
    engine::Vec2 ScreenToImagePosition(engine::Vec2 screenPoint);
    void PlacePicture(engine::Vec2 position, float scale, float angle);
};
