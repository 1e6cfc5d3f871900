/*
 * Converts the layout's triangle lists into meshes and hangs them as three visuals under one
 * object. Build derives the geometry, then passes each list through FromTriangles. The visuals
 * share one material, so what sets them apart is the colour stored in their vertices.
 */
#include "traffic/content/CrossroadMeshes.h"

#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"

std::shared_ptr<engine::Mesh> CrossroadMeshes::FromTriangles(const CrossroadGeometry::TriangleList& list,
                                                             std::string name) {
    std::vector<engine::Mesh::Vertex> vertices;
    vertices.reserve(list.positions.size());
    for (size_t i = 0; i < list.positions.size(); ++i) {
        engine::Mesh::Vertex v;
        v.position = list.positions[i];
        // Normals and colours may be shorter than the positions: a vertex without a normal points
        // straight up, one without a colour is white.
        v.normal = i < list.normals.size() ? list.normals[i] : engine::Vec3(0.0f, 1.0f, 0.0f);
        v.rgba = engine::Mesh::pack(i < list.colours.size() ? list.colours[i] : engine::Mesh::kWhite);
        vertices.push_back(v);
    }
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    mesh->setGeometry(std::move(vertices));
    return mesh;
}

engine::SceneObject& CrossroadMeshes::Build(engine::World& world, const CrossroadLayout& layout, float groundHeight,
                                            engine::SceneObject* parent) {
    const CrossroadGeometry geometry = CrossroadGeometry::FromLayout(layout);
    engine::SceneObject& root = world.create("RoadSurface", parent);
    // The height is set on the root alone, so surface, markings and kerbs move together and keep
    // their offsets to each other.
    root.transform().setLocalPosition(engine::Vec3(0.0f, groundHeight, 0.0f));
    const auto material = engine::Material::create("Road");
    // These point into the local geometry, which must outlive the loop.
    const std::pair<const char*, const CrossroadGeometry::TriangleList*> parts[] = {
        {"Surface", &geometry.surface}, {"Markings", &geometry.markings}, {"Kerbs", &geometry.kerbs}};
    for (const auto& [name, list] : parts) {
        engine::SceneObject& o = world.create(name, &root);
        o.add<engine::MeshVisual>(FromTriangles(*list, name), material).setCastShadows(false);
    }
    return root;
}
