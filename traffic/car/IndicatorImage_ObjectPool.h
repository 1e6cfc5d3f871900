// The bubble pictures of every car, made once per scene under the gameplay canvas and handed out to
// cars as they approach on screen. The last pool created is the one cars ask.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}
class IndicatorImage;

class IndicatorImage_ObjectPool : public engine::Component {
  public:
    std::vector<engine::Handle<IndicatorImage>> pooledImages;
    engine::Handle<engine::SceneObject> imageToPool;
    int amountToPool = 40;

    static IndicatorImage_ObjectPool* Instance();
    // The first of the pooled images that is not in use, or nullptr.
    static IndicatorImage* GetPooledImage();

    void onCreated() override;
    void onFirstFrame() override;
};
