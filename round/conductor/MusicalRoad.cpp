/*
 * Builds the road as scene objects: each stripe gets a box collider, a child that holds its mesh,
 * and a MusicalCollider with its index and pitch. The index ties these together, since it picks
 * the semitone step, the colour and the place in the row. Footprint works from the same constants
 * and needs no built road.
 */
#include "round/conductor/MusicalRoad.h"

#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/SceneObject.h"
#include "round/conductor/MusicalCollider.h"

namespace {

// Semitones above the lowest stripe, ending on the octave at 12.
constexpr int kScaleSteps[MusicalRoad::kStripes] = {0, 2, 4, 5, 7, 9, 11, 12};
const engine::Color kColours[MusicalRoad::kStripes] = {
    {0.93f, 0.33f, 0.31f, 1}, {0.96f, 0.6f, 0.25f, 1}, {0.98f, 0.85f, 0.3f, 1}, {0.45f, 0.8f, 0.4f, 1},
    {0.3f, 0.78f, 0.75f, 1},  {0.33f, 0.55f, 0.9f, 1}, {0.5f, 0.4f, 0.85f, 1},  {0.8f, 0.42f, 0.8f, 1},
};
// Just above the grass, under anything that drives or lands on it.
constexpr float kHeight = 0.02f;

}  // namespace

// A semitone multiplies the pitch by 2^(1/12): index 4 is 7 semitones up, 0.75 * 1.498 = about
// 1.12, and index 7 is the octave, 1.5. An index outside the scale gives the neutral 1.
float MusicalRoad::PitchOf(int idx) {
    if (idx < 0 || idx >= kStripes) return 1.0f;
    return kLowestPitch * std::pow(2.0f, static_cast<float>(kScaleSteps[idx]) / 12.0f);
}

engine::Bounds MusicalRoad::Footprint() {
    // There is one gap fewer than there are stripes: 8 * 0.72 + 7 * 0.12 = 6.6.
    const float depth = static_cast<float>(kStripes) * kStripeDepth + static_cast<float>(kStripes - 1) * kGap;
    return engine::Bounds::fromCenterSize(kCentre + engine::Vec3(0.0f, kHeight, 0.0f),
                                          engine::Vec3(kStripeLength, 0.1f, depth));
}

std::vector<MusicalCollider*> MusicalRoad::Build(engine::World& world) {
    // Shared by the stripes and by later builds; the colours are in the meshes.
    static const auto paint = engine::Material::create("MusicalRoad");
    engine::SceneObject& road = world.create("MusicalRoad");
    road.transform().setPosition(kCentre);
    std::vector<MusicalCollider*> out;
    const int layer = engine::Layers::id("MusicalRoad");
    // The row is centred on the road: stripes lie 0.84 apart, so index 0 sits at z = 2.94 and
    // index 7 at -2.94.
    for (int i = 0; i < kStripes; ++i) {
        // The lowest note nearest the crossroad.
        const float z = (static_cast<float>(kStripes - 1) * 0.5f - static_cast<float>(i)) * (kStripeDepth + kGap);
        engine::SceneObject& stripe = world.create("Stripe_" + std::to_string(i), &road);
        stripe.transform().setLocalPosition(engine::Vec3(0.0f, kHeight, z));
        stripe.setLayer(layer);
        auto& box = stripe.add<engine::Collider>();
        box.setBox(engine::Vec3(0.0f, 0.05f, 0.0f), engine::Vec3(kStripeLength, 0.1f, kStripeDepth));
        // A separate child, so that a flash can lift and swell the look without moving the
        // collider.
        engine::SceneObject& look = world.create("Look", &stripe);
        engine::MeshBuilder b;
        b.color(kColours[i]).box(engine::Vec3(kStripeLength, 0.04f, kStripeDepth));
        b.color(engine::Color{1, 1, 1, 1}).place(engine::Vec3(-kStripeLength * 0.5f + 0.25f, 0.03f, 0.0f))
            .cylinder(0.12f, 0.02f, 10);
        look.add<engine::MeshVisual>(b.build("MusicalStripe"), paint);
        auto& note = stripe.add<MusicalCollider>();
        note.idx = i;
        note.pitchChange = PitchOf(i);
        note.visual = look;
        out.push_back(&note);
    }
    return out;
}
