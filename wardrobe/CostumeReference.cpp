/*
 * Swaps the materials of an item's model for a single silhouette material and back. The first swap
 * or reset records each visual with its own materials, hidden children included, so that record
 * must be taken before any override.
 */
#include "wardrobe/CostumeReference.h"

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"

bool CostumeReference::Shows(const EquippableItem* item) const {
    const EquippableItem* mine = _equippableItem.get();
    if (!mine || !item) return false;
    if (mine == item) return true;
    // Two separately loaded copies match by slot and path; empty paths are excluded, or items
    // without one would all look alike.
    return mine->type == item->type && !mine->assetPath.empty() && mine->assetPath == item->assetPath;
}

void CostumeReference::SetUp() {
    if (_isSetUp) return;
    for (engine::MeshVisual* v : object().findAllInChildren<engine::MeshVisual>(engine::Inactive::Include))
        if (v && v->materialCount() > 0) _originalMaterialHeirarchy.emplace_back(*v, v->copyMaterials());
    _isSetUp = true;
    _isOverridingMaterial = false;
}

void CostumeReference::ShowSilhouette(const std::shared_ptr<engine::Material>& material) {
    SetUp();
    // While a silhouette is on, another material is ignored until the reset.
    if (_isOverridingMaterial || !material) return;
    bool changed = false;
    for (auto& [visual, originals] : _originalMaterialHeirarchy) {
        engine::MeshVisual* v = visual.get();
        if (!v || v->materialCount() == 0) continue;
        engine::MeshVisual::MaterialList list(static_cast<size_t>(v->materialCount()), material);
        v->setMaterials(std::move(list));
        changed = true;
    }
    // If nothing was changed the flag stays off, so a later call can try again.
    if (changed) _isOverridingMaterial = true;
}

void CostumeReference::ResetSilhouette() {
    SetUp();
    if (!_isOverridingMaterial) return;
    for (auto& [visual, originals] : _originalMaterialHeirarchy)
        if (engine::MeshVisual* v = visual.get()) v->setMaterials(originals);
    _isOverridingMaterial = false;
}
