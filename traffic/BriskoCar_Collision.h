// A car's crash part: whether it is alive, its health, the recent-contact timers and switching its box
// colliders off. The contact handling (hard and soft hits, explosion, break-up, thrown driver) is not
// part of this class yet: contacts do nothing here.
#pragma once
#include <map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
}

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_Collision : public engine::Component {
public:
    static constexpr float kRecentContactSeconds = 0.5f;

    uint32_t vehicleLayerMask = 0;
    float maxHealth = 100.0f;
    float currHealth = 100.0f;
    float currentUnitHealth = 1.0f;
    // Contact speed above which a hit is hard.
    float defensivePower = 20.0f;
    bool isDead = false;
    // The other body's object and the seconds it stays "recent".
    std::map<engine::Handle<engine::SceneObject>, float> recentCollisions;
    std::vector<engine::Handle<engine::Collider>> colliders;
    bool _hasDisabledCollisions = false;
    engine::Handle<BriskoCar_Root> root;

    virtual void InitializeComponent(BriskoCar_Root& car);
    // Ages the recent contacts by the frame's step.
    virtual void UpdateFunction(float deltaTime);
    // collision may be null (a death without a contact).
    virtual void OnCarDeath(const engine::Contact* collision);

    bool isAlive() const { return !isDead; }
    bool isDamaged() const { return currHealth < maxHealth; }
    // Every box collider of the car off, once.
    void DisableCollisions();
    bool HasDisabledCollisions() const { return _hasDisabledCollisions; }
};

}  // namespace BriskoTools
