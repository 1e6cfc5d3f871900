/*
 * build() fills a world with a camera, two lights and five shapes at fixed places, so the picture
 * is the same each time. The box and clear colours come from the class's public constants, which a
 * check can compare with the pixels it reads.
 */
#include "engine/render/RenderCheckScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// The name serves both the object and its material. The object is returned so a caller can pose it
// further, as the cone does.
SceneObject& shape(World& world, const char* name, std::shared_ptr<Mesh> mesh, const Color& color, const Vec3& at) {
    SceneObject& o = world.create(name);
    o.transform().setPosition(at);
    o.add<MeshVisual>(std::move(mesh), Material::create(name, color));
    return o;
}

}  // namespace

void RenderCheckScene::build(World& world) {
    SceneObject& camObj = world.create("Camera");
    // A pitch of 90 degrees from y = 20 looks straight down, so the picture shows the ground's x
    // and z.
    camObj.transform().setPose(Vec3(0.0f, 20.0f, 0.0f), math::euler(Vec3(90.0f, 0.0f, 0.0f)));
    Camera& cam = camObj.add<Camera>();
    cam.setMain(true);
    cam.setOrthographic(true);
    cam.setOrthographicSize(6.0f);
    cam.setClearColor(kClearColor);

    SceneObject& sun = world.create("Sun");
    sun.transform().setRotation(math::euler(Vec3(55.0f, -30.0f, 0.0f)));
    sun.add<Light>(LightType::Directional, Color{1.0f, 0.96f, 0.9f, 1.0f}, 0.7f);
    world.create("Ambient").add<Light>(LightType::Ambient, Color{0.45f, 0.47f, 0.55f, 1.0f}, 1.0f);

    shape(world, "Ground", Mesh::plane(8.0f, 14.0f), Color{0.5f, 0.5f, 0.52f, 1.0f}, Vec3(0.0f));
    // With its centre at y = 0.5 and a height of 1, the box rests on the ground plane at y = 0.
    shape(world, "RedBox", Mesh::box(kBoxSize), kBoxColor, kBoxCenter);
    shape(world, "Sphere", Mesh::sphere(0.8f, 12, 8), Color{0.95f, 0.85f, 0.3f, 1.0f}, Vec3(-1.8f, 0.8f, 2.5f));
    shape(world, "Cylinder", Mesh::cylinder(0.6f, 1.2f, 10), Color{0.25f, 0.5f, 0.9f, 1.0f}, Vec3(-2.0f, 0.6f, -3.5f));
    SceneObject& cone = shape(world, "Cone", Mesh::cone(0.6f, 1.4f, 10), Color{0.3f, 0.8f, 0.4f, 1.0f},
                              Vec3(2.0f, 0.7f, 3.0f));
    cone.transform().setRotation(math::euler(Vec3(0.0f, 20.0f, 0.0f)));
}

void RenderCheckScene::registerScene() { World::registerScene(kName, build); }

}  // namespace engine
