// The prize screen's widgets on their own canvas: a dimmed backdrop, the title and its subtitle, the
// prize's picture (the gift view's turntable) over decorative stripes, the prize line with its coin
// sprite, and the double and reroll offers as buttons. The prize flow fills and drives it.
#pragma once
#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine {
class SceneObject;
namespace ui {
class UiButton;
class UiImage;
class UiRawImage;
class UiRect;
class UiText;
}  // namespace ui
}  // namespace engine
class GiftExplodeSystem;
class OpportunityBanner;
class OpportunityBanner_DoubleCoins;
class OpportunityBanner_RerollItem;

class PrizeScreenView : public engine::Component {
  public:
    static constexpr int kSortOrder = 40;

    engine::Handle<engine::SceneObject> root;
    engine::Handle<engine::ui::UiImage> background;
    engine::Handle<engine::ui::UiRect> titleGroup;
    engine::Handle<engine::ui::UiText> title, subtitle, prizeText, hint;
    engine::Handle<engine::ui::UiImage> stripes;
    engine::Handle<engine::ui::UiRawImage> picture;
    engine::Handle<OpportunityBanner_DoubleCoins> doubleBanner;
    engine::Handle<OpportunityBanner_RerollItem> rerollBanner;
    engine::Handle<engine::ui::UiText> doubleLabel, rerollLabel;

    // The screen, hidden, showing the gift view's picture, with its two offer banners parked.
    static PrizeScreenView& Build(engine::World& world, GiftExplodeSystem& gift);

    bool Shown() const;
    // Root shown; prize line, title, subtitle, stripes and offers hidden.
    void Open(bool fadeBackground, const engine::Color& backgroundColour);
    void Close();
    // The prize line, the title group and the stripes pop in.
    void PopIn();
    // They shrink away; the root hides after 0.25 s.
    void PopOut();
    // On: the banner's colour re-applied and a slide in; off: parked at once.
    void ShowDoubleOffer(bool on);
    void ShowRerollOffer(bool on);
    bool DoubleOfferShown() const;
    bool RerollOfferShown() const;
    // Re-reads the offers' texts in the current language.
    void RefreshTexts();
};
