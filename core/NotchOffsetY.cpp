/*
 * Anchors an element to the device's safe area as fractions of the screen. Each frame compares the
 * area with the last one seen, and the layout is touched only when it differs.
 */
#include "core/NotchOffsetY.h"

#include "engine/scene/SceneObject.h"

void NotchOffsetY::onCreated() {
    if (!rect) rect = engine::Handle<engine::ui::UiRect>(object().get<engine::ui::UiRect>());
    refitWhenChanged();
}

void NotchOffsetY::onFrame() {
    refitWhenChanged();
}

void NotchOffsetY::refitWhenChanged() {
    const engine::PixelRect safe = engine::Device::safeArea();
    if (safe == _prevSafeArea) return;
    _prevSafeArea = safe;
    fit(safe);
}

void NotchOffsetY::fit(const engine::PixelRect& safe) {
    if (!rect) return;
    const float w = static_cast<float>(engine::Device::screenWidth());
    const float h = static_cast<float>(engine::Device::screenHeight());
    if (w <= 0 || h <= 0) return;
    // Zero anchors the lower edge to the screen's bottom.
    const float bottom = onlyIncludeTopNotchBoundary ? 0.0f : static_cast<float>(safe.y) / h;
    rect->setAnchorLo(engine::Vec2(static_cast<float>(safe.x) / w, bottom));
    rect->setAnchorHi(engine::Vec2(static_cast<float>(safe.x + safe.width) / w,
                                   static_cast<float>(safe.y + safe.height) / h));
    const int unsafeTop = engine::Device::screenHeight() - safe.height;
    // A height difference of 30 pixels lowers the top edge by 40 from its anchor; at 60 the anchor
    // alone leaves the gap.
    const float top = unsafeTop < kMinTopMargin ? static_cast<float>(kMinTopMargin) : 0.0f;
    rect->setOffsets(engine::Vec2(0.0f), engine::Vec2(0.0f, -top));
}
