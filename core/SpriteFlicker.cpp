/*
 * Adds up frame time and swaps the sprite each time maxTimer is passed. Derived classes call
 * showUnpressed to restart the beat from a known look.
 */
#include "core/SpriteFlicker.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void SpriteFlicker::onCreated() {
    findImage();
}

bool SpriteFlicker::findImage() {
    if (!_image) _image = engine::Handle<engine::ui::UiImage>(object().get<engine::ui::UiImage>());
    return static_cast<bool>(_image);
}

void SpriteFlicker::onFrame() {
    if (!_image) return;
    _timer += engine::Time::delta();
    if (_timer <= maxTimer) return;
    // The overshoot is dropped, not carried over, so even a very long frame flips the picture only
    // once.
    _timer = 0;
    _pressedShown = !_pressedShown;
    _image->setSprite(_pressedShown ? pressedSprite : unpressedSprite);
}

void SpriteFlicker::showUnpressed() {
    _timer = 0;
    _pressedShown = false;
    if (_image) _image->setSprite(unpressedSprite);
}
