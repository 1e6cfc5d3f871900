/*
 * Takes a light onto and off the renderer's list, and derives its direction from the transform's
 * forward axis.
 */
#include "engine/render/Light.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

Vec3 Light::direction() const { return transform().forward(); }

Light::~Light() { onDisabled(); }

void Light::onEnabled() { Renderer::get().enlist(*this); }

void Light::onDisabled() {
    if (Renderer* r = Renderer::find()) r->delist(*this);
}

}  // namespace engine
