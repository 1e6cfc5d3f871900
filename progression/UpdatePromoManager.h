// The what's-new panel, shown once per build descriptor between the maker's logo and the game's first
// update. Its exit runs the game's one-time start-up step whether the panel showed or not; a second press
// while it slides away is ignored, and the start-up step never runs twice.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Transitionable2DUI.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace QvLib {
class SFXGroup;
}

class UpdatePromoManager : public engine::Component {
  public:
    static constexpr const char* kDescriptorKey = "_latestUpdateDescriptor";
    static constexpr const char* kNoDescriptor = "none";
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kExitWait = 1.0f;

    std::string currentUpdateLOC;
    engine::ui::Sprite currentUpdateImage;
    std::shared_ptr<const QvLib::SFXGroup> updateTriggerSFX;
    engine::Handle<engine::ui::UiText> promoTitle;
    engine::Handle<engine::ui::UiImage> promoImage, promoBG;
    engine::Handle<engine::SceneObject> root;
    engine::Handle<Transitionable2DUI> transition;
    engine::Color dimmedBGColour{0, 0, 0, 0.6f};
    bool _isShowing = false;
    // The game mode's one-time start-up step.
    std::function<void()> startUp;

    static UpdatePromoManager* Instance();
    static void TryShowPromo();

    void onFirstFrame() override;
    bool CanShowPromo();
    // True when this build's descriptor was not the stored one; it is stored either way.
    static bool RecordBuildDescriptor();
    void ShowPromo();
    void OnPromoPress();
    void UpdateVisual();
    bool Exiting() const { return _exiting; }

  private:
    engine::Routine ExitPromo();
    void RunStartUp();
    bool _exiting = false;
    bool _startUpRan = false;
};
