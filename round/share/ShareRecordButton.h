// The round share: the game screen's share button freezes the game, puts the share camera beside the
// conductor (or his ragdoll), shows the QR-code overlay of the store link, captures the screen and hands
// it to the share sheet; when the sheet reports, whatever it says, the game runs on at normal speed.
#pragma once
#include <memory>
#include <string>

#include "core/GameState.h"
#include "engine/math/Math.h"
#include "engine/platform/Share.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"

namespace QvLib {
class SFXGroup;
}
namespace engine {
class Camera;
namespace ui {
class UiImage;
}
}  // namespace engine
class Conductor_Static;
class ShareCamera;

class ShareRecordButton : public engine::Component {
  public:
    enum class ShareState { None = 0, Playing = 1, GameOver = 2 };
    // The rendered frames with the share camera and the overlay before the capture.
    static constexpr int kFramesBeforeCapture = 3;
    static constexpr float kBounceLeg = 0.25f;
    static inline const engine::Vec2 kBounceTo{-30.0f, -160.0f};
    static constexpr const char* kCaptionKey = "SHARE_QR_CAPTION";

    engine::Handle<engine::ui::UiImage> _buttonBGImage, _buttonImage, _iconImage, _iconButtonImage;
    engine::Handle<engine::SceneObject> _qrCode;
    engine::Handle<ShareCamera> _shareCamera;
    engine::Handle<engine::SceneObject> _conductorTransform;
    std::shared_ptr<const QvLib::SFXGroup> _cameraSFX;
    bool _sharing = false;

    // The button on the round's canvas, the overlay with the QR code of link, and the share camera
    // beside main's, all wired to the conductor.
    static ShareRecordButton& Build(engine::World& world, engine::SceneObject& canvas, Conductor_Static& conductor,
                                    const engine::Camera& main, const std::string& link);
    static ShareRecordButton* Instance();

    void onEnabled() override;
    void onDisabled() override;

    // A press while a share runs does nothing.
    void ShareGameplay();
    void SetState(ShareState s);
    ShareState State() const { return _state; }
    void ShareResultCallback(engine::ShareResult result, const std::string& shareTarget);

  private:
    engine::Routine ShareSequence();
    void OnGameStateChange(BriskoTools::GameState from, BriskoTools::GameState to);
    ShareState _state = ShareState::None;
};
