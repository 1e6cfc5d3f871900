// Draws a mesh with one material per submesh slot. Slots can be read, copied, replaced one by one or
// all at once (restoring a recorded list), and overridden per slot by property blocks, which leave the
// shared materials alone.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshVisual : public Component {
public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    MeshVisual() = default;
    explicit MeshVisual(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);
    MeshVisual(const MeshVisual&) = default;
    ~MeshVisual() override;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    int materialCount() const { return static_cast<int>(materials_.size()); }
    const MaterialList& materials() const { return materials_; }
    MaterialList copyMaterials() const { return materials_; }
    // nullptr for a slot that is empty or out of range.
    std::shared_ptr<Material> material(int slot = 0) const;
    // Slot 0; a slot past the end grows the list (new slots empty). A negative slot is refused.
    void setMaterial(std::shared_ptr<Material> m) { setMaterial(0, std::move(m)); }
    void setMaterial(int slot, std::shared_ptr<Material> m);
    void setMaterials(MaterialList list) { materials_ = std::move(list); }

    // A copy of the slot's block; empty when never set.
    PropertyBlock getBlock(int slot = 0) const;
    void setBlock(int slot, const PropertyBlock& block);
    void setBlock(const PropertyBlock& block) { setBlock(0, block); }
    void clearBlocks() { blocks_.clear(); }
    // The block's value when set there, else the material's ((0, 0, 0, 0) / 0 when neither has it).
    Color effectiveColor(int slot = 0, std::string_view name = prop::kColor) const;
    float effectiveFloat(int slot, std::string_view name) const;

    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool on) { receiveShadows_ = on; }

    // The mesh's box; empty at the origin without a mesh.
    Bounds localBounds() const;
    // The local box through the object's world matrix.
    Bounds worldBounds() const;

    void onEnabled() override;
    void onDisabled() override;

private:
    friend class Renderer;
    friend class GlRenderBackend;
    const PropertyBlock* blockAt(int slot) const;
    const Material* materialAt(int slot) const;

    std::shared_ptr<Mesh> mesh_;
    MaterialList materials_;
    std::vector<PropertyBlock> blocks_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    RenderSlot slot_;
};

}  // namespace engine
