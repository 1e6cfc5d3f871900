// A small 2-D damped spring that makes prize boxes wobble.
#pragma once
#include "engine/math/Math.h"

class FloatSpring {
public:
    static constexpr float DAMPING_DEFAULT = 0.9f;
    static constexpr float MASS_DEFAULT = 0.1f;
    static constexpr float SPRINGINESS_DEFAULT = 1.0f;

    FloatSpring(float mass = MASS_DEFAULT, float springiness = SPRINGINESS_DEFAULT, float damping = DAMPING_DEFAULT);

    float mass() const { return _mass; }
    // Values of 1 or less are ignored.
    void setMass(float m) {
        if (m > 1) _mass = m;
    }
    float damping() const { return _damping; }
    void setDamping(float d) { _damping = d; }
    float springiness() const { return _springiness; }
    void setSpringiness(float s) { _springiness = s; }
    engine::Vec2 velocity() const { return _velocity; }
    void setVelocity(engine::Vec2 v) { _velocity = v; }
    bool kinematic() const { return _kinematic; }
    void setKinematic(bool k) { _kinematic = k; }
    bool soften() const { return _returnSoft; }
    void setSoften(bool s) { _returnSoft = s; }

    engine::Vec2 energy() const { return _energy; }
    // Holds the spring at e until kinematic is cleared.
    void setEnergy(engine::Vec2 e);

    void ApplyForce(engine::Vec2 force) { _acceleration += force / _mass; }
    // One step on the frame's scaled delta.
    void Update();
    void Update(float dt);

    static engine::Vec2 SpringEnergyToRotationalAxes(engine::Vec2 v) { return {v.y, -v.x}; }

private:
    engine::Vec2 _energy{0.0f};
    engine::Vec2 _velocity{0.0f};
    engine::Vec2 _acceleration{0.0f};
    float _mass = MASS_DEFAULT;
    float _damping = DAMPING_DEFAULT;
    float _springiness = SPRINGINESS_DEFAULT;
    bool _kinematic = false;
    bool _returnSoft = false;
};
