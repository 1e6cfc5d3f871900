// The action button inside a banner: it pulses on a two-second beat, up for one second and pressed for
// the next, its children dropping and its colour turning from the palette's button colour to the
// banner's own while pressed.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
class OpportunityBanner;

class OpportunityBannerColouredButton : public engine::Component {
  public:
    static constexpr float kPeriod = 2.0f;

    engine::Handle<OpportunityBanner> opportunityBanner;
    float _pressedSpriteYOffset = 4.0f;
    engine::ui::Sprite pressedSprite;
    bool onlyUseBannerColour = false;
    bool enableDepress = true;
    bool enableDepressAlternateIconTransform = false;
    engine::Handle<engine::SceneObject> defaultIconTransform, alternateIconTransform;
    bool overrideColours = false;
    engine::Color pressedOverrideColour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color depressedOverrideColour{1.0f, 1.0f, 1.0f, 1.0f};

    engine::Handle<engine::ui::UiImage> bgImage;
    engine::ui::Sprite _defaultSprite;
    std::vector<engine::Handle<engine::ui::UiRect>> directChildRects;
    float _timer = 0.0f;

    void onEnabled() override { _timer = 0.0f; }
    void onFirstFrame() override;
    void onFrame() override;

    void ResetDepress() { _timer = 0.0f; }
    bool EnableDepress() const { return enableDepress; }
    void SetColourChange(bool on) { enableDepress = on; }
    bool Pressed() const;

    static engine::Color DarkenColor(const engine::Color& c, float percentage);
    static engine::Color LightenColor(const engine::Color& c, float percentage);
};
