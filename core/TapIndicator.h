// A tap hint in the world that blinks between two looks (sprite, colour, material) and, if asked, hops
// between a few spots now and then.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteVisual.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

class TapIndicator : public engine::Component {
  public:
    engine::Handle<engine::SpriteVisual> my_renderer;
    std::shared_ptr<engine::Sprite> default_sprite;
    std::shared_ptr<engine::Sprite> alternate_sprite;
    engine::Handle<engine::MeshVisual> my_mesh_renderer;
    std::shared_ptr<engine::Material> default_material;
    std::shared_ptr<engine::Material> alternate_material;
    engine::Color default_color{1, 1, 1, 1};
    engine::Color alternate_color{1, 1, 1, 1};
    bool is_enabled = false;
    bool showing_alternate = false;
    float timer = 0;
    // Seconds per look.
    float max_timer = 1;
    bool randomizePosition = false;
    // Flips shown in one spot; the next one hops.
    int timesBeforePositionChange = 4;
    int currentTimesShown = 0;
    std::vector<engine::Handle<engine::SceneObject>> randomPositions;
    bool should_alternate_materials = false;
    bool should_alternate_sprites = false;
    bool should_alternate_colours = false;

    // Hidden until asked.
    void onCreated() override;
    void onFrame() override;

    void SetEnabled(bool enabled);
    bool IsEnabled() const { return is_enabled; }
    // Back to the default look, first flip a whole period away.
    void Reset();
    void SetRenderSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void SetRenderMaterial(const std::shared_ptr<engine::Material>& mat);
    // Red, green and blue only: the sprite keeps its own alpha.
    void SetRenderSpriteColour(const engine::Color& color);

  private:
    void showLook(bool alternate);
    void hop();
};
