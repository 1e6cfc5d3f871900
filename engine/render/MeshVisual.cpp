/*
 * Ties a mesh to its materials and per-slot property blocks, and keeps the visual on the
 * renderer's list while enabled. Materials and blocks are separate lists indexed by the same slot
 * number; they grow independently, so either may be shorter than the other or than the mesh's
 * submeshes. Lookups go through blockAt and materialAt, which turn an out-of-range slot into null.
 */
#include "engine/render/MeshVisual.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

MeshVisual::MeshVisual(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    if (material) materials_.push_back(std::move(material));
}

// Runs for a visual that was never enabled too, so delist also gets ones that were never enlisted.
MeshVisual::~MeshVisual() { onDisabled(); }

void MeshVisual::onEnabled() { Renderer::get().enlist(*this); }

void MeshVisual::onDisabled() {
    if (Renderer* r = Renderer::find()) r->delist(*this);
}

std::shared_ptr<Material> MeshVisual::material(int slot) const {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    return materials_[static_cast<size_t>(slot)];
}

void MeshVisual::setMaterial(int slot, std::shared_ptr<Material> m) {
    if (slot < 0) {
        Log::warning("[MeshVisual] Material slot " + std::to_string(slot) + " refused on '" + object().name() + "'.");
        return;
    }
    // Setting slot 2 on an empty list makes three slots, with 0 and 1 null.
    if (slot >= materialCount()) materials_.resize(static_cast<size_t>(slot) + 1);
    materials_[static_cast<size_t>(slot)] = std::move(m);
}

const Material* MeshVisual::materialAt(int slot) const {
    if (slot < 0 || slot >= materialCount()) return nullptr;
    return materials_[static_cast<size_t>(slot)].get();
}

// The pointer leads into blocks_, so it holds only until setBlock grows the list or clearBlocks
// empties it.
const PropertyBlock* MeshVisual::blockAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(blocks_.size())) return nullptr;
    return &blocks_[static_cast<size_t>(slot)];
}

PropertyBlock MeshVisual::getBlock(int slot) const {
    const PropertyBlock* b = blockAt(slot);
    return b ? *b : PropertyBlock{};
}

void MeshVisual::setBlock(int slot, const PropertyBlock& block) {
    if (slot < 0) {
        Log::warning("[MeshVisual] Property block slot " + std::to_string(slot) + " refused on '" + object().name() +
                     "'.");
        return;
    }
    if (slot >= static_cast<int>(blocks_.size())) blocks_.resize(static_cast<size_t>(slot) + 1);
    // Replaces the slot's whole block without merging; to change one value, start from getBlock's
    // copy.
    blocks_[static_cast<size_t>(slot)] = block;
}

Color MeshVisual::effectiveColor(int slot, std::string_view name) const {
    // A block without this name falls through to the material, so it can override some values and
    // leave the rest.
    if (const PropertyBlock* b = blockAt(slot))
        if (const Color* c = b->findColor(name)) return *c;
    const Material* m = materialAt(slot);
    return m ? m->color(name) : Color{0, 0, 0, 0};
}

float MeshVisual::effectiveFloat(int slot, std::string_view name) const {
    if (const PropertyBlock* b = blockAt(slot))
        if (const float* f = b->findFloat(name)) return *f;
    const Material* m = materialAt(slot);
    return m ? m->getFloat(name) : 0.0f;
}

Bounds MeshVisual::localBounds() const { return mesh_ ? mesh_->bounds() : Bounds{}; }

Bounds MeshVisual::worldBounds() const { return localBounds().transformed(transform().localToWorld()); }

}  // namespace engine
