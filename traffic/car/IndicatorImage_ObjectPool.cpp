/*
 * Creates a fixed stock of bubble pictures and lends them out. onCreated publishes the pool,
 * onFirstFrame fills it, and GetPooledImage searches it, so requests made before the first frame
 * get nullptr. There is no list of loans: an image counts as free while its object is inactive.
 */
#include "traffic/car/IndicatorImage_ObjectPool.h"

#include <algorithm>
#include <string>

#include "core/UIManager.h"
#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "traffic/car/IndicatorImage.h"

IndicatorImage_ObjectPool* IndicatorImage_ObjectPool::Instance() {
    return engine::Singleton<IndicatorImage_ObjectPool>::get();
}

void IndicatorImage_ObjectPool::onCreated() {
    engine::Singleton<IndicatorImage_ObjectPool>::set(this);
}

void IndicatorImage_ObjectPool::onFirstFrame() {
    engine::SceneObject* templ = imageToPool.get();
    engine::ui::UiRect* canvas = Managers::UIManager::GetCanvasRect(Managers::CanvasType::CT_GAMEPLAY);
    if (!templ || !canvas) {
        engine::Log::warning("[IndicatorImage_ObjectPool] No image template or gameplay canvas; cars show no bubbles.");
        return;
    }
    engine::World& world = engine::World::current();
    for (int i = 0; i < amountToPool; ++i) {
        engine::SceneObject& copy = world.instantiate(*templ, &canvas->object(), false);
        copy.setName(engine::text::format("IndicatorImage_{0}", i));
        if (auto* image = copy.get<IndicatorImage>()) pooledImages.emplace_back(image);
    }
}

IndicatorImage* IndicatorImage_ObjectPool::GetPooledImage() {
    IndicatorImage_ObjectPool* pool = Instance();
    if (!pool) return nullptr;
    // The stock never grows here. Lowering amountToPool later narrows the search, so 40 images
    // with an amount of 10 offer the first ten; a negative amount becomes 0 instead of a huge
    // unsigned number.
    const size_t n = std::min(pool->pooledImages.size(), static_cast<size_t>(std::max(0, pool->amountToPool)));
    for (size_t i = 0; i < n; ++i) {
        IndicatorImage* image = pool->pooledImages[i].get();
        // The caller must activate the image before the next request, or the same one is handed
        // out again.
        if (image && !image->object().activeInScene()) return image;
    }
    return nullptr;
}
