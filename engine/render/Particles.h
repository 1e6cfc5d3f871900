// A small particle system on scaled time: emits from a sphere of `shapeRadius` at a rate and in an
// opening burst, particles fly, fall, shrink and fade, drawn as billboard quads or little lit cubes.
// State rules: a non-looping system stops emitting `duration` seconds after play(); stop() ends
// emission at once and live particles finish; isPlaying() holds until startLifetimeMax seconds after
// emission ended; clear() removes the live particles only.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleLook { Billboard, Cube };

class Particles : public Component {
public:
    struct Settings {
        bool loop = false;
        float duration = 1.0f;
        float startLifetimeMin = 0.5f;
        float startLifetimeMax = 1.0f;
        float startSpeedMin = 1.0f;
        float startSpeedMax = 3.0f;
        float startSizeMin = 0.15f;
        float startSizeMax = 0.3f;
        Color startColor{1, 1, 1, 1};
        Color endColor{1, 1, 1, 0};
        float ratePerSecond = 20.0f;
        int burst = 0;
        float shapeRadius = 0.2f;
        // Multiples of 9.81 m/s² downwards.
        float gravity = 0.0f;
        bool playOnCreate = true;
        ParticleLook look = ParticleLook::Billboard;
        int maxParticles = 500;
        // 0: seeded from the component's id.
        uint32_t seed = 0;
    };
    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        Vec3 spinAxis{0.0f, 1.0f, 0.0f};
        float spin = 0.0f;  // degrees per second
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
    };

    Particles() = default;
    Particles(const Particles&) = default;
    ~Particles() override;

    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Starts emitting (from the beginning of its duration) unless it already is.
    void play();
    void stop();
    void clear();
    // Spawns n particles now, whatever the state.
    void emit(int count);
    bool isEmitting() const;
    bool isPlaying() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Renderer side: appends the particles' triangles; cubes are lit, billboards face the camera.
    size_t appendGeometry(std::vector<Mesh::Vertex>& out, const Quat& cameraRotation) const;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    friend class Renderer;
    double emissionEnd() const;
    void spawn();
    void simulate(float dt);

    Settings settings_;
    std::vector<Particle> particles_;
    Rng rng_;
    bool seeded_ = false;
    bool playing_ = false;
    double startStamp_ = 0.0;
    double stopStamp_ = -1.0;   // set by stop()
    double emittedUntil_ = 0.0; // stamp up to which rate emission has run
    float emitCarry_ = 0.0f;
    RenderSlot slot_;
};

}  // namespace engine
