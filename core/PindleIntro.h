// The maker's logo at start-up. In the splash scene it fades the logo in with its sound and then loads
// the game scene; in the game scene it shows the logo over the fresh scene, fades it out and hands over
// to what comes next (the update promotion). A game scene loaded again in the same launch skips the logo
// but still hands over, so the scene's one-time start runs in it too.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiImage.h"

class BuildOptions;

class PindleIntro : public engine::Component {
  public:
    static constexpr float kLogoScale = 0.85f;

    engine::Handle<engine::ui::UiImage> Background;
    engine::Handle<engine::ui::UiImage> Logo, LogoCN, LogoWW;
    float ShowDuration = 2.5f;
    float FadeOutTime = 0.25f;
    std::shared_ptr<const engine::SoundClip> pindleSFX;
    bool transitionIn = true;
    std::shared_ptr<const BuildOptions> buildOptions;
    std::string gameSceneName = "Zorvik";
    engine::Color originalBackgroundColor{0, 0, 0, 1};
    // Called when the game scene's logo starts to fade, or at once when the logo is skipped.
    std::function<void()> onHandOver;

    void onCreated() override;
    void onFirstFrame() override;

  private:
    engine::Routine Sequence();
    void PlayLogoSound();
};
