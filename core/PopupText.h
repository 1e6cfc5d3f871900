// Floats a copy of a text template away from a screen point under a canvas.
#pragma once
#include <string>

#include "core/PopupTextObject.h"
#include "engine/scene/SceneObject.h"

class PopupText {
  public:
    // The copy, or nullptr when the template has no PopupTextObject.
    static PopupTextObject* InitText(engine::SceneObject& baseTextObject, engine::SceneObject& canvas,
                                     engine::Vec2 screenPos, const std::string& text, float lifetime,
                                     engine::Vec3 movement, engine::Vec3 defaultScale, engine::Vec3 scale,
                                     engine::Color color);
};
