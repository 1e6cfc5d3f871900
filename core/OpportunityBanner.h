// The base of every offer strip: it slides in from the left edge, out to the right, takes its colour
// from the kind of offer, and answers the banner manager whether its offer may be shown now.
#pragma once
#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace QvLib {
class SFXGroup;
}
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

enum class OpportunityType { OT_ThingToDo = 0, OT_ThingToGet = 1, OT_Ads = 2, OT_Other = 3 };

class OpportunityBanner : public engine::Component {
  public:
    static inline const engine::Color kOtherColour{0.4f, 0.4352942f, 0.4862745f, 1.0f};

    OpportunityType opportunityType = OpportunityType::OT_ThingToDo;
    float bannerOpacity = 0.9f;
    std::shared_ptr<const QvLib::SFXGroup> _transitionInSFX;
    float transitionTargetTime = 0.65f;
    bool startOffscreen = true;
    bool overrideBannerColours = false;
    engine::Handle<engine::ui::UiImage> image;

    engine::Color _thisBannerColor{0.5f, 0.5f, 0.5f, 1.0f};
    float _transitionTimer = 0.0f;
    int _initialXPos = 0, _targetXPos = 0;
    bool _transitioning = false;
    bool _in = false;

    virtual bool BannerCanBeEnabled() { return false; }
    virtual bool CanPlayTransitionInSFX() { return true; }
    virtual void TransitionIn();
    virtual void TransitionOut();
    // Brings the content up to date before a slide in.
    virtual void Reset();

    void onCreated() override;
    void onFrame() override;

    bool IsIn() const { return _in; }
    bool Transitioning() const { return _transitioning; }
    // From where it stands back off the left edge, staying active.
    void TransitionOutOpposite();
    void Hide();
    void HideAndReset();
    void ResetBannerColor();
    static void Move(engine::ui::UiRect& rt, float amt);
    // The horizontal offset: 0 in place, minus the width off the left edge, plus it off the right.
    float Offset() const;
    // The colour the kind of offer gives (or the image's own), as the pulsing button borrows it.
    const engine::Color& BannerColour() const { return _thisBannerColor; }

  protected:
    virtual void _UpdateTransitions();
    void SetUpOnce(bool takeImageColour, bool park);
    float ScreenWidth() const;
    engine::ui::UiRect* Rect() const { return _rectTransform.get(); }

  private:
    void StartSlide(bool in, float target);
    void ApplyColour();

    engine::Handle<engine::ui::UiRect> _rectTransform;
};
