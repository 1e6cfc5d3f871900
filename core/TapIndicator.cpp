/*
 * Counts time while enabled and flips between the default and alternate looks whenever max_timer
 * is passed. With randomizePosition set, the flips are counted too, and after enough of them hop
 * resets the blink and picks a new spot. Each part of the look changes only if its
 * should_alternate flag is set.
 */
#include "core/TapIndicator.h"

#include "engine/core/Random.h"
#include "engine/time/Time.h"

void TapIndicator::onCreated() {
    SetEnabled(false);
}

void TapIndicator::SetEnabled(bool enabled) {
    is_enabled = enabled;
    // Only the visuals are switched, not the object, so onFrame needs its own check of is_enabled.
    if (my_renderer) my_renderer->setEnabled(enabled);
    if (my_mesh_renderer) my_mesh_renderer->setEnabled(enabled);
}

void TapIndicator::Reset() {
    timer = 0;
    showing_alternate = false;
    showLook(false);
    currentTimesShown = 0;
}

void TapIndicator::onFrame() {
    if (!is_enabled) return;
    timer += engine::Time::delta();
    if (timer <= max_timer) return;
    timer = 0;
    showing_alternate = !showing_alternate;
    showLook(showing_alternate);
    if (!randomizePosition) return;
    // With a limit of 4, flips one to four stay in place and the fifth makes the count 5 and hops.
    // Reset then puts the default look back in the same frame.
    if (++currentTimesShown > timesBeforePositionChange) hop();
}

void TapIndicator::showLook(bool alternate) {
    if (should_alternate_sprites) SetRenderSprite(alternate ? alternate_sprite : default_sprite);
    if (should_alternate_colours) SetRenderSpriteColour(alternate ? alternate_color : default_color);
    if (should_alternate_materials) SetRenderMaterial(alternate ? alternate_material : default_material);
}

void TapIndicator::hop() {
    // The reset comes before the empty check, so the count starts again even with no spots to go
    // to.
    Reset();
    if (randomPositions.empty()) return;
    const int pick = engine::Random::shared().below(static_cast<int>(randomPositions.size()));
    // If the picked spot no longer resolves to an object, the hint stays where it is until a later
    // hop.
    if (engine::SceneObject* spot = randomPositions[static_cast<size_t>(pick)].get())
        transform().setPosition(spot->transform().position());
}

void TapIndicator::SetRenderSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (my_renderer) my_renderer->setSprite(sprite);
}

void TapIndicator::SetRenderMaterial(const std::shared_ptr<engine::Material>& mat) {
    if (my_mesh_renderer) my_mesh_renderer->setMaterial(mat);
}

void TapIndicator::SetRenderSpriteColour(const engine::Color& color) {
    if (!my_renderer) return;
    const float alpha = my_renderer->color().a;
    my_renderer->setColor(engine::Color{color.r, color.g, color.b, alpha});
}
