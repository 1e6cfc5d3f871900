// Dresses a background figure when it is made: a random body and random hair, skin and clothing colours
// drawn from colour pools, set per material slot so every figure shares the same meshes.
#pragma once
#include <memory>

#include "engine/render/MeshVisual.h"
#include "engine/render/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "traffic/scenery/NPC_ColourPool.h"

class CivilianRandomizer : public engine::Component {
  public:
    enum class NPC_Gender { Male = 0, Female = 1 };
    using NPC_Part = NPC_ColourPool::NPC_Part;

    NPC_Gender _gender = NPC_Gender::Male;
    float genderChance = 0.5f;
    engine::Handle<engine::SceneObject> male_rootTransform, female_rootTransform;
    engine::Handle<engine::MeshVisual> male_headRenderer, male_bodyRenderer, female_headRenderer, female_bodyRenderer;
    engine::Handle<engine::MeshVisual> _headRenderer, _bodyRenderer;

    int male_headIdx_skin = 0, male_headIdx_hair = 1, female_headIdx_skin = 0, female_headIdx_hair = 1;
    int male_bodyIdx_top = 0, male_bodyIdx_skin = 1, male_bodyIdx_bottom = 2, male_bodyIdx_shoes = 3;
    // The female body's bottom and shoes slots are the other way round.
    int female_bodyIdx_top = 0, female_bodyIdx_skin = 1, female_bodyIdx_bottom = 3, female_bodyIdx_shoes = 2;

    std::shared_ptr<const NPC_ColourPool> base_colourPool, male_colourPool, female_colourPool;
    engine::PropertyBlock _hair_propertyBlock, _skin_propertyBlock, _top_propertyBlock, _bottom_propertyBlock,
        _shoes_propertyBlock;

    void onCreated() override { Setup(); }
    void Setup();

  private:
    engine::Color Pick(NPC_Part part) const;
    void Paint(engine::MeshVisual* renderer, int slot, engine::PropertyBlock& block, const engine::Color& c);
};
