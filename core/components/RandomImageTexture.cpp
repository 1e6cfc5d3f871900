/*
 * Caches the object's image, then draws a sprite for it. SetRandomTexture may be called again, and
 * can repeat the same picture.
 */
#include "core/components/RandomImageTexture.h"

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"

void RandomImageTexture::onCreated() {
    _image = engine::Handle<engine::ui::UiImage>(object().get<engine::ui::UiImage>());
    SetRandomTexture();
}

void RandomImageTexture::SetRandomTexture() {
    if (!_image || textures.empty()) return;
    _image->setSprite(textures[engine::Random::shared().below(static_cast<int>(textures.size()))]);
}
