// Dresses one conductor model, which carries every item visual as a child: shows the chosen items'
// visuals and hides the rest, greys out locked items on the costume screen, draws silhouettes over
// items of an unfinished mission costume and sets the eyes a hat asks for.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "wardrobe/CostumeReference.h"
#include "wardrobe/EyeVariation.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine
class Conductor_Eyes;

class CostumeSetter : public engine::Component {
  public:
    // Filled on first need when empty.
    std::vector<engine::Handle<CostumeReference>> costumeReferences;
    engine::Handle<Conductor_Eyes> _conductorEyes;
    std::shared_ptr<engine::Material> overrideMaterial;

    void onCreated() override;

    void SetEquipped(const std::vector<const EquippableItem*>& equipped, bool costumeScreen);
    void UpdateEyeVisuals(const EquippableItem* item);
    void UpdateEyeVisuals(EyeVariation variation);
    void UpdateSilhouette(const std::vector<const EquippableItem*>& equipped);
    void ForceSilhouette(const std::vector<const EquippableItem*>& items);
    CostumeReference* FindReference(const EquippableItem* item);
    std::vector<CostumeReference*> FindAllReferences(const EquippableItem* item);
    std::vector<engine::Transform*> GetActiveProps();
    void FindMissingCostumeReferences();

  private:
    void FindEyes();
    static void SetDesaturation(CostumeReference& ref, float value);
};
