// Shows the crossroad's road surface, markings and kerbs: the geometry's triangle lists as meshes on a
// "RoadSurface" object, lowered to the height the cars' wheels stand on.
#pragma once
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/World.h"
#include "traffic/crossroad/CrossroadGeometry.h"

class CrossroadMeshes {
public:
    static std::shared_ptr<engine::Mesh> FromTriangles(const CrossroadGeometry::TriangleList& list, std::string name);
    // Three visuals (surface, markings, kerbs) under one object at groundHeight, below parent.
    static engine::SceneObject& Build(engine::World& world, const CrossroadLayout& layout, float groundHeight,
                                      engine::SceneObject* parent = nullptr);
};
