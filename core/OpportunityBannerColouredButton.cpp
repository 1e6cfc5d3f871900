/*
 * Animates a button from one running timer: onFrame derives the pressed state from it, then sets
 * child positions, sprite, icons and tint to match. onFirstFrame gathers the image, its normal
 * sprite and the child rectangles that onFrame relies on.
 */
#include "core/OpportunityBannerColouredButton.h"

#include <cmath>

#include "core/ColourPalette.h"
#include "core/OpportunityBanner.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

void OpportunityBannerColouredButton::onFirstFrame() {
    if (!bgImage) bgImage = engine::Handle<engine::ui::UiImage>(object().get<engine::ui::UiImage>());
    // Saved before onFrame can swap in pressedSprite, so the normal look can be restored.
    if (const engine::ui::UiImage* img = bgImage.get()) _defaultSprite = img->sprite();
    directChildRects.clear();
    for (engine::SceneObject* child : object().children())
        if (engine::ui::UiRect* r = child->get<engine::ui::UiRect>()) directChildRects.emplace_back(r);
    // Swapping icons needs both of them; otherwise the children are shifted instead.
    if (!defaultIconTransform || !alternateIconTransform) enableDepressAlternateIconTransform = false;
}

bool OpportunityBannerColouredButton::Pressed() const {
    // A timer of 2.5 leaves 0.5, not pressed; 3.2 leaves 1.2, pressed.
    return enableDepress && std::fmod(_timer, kPeriod) > kPeriod / 2.0f;
}

void OpportunityBannerColouredButton::onFrame() {
    engine::ui::UiImage* img = bgImage.get();
    if (!img) return;
    _timer += engine::Time::delta();
    const bool pressed = Pressed();
    if (!enableDepressAlternateIconTransform)
        for (const auto& h : directChildRects)
            if (engine::ui::UiRect* r = h.get()) {
                engine::Vec2 p = r->anchoredPos();
                p.y = pressed ? -_pressedSpriteYOffset : 1.0f;
                r->setAnchoredPos(p);
            }
    if (pressedSprite) img->setSprite(pressed ? pressedSprite : _defaultSprite);
    if (enableDepressAlternateIconTransform) {
        if (engine::SceneObject* d = defaultIconTransform.get()) d->setActive(pressed);
        if (engine::SceneObject* a = alternateIconTransform.get()) a->setActive(!pressed);
    }
    const OpportunityBanner* banner = opportunityBanner.get();
    engine::Color colour = img->color();
    if (banner)
        colour = pressed ? banner->BannerColour()
                         : ColourPalette::GetColour(ColourPalette::Palette::P_CORE_BUTTON_UI);
    // Later rules win: the banner's colour replaces the alternating one, and overrideColours
    // replaces both.
    if (onlyUseBannerColour && banner) colour = banner->BannerColour();
    if (overrideColours) colour = pressed ? depressedOverrideColour : pressedOverrideColour;
    img->setColor(colour);
}

engine::Color OpportunityBannerColouredButton::DarkenColor(const engine::Color& c, float percentage) {
    // A percentage is a fraction: 0.25 turns 0.8 into 0.6. Alpha becomes 1.
    const float k = 1.0f - percentage;
    return engine::Color{c.r * k, c.g * k, c.b * k, 1.0f};
}

engine::Color OpportunityBannerColouredButton::LightenColor(const engine::Color& c, float percentage) {
    // Results are not clamped: 0.5 turns 0.8 into 1.2.
    const float k = 1.0f + percentage;
    return engine::Color{c.r * k, c.g * k, c.b * k, 1.0f};
}
