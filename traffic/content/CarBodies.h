// The low-poly looks of every car kind, made to read from straight above: body, tyres and small parts
// as meshes in the car's own space (y up from the wheels' lowest point, +z the nose).
#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "traffic/content/CarCatalog.h"

class CarBodies {
public:
    struct Body {
        // Slot 0 lit; slot 1, when there is one, glows (unlit).
        std::shared_ptr<engine::Mesh> mesh;
        bool seeThrough = false;
        bool glows = false;
    };

    static Body Build(const CarCatalog::Entry& entry);
    // Along x, centred on the wheel's hub.
    static std::shared_ptr<engine::Mesh> Tyre(const CarCatalog::Entry& entry);
    // A chicken's leg on its wheel hub; flipped for the other leg so the two step in turn.
    static std::shared_ptr<engine::Mesh> Leg(const CarCatalog::Entry& entry, bool flipped);
    static std::shared_ptr<engine::Mesh> BrakeLight();
    // The dark footprint under the car, a shade darker than the asphalt.
    static std::shared_ptr<engine::Mesh> Shadow(const CarCatalog::Entry& entry);

    // Vertex colours times white: one material serves every car.
    static std::shared_ptr<engine::Material> Paint();
    static std::shared_ptr<engine::Material> SeeThrough();
    static std::shared_ptr<engine::Material> Glow();
};
