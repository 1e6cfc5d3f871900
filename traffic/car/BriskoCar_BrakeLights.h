// A car's brake lights: on while its driver holds it stopped, off when it drives and once it is dead.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class MeshVisual;
struct Contact;
}  // namespace engine
namespace BriskoTools {
class BriskoCar_Root;
}

class BriskoCar_BrakeLights : public engine::Component {
  public:
    bool hasBrakeLights = true;
    engine::Handle<engine::MeshVisual> leftBrakeLight;
    engine::Handle<engine::MeshVisual> rightBrakeLight;
    engine::Handle<BriskoTools::BriskoCar_Root> _root;

    // Remembers the car; lights off.
    virtual void InitializeComponent(BriskoTools::BriskoCar_Root& car);
    // A car without brake lights cannot switch them on, but always off.
    void ToggleBrakeLights(bool on);
    virtual void OnCarDeath(const engine::Contact*) { ToggleBrakeLights(false); }
    // Both present lights lit.
    bool AreOn() const;
};
