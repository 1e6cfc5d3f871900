// The musical road: eight coloured stripes on the grass beside the crossroad, a major scale from the
// lowest up; a tap on one whistles its note and writes its digit for the song tracker.
#pragma once
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/scene/World.h"

class MusicalCollider;

class MusicalRoad {
  public:
    static constexpr int kStripes = 8;
    // Whistle pitch of the lowest stripe; the others climb a major scale from it.
    static constexpr float kLowestPitch = 0.75f;
    static inline const engine::Vec3 kCentre{-6.7f, 0.0f, -9.2f};
    static constexpr float kStripeLength = 3.4f;
    static constexpr float kStripeDepth = 0.72f;
    static constexpr float kGap = 0.12f;

    static float PitchOf(int idx);
    // The ground the stripes cover, in crossroad space.
    static engine::Bounds Footprint();
    static std::vector<MusicalCollider*> Build(engine::World& world);
};
