// The costume screen's share banner: it photographs the dressed conductor, with the pieces meant only
// for the picture (the game's code among them) shown for that one frame, and hands the picture to the
// share sheet. Whatever the sheet answers, the costume screen is given back as it was.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/OpportunityBanner.h"
#include "engine/platform/Share.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class OpportunityBanner_CostumeShowOff : public OpportunityBanner {
  public:
    static constexpr const char* kFileName = "Zorvik.jpeg";

    engine::Handle<engine::ui::UiText> _label;
    std::vector<engine::Handle<engine::SceneObject>> _showUI;
    engine::Handle<engine::ui::UiImage> _qrCode;
    std::shared_ptr<const QvLib::SFXGroup> _cameraSFX;
    // The screen it sits on: frozen, its selection stays put and its item previews hide; thawed, it may
    // change again, shows them and re-reads its rows.
    std::function<void(bool frozen)> freezeScreen;
    // The conductor strikes the picture's pose.
    std::function<void()> pose;

    void onFirstFrame() override { TransitionIn(); }
    void onFrame() override;
    void OnClick();
    void OnShareResult(engine::ShareResult result, const std::string& target);

  private:
    engine::Routine Snapshot();
    void ShowPictureOnly(bool on);
};
