/*
 * Each enable repaints the image and records its current sprite as the one Release restores after
 * Depress. Without an image, nothing happens.
 */
#include "core/ColourImageUsingPalette.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/CallRegistry.h"

void ColourImageUsingPalette::onEnabled() {
    // A handle that is already set wins over the image on this object.
    if (!_img) _img = engine::Handle<engine::ui::UiImage>(object().get<engine::ui::UiImage>());
    if (!_img) return;
    _img->setColor(ColourPalette::GetColour(colour));
    _defaultSprite = _img->sprite();
}

void ColourImageUsingPalette::Depress() {
    if (_img) _img->setSprite(_depressedSprite);
}

void ColourImageUsingPalette::Release() {
    if (_img) _img->setSprite(_defaultSprite);
}

ENGINE_CALLABLE(ColourImageUsingPalette, Depress);
ENGINE_CALLABLE(ColourImageUsingPalette, Release);
