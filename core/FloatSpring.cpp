/*
 * Each step pulls _energy back towards zero, using forces gathered in _acceleration since the last
 * step.
 */
#include "core/FloatSpring.h"

#include <glm/geometric.hpp>

#include "engine/time/Time.h"

FloatSpring::FloatSpring(float mass, float springiness, float damping)
    : _mass(mass > 1 ? mass : MASS_DEFAULT), _damping(damping), _springiness(springiness) {}

void FloatSpring::setEnergy(engine::Vec2 e) {
    _energy = e;
    _velocity = e;
    _acceleration = engine::Vec2(0.0f);
    _kinematic = true;
}

void FloatSpring::Update() { Update(engine::Time::delta()); }

void FloatSpring::Update(float dt) {
    if (!_kinematic) {
        float len = glm::length(_energy);
        // Near zero length the direction is set to zero, which avoids dividing by zero.
        engine::Vec2 dir = len > 0.00001f ? _energy / len : engine::Vec2(0.0f);
        _acceleration += dir * (-(len * _springiness)) / _mass;
        // From rest at energy (1, 0) with default settings and dt 0.02: acceleration -10, velocity
        // -0.18, new energy 0.82.
        _velocity = (_velocity + _acceleration * dt) * _damping;
        // The velocity is added once per step, not scaled by dt.
        _energy = _energy + _velocity;
    }
    // Cleared even while held, so forces don't pile up until release.
    _acceleration = engine::Vec2(0.0f);
}
