/*
 * Emission here runs on time stamps rather than a countdown. play() records the start and fires
 * the burst. From then on onFrame() ages the live particles and turns the time since emittedUntil_
 * into spawns, until emissionEnd() is reached. Between enabling and disabling, the component sits
 * in the renderer's list, and the renderer calls appendGeometry() to turn the live particles into
 * triangles.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// A unit cube's faces: outward normal and two in-plane axes.
struct CubeFace {
    Vec3 n, u, v;
};
// For each face u × v equals -n, so the corner order used in appendGeometry() winds all six faces
// the same way. The renderer draws cubes with culling on, so a face with u and v swapped would
// vanish from outside.
constexpr CubeFace kCubeFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

}  // namespace

// Covers destruction while still listed, which would leave the renderer a dangling pointer. A
// second delisting does nothing, as the slot index is then -1.
Particles::~Particles() { onDisabled(); }

void Particles::onCreated() {
    if (settings_.playOnCreate) play();
}

void Particles::onEnabled() { Renderer::get().enlist(*this); }

void Particles::onDisabled() {
    if (Renderer* r = Renderer::find()) r->delist(*this);
}

// The earlier of the natural end and the stop. Started at 10 with duration 2, emission ends at 12,
// or at 11 after a stop() at 11. A looping system ends only by stop().
double Particles::emissionEnd() const {
    double end = settings_.loop ? INFINITY : startStamp_ + std::max(0.0f, settings_.duration);
    if (stopStamp_ >= 0.0) end = std::min(end, stopStamp_);
    return end;
}

bool Particles::isEmitting() const { return playing_ && Time::frameStamp() < emissionEnd(); }

// Judged from the longest possible lifetime, not from the particles left, so it can stay true
// after the last one has died.
bool Particles::isPlaying() const {
    return playing_ && Time::frameStamp() < emissionEnd() + static_cast<double>(settings_.startLifetimeMax);
}

void Particles::play() {
    if (isEmitting()) return;
    playing_ = true;
    // Both stamps start together, so the first onFrame() does not emit for time before play().
    // Particles of an earlier run are kept.
    startStamp_ = emittedUntil_ = Time::frameStamp();
    stopStamp_ = -1.0;
    emitCarry_ = 0.0f;
    emit(settings_.burst);
}

void Particles::stop() {
    // The check keeps the first stop's stamp: a repeated stop() cannot push the end later.
    if (isEmitting()) stopStamp_ = Time::frameStamp();
}

void Particles::clear() { particles_.clear(); }

void Particles::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void Particles::spawn() {
    // At the cap a spawn is dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= std::max(0, settings_.maxParticles)) return;
    // Seeding waits for the first spawn, so a seed set before then counts and a later change has
    // no effect.
    if (!seeded_) {
        rng_.seed(settings_.seed ? settings_.seed : static_cast<uint32_t>(id()));
        seeded_ = true;
    }
    const Settings& s = settings_;
    Vec3 dir = rng_.insideSphere();
    float len = glm::length(dir);
    // A sample too near the centre has no usable direction, so it flies straight up. len is kept
    // to place the particle: a sample at 0.5 with shapeRadius 0.2 starts 0.1 from the centre.
    dir = len > 1e-4f ? dir / len : Vec3(0.0f, 1.0f, 0.0f);
    Particle p;
    p.position = transform().position() + dir * (s.shapeRadius * len);
    p.velocity = dir * rng_.rangeF(s.startSpeedMin, s.startSpeedMax);
    // The floor keeps age / lifetime in appendGeometry() from dividing by zero.
    p.lifetime = std::max(1e-3f, rng_.rangeF(s.startLifetimeMin, s.startLifetimeMax));
    p.size = rng_.rangeF(s.startSizeMin, s.startSizeMax);
    p.spinAxis = math::normalized(rng_.insideSphere() + Vec3(0.0f, 0.01f, 0.0f));
    p.spin = rng_.rangeF(-360.0f, 360.0f);
    particles_.push_back(p);
}

void Particles::simulate(float dt) {
    const float fall = settings_.gravity * kGravity * dt;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. i stays
            // put because the moved particle has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= fall;
        p.position += p.velocity * dt;
        ++i;
    }
}

void Particles::onFrame() {
    // Runs before the playing_ check so particles from a bare emit() also move and die, and before
    // spawning so new ones are not aged in their first frame.
    simulate(Time::delta());
    if (!playing_) return;
    const double until = std::min(Time::frameStamp(), emissionEnd());
    if (until > emittedUntil_) {
        // Fractions of a particle carry over. At 20 per second and 0.016 s frames the carry goes
        // 0.32, 0.64, 0.96, 1.28: the fourth frame spawns one and keeps 0.28.
        emitCarry_ += static_cast<float>(until - emittedUntil_) * std::max(0.0f, settings_.ratePerSecond);
        emittedUntil_ = until;
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
    }
    if (!isPlaying()) playing_ = false;
}

size_t Particles::appendGeometry(std::vector<Mesh::Vertex>& out, const Quat& cameraRotation) const {
    const size_t before = out.size();
    const Vec3 right = cameraRotation * Vec3(1, 0, 0), up = cameraRotation * Vec3(0, 1, 0);
    const Vec3 towardCamera = -(cameraRotation * Vec3(0, 0, 1));
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const uint32_t rgba = Mesh::pack(Color::lerp(settings_.startColor, settings_.endColor, t));
        // Shrinks to half size over the lifetime: size 0.2 gives a half-width of 0.1 at birth and
        // nearly 0.05 at the end.
        const float half = 0.5f * p.size * (1.0f - 0.5f * t);
        if (settings_.look == ParticleLook::Billboard) {
            const Vec3 r = right * half, u = up * half;
            const Mesh::Vertex a{p.position - r - u, towardCamera, {0, 0}, rgba};
            const Mesh::Vertex b{p.position - r + u, towardCamera, {0, 1}, rgba};
            const Mesh::Vertex c{p.position + r + u, towardCamera, {1, 1}, rgba};
            const Mesh::Vertex d{p.position + r - u, towardCamera, {1, 0}, rgba};
            out.insert(out.end(), {a, b, c, a, c, d});
            continue;
        }
        const Quat q = glm::angleAxis(p.spin * p.age * math::kDegToRad, p.spinAxis);
        for (const CubeFace& f : kCubeFaces) {
            const Vec3 n = q * f.n, u = q * f.u * half, v = q * f.v * half, mid = p.position + n * half;
            const Mesh::Vertex a{mid - u - v, n, {0, 0}, rgba}, b{mid - u + v, n, {0, 1}, rgba};
            const Mesh::Vertex c{mid + u + v, n, {1, 1}, rgba}, d{mid + u - v, n, {1, 0}, rgba};
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
    return out.size() - before;
}

}  // namespace engine
