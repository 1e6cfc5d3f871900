/*
 * Takes the mesh visuals under this object once, switches them off, and on each Rebuild merges the
 * showing ones into groups that agree in corner, material, property block and shadow flags.
 * Vertices are moved into this object's space, so the batches can hang directly from it. Batch
 * objects stay in _batches and are reused by position from one call to the next, with the surplus
 * deactivated.
 */
#include "traffic/scenery/SceneryBatches.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Mesh;
using engine::MeshVisual;
using engine::PropertyBlock;

// Holds what must be equal for slots to share a mesh, plus the vertices gathered so far. Materials
// compare by address, so two alike but separate ones stay apart.
struct Group {
    int corner;
    const Material* key;
    std::shared_ptr<Material> material;
    PropertyBlock block;
    bool cast, receive;
    std::vector<Mesh::Vertex> vertices;
};

Color mul(const Color& a, const Color& b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An opaque, untextured, undesaturated slot looks the same with its colour in the vertices under a white
// material; anything else (the lamps' glow, whose colour follows the sun) keeps its own material.
bool bakeable(const MeshVisual& v, int slot, const Material* m) {
    // A slot without a material passes this test and ends up under the white baked one.
    if (m && (m->transparent() || m->mainTexture())) return false;
    return v.effectiveFloat(slot, engine::prop::kDesaturation) == 0.0f;
}

}  // namespace

// False for everything before the first Rebuild, which fills _pieces.
bool SceneryBatches::IsPiece(const MeshVisual& v) const {
    for (const Piece& p : _pieces)
        if (p.visual.get() == &v) return p.drawn;
    return false;
}

void SceneryBatches::Rebuild() {
    // Must happen before the first batch exists: the search covers all descendants, so a later one
    // would take the batches for pieces.
    if (!_collected) {
        for (MeshVisual* v : object().findAllInChildren<MeshVisual>(engine::Inactive::Include)) {
            _pieces.push_back({*v, v->enabled()});
            v->setEnabled(false);
        }
        _baked = Material::create("SceneryBaked");
        _bakedUnlit = Material::create("SceneryBakedUnlit");
        _bakedUnlit->setUnlit(true);
        _collected = true;
    }
    const glm::mat4 toRoot = transform().worldToLocal();
    std::vector<Group> groups;
    // The returned reference lasts only until the next call, since emplace_back may move the
    // groups.
    auto groupFor = [&](int corner, const Material* key, std::shared_ptr<Material> material, const PropertyBlock& block,
                        const MeshVisual& v) -> Group& {
        for (Group& g : groups)
            if (g.corner == corner && g.key == key && g.block == block && g.cast == v.castShadows() &&
                g.receive == v.receiveShadows())
                return g;
        return groups.emplace_back(Group{corner, key, std::move(material), block, v.castShadows(), v.receiveShadows(), {}});
    };
    for (const Piece& p : _pieces) {
        const MeshVisual* v = p.visual.get();
        // Activity is read afresh on each call, but the enabled state comes from collection time
        // because Rebuild itself cleared it.
        if (!v || !p.drawn || !v->object().activeInScene() || !v->mesh()) continue;
        const Mesh& mesh = *v->mesh();
        const glm::mat4 m = toRoot * v->transform().localToWorld();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
        const glm::mat3 n = glm::inverseTranspose(glm::mat3(m));
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
        const engine::Vec3 c = glm::vec3(toRoot * glm::vec4(v->worldBounds().center(), 1.0f));
        // Indexes kCorners: x adds 1 and z adds 2, so a centre at (-3, 0, 5) gives 2, NorthWest.
        // Zero counts as positive.
        const int corner = (c.x >= 0.0f ? 1 : 0) + (c.z >= 0.0f ? 2 : 0);
        for (int s = 0; s < mesh.submeshCount(); ++s) {
            const std::shared_ptr<Material> own = v->material(s);
            const bool bake = bakeable(*v, s, own.get());
            const bool unlit = own && own->unlit();
            const Color tint = bake ? mul(v->effectiveColor(s, engine::prop::kColor), v->effectiveColor(s, engine::prop::kTint))
                                    : Color{1, 1, 1, 1};
            // Baked slots pass an empty block, so pieces of different colours can still share a
            // group.
            Group& g = bake ? groupFor(corner, unlit ? _bakedUnlit.get() : _baked.get(), unlit ? _bakedUnlit : _baked, {}, *v)
                            : groupFor(corner, own.get(), own, v->getBlock(s), *v);
            const Mesh::Submesh& sub = mesh.submeshes()[static_cast<size_t>(s)];
            // Every three vertices form a triangle. With sub.first = 6, a mirrored piece reads 8,
            // 7, 6 and then 11, 10, 9.
            for (uint32_t i = 0; i < sub.count; ++i) {
                // A mirrored piece winds its triangles the other way round.
                const uint32_t k = mirrored ? sub.first + (i / 3) * 3 + (2 - i % 3) : sub.first + i;
                Mesh::Vertex out = mesh.vertices()[k];
                out.position = glm::vec3(m * glm::vec4(out.position, 1.0f));
                out.normal = glm::normalize(n * out.normal);
                if (bake) out.rgba = Mesh::pack(mul(Mesh::unpack(out.rgba), tint));
                g.vertices.push_back(out);
            }
        }
    }
    static const char* const kCorners[] = {"SouthWest", "SouthEast", "NorthWest", "NorthEast"};
    size_t used = 0;
    for (Group& g : groups) {
        // A batch whose handle has gone empty is replaced in its own slot, so the positions of the
        // others hold.
        if (used == _batches.size() || !_batches[used]) {
            auto& o = engine::Scene::create("Batch", &object());
            o.setLayer(object().layer());
            o.add<MeshVisual>();
            if (used == _batches.size()) _batches.emplace_back(o);
            else _batches[used] = o;
        }
        engine::SceneObject& o = *_batches[used++];
        const std::string name = std::string(kCorners[g.corner]) + "_" + g.material->name();
        o.setName(name);
        auto mesh = std::make_shared<Mesh>(name);
        mesh->setGeometry(std::move(g.vertices));
        MeshVisual& visual = *o.get<MeshVisual>();
        visual.setMesh(std::move(mesh));
        visual.setMaterials({g.material});
        // A reused batch may still carry the block of the group it showed before.
        visual.clearBlocks();
        if (!g.block.empty()) visual.setBlock(0, g.block);
        visual.setCastShadows(g.cast);
        visual.setReceiveShadows(g.receive);
        o.setActive(true);
    }
    for (size_t i = used; i < _batches.size(); ++i)
        if (engine::SceneObject* o = _batches[i].get()) o->setActive(false);
}
