// The five screen anchors that in-round texts glide between.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class CentralUILocators : public engine::Component {
  public:
    // The index into _locators.
    enum class MainUILocator { Center = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

    engine::Handle<engine::SceneObject> centerLocator;
    engine::Handle<engine::SceneObject> leftLocator;
    engine::Handle<engine::SceneObject> rightLocator;
    engine::Handle<engine::SceneObject> upLocator;
    engine::Handle<engine::SceneObject> downLocator;
    std::vector<engine::Handle<engine::SceneObject>> _locators;

    void onCreated() override;
    // nullptr when that anchor is not set or is gone.
    engine::SceneObject* Get(MainUILocator locator) const;
};
