/*
 * Clones the template under the canvas and passes the other arguments on to the clone's
 * PopupTextObject, which moves and removes itself from then on.
 */
#include "core/PopupText.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

PopupTextObject* PopupText::InitText(engine::SceneObject& baseTextObject, engine::SceneObject& canvas,
                                     engine::Vec2 screenPos, const std::string& text, float lifetime,
                                     engine::Vec3 movement, engine::Vec3 defaultScale, engine::Vec3 scale,
                                     engine::Color color) {
    engine::SceneObject& copy = engine::Scene::instantiate(baseTextObject, &canvas);
    auto* popup = copy.get<PopupTextObject>();
    if (!popup) {
        engine::Log::error("[PopupText] Template '" + baseTextObject.name() + "' has no PopupTextObject.");
        // Only Setup gives a copy its lifetime, so one that cannot be set up is destroyed here
        // instead of staying on the canvas.
        engine::destroy(copy);
        return nullptr;
    }
    popup->Setup(screenPos, text, lifetime, movement, defaultScale, scale, color);
    return popup;
}
