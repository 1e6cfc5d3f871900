/*
 * Keeps a car's life state: set-up resets health, death and contact timers and gathers the box
 * colliders, updates run the timers down, and the gathered list serves the later switch-off.
 */
#include "traffic/BriskoCar_Collision.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "traffic/BriskoCar_Root.h"

namespace BriskoTools {

void BriskoCar_Collision::InitializeComponent(BriskoCar_Root& car) {
    root = car;
    recentCollisions.clear();
    isDead = false;
    currHealth = maxHealth;
    currentUnitHealth = 1.0f;
    _hasDisabledCollisions = false;
    colliders.clear();
    // Includes boxes on inactive children, so parts that are hidden now are covered too.
    for (engine::Collider* c : car.object().findAllInChildren<engine::Collider>(engine::Inactive::Include))
        if (c->shapeType() == engine::ShapeType::Box) colliders.emplace_back(c);
}

void BriskoCar_Collision::UpdateFunction(float deltaTime) {
    for (auto it = recentCollisions.begin(); it != recentCollisions.end();) {
        it->second -= deltaTime;
        // erase returns the following entry, so the loop never advances from a removed one.
        it = it->second <= 0.0f ? recentCollisions.erase(it) : std::next(it);
    }
}

void BriskoCar_Collision::OnCarDeath(const engine::Contact*) { isDead = true; }

void BriskoCar_Collision::DisableCollisions() {
    if (_hasDisabledCollisions) return;
    _hasDisabledCollisions = true;
    for (auto& c : colliders)
        if (c) c->setEnabled(false);
}

}  // namespace BriskoTools
