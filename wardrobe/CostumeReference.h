// Marks one item visual on a conductor model and knows which item it shows; swaps its materials for
// a silhouette and back.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/MeshVisual.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "wardrobe/EquippableItem.h"

namespace engine {
class Material;
}

class CostumeReference : public engine::Component {
  public:
    CostumeReference() = default;
    CostumeReference(ItemRef item, bool setOnly, bool propOffhand)
        : _setOnly(setOnly), _propOffhand(propOffhand), _equippableItem(std::move(item)) {}
    // The copy records its own materials on first need.
    CostumeReference(const CostumeReference& other)
        : Component(other), _setOnly(other._setOnly), _propOffhand(other._propOffhand),
          _equippableItem(other._equippableItem) {}

    bool setOnly() const { return _setOnly; }
    bool propOffhand() const { return _propOffhand; }
    const EquippableItem* equippableItem() const { return _equippableItem.get(); }
    // The same item, also when loaded twice.
    bool Shows(const EquippableItem* item) const;

    // Records the visual's current materials, once.
    void SetUp();
    void ShowSilhouette(const std::shared_ptr<engine::Material>& material);
    void ResetSilhouette();
    bool IsSilhouetting() const { return _isSetUp && _isOverridingMaterial; }
    bool isOverriding() const { return _isOverridingMaterial; }
    bool isSetUp() const { return _isSetUp; }

  private:
    bool _setOnly = false;
    bool _propOffhand = false;
    ItemRef _equippableItem;
    std::vector<std::pair<engine::Handle<engine::MeshVisual>, engine::MeshVisual::MaterialList>>
        _originalMaterialHeirarchy;
    bool _isSetUp = false;
    bool _isOverridingMaterial = false;
};
