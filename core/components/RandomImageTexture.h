// Shows one picture drawn at random from a list on its image when created.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"

class RandomImageTexture : public engine::Component {
  public:
    engine::Handle<engine::ui::UiImage> _image;
    std::vector<engine::ui::Sprite> textures;

    void onCreated() override;
    void SetRandomTexture();
};
