// Wherever the town's rolls put its buildings, gardens, lampposts and people, they stand clear of the
// roads and of the musical road's stripes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Bounds.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Scene.h"
#include "round/conductor/MusicalCollider.h"
#include "tests/support/RoundFixture.h"
#include "traffic/crossroad/CrossroadLayout.h"
#include "traffic/scenery/Crossroad_Visual.h"
#include "traffic/scenery/SceneryBatches.h"

namespace {

// Rolls the town's scenery again and again from fixed seeds and checks each standing piece's world
// box against the two roads and the musical stripes. The stripes' boxes are gathered once, then
// each seed gives a new roll whose pieces are picked out by the town's batches. Counts at both
// ends keep the test from passing on an empty scene.
class TownPlacementTest : public test::RoundFixture {};

// Height is left out, so a piece hanging over a stripe counts as on it. The comparisons are
// strict: boxes spanning x 0 to 2 and 2 to 3 only touch and do not overlap.
bool overlapsXZ(const engine::Bounds& a, const engine::Bounds& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.z < b.max.z && b.min.z < a.max.z;
}

TEST_F(TownPlacementTest, NoRollPutsAnythingOfTheTownOnAStripeOrARoad) {
    Build();
    Crossroad_Visual* town = engine::Scene::findFirst<Crossroad_Visual>();
    ASSERT_NE(town, nullptr);
    const SceneryBatches* batches = town->object().get<SceneryBatches>();
    ASSERT_NE(batches, nullptr);
    std::vector<engine::Bounds> stripes;
    for (const MusicalCollider* s : engine::Scene::findAll<MusicalCollider>())
        if (const engine::SceneObject* look = s->visual.get()) stripes.push_back(look->get<engine::MeshVisual>()->worldBounds());
    ASSERT_FALSE(stripes.empty());
    // The roads cross at the origin, so each covers -road to +road on one axis. With a half width
    // of 3, a box from 2.5 to 4 would fail and one from 3 to 4 would pass.
    const float road = CrossroadLayout().halfRoadWidth();
    int pieces = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding before each roll makes it repeatable, so the seed in a failure's trace is enough
        // to bring the same town back.
        engine::Random::shuffle().seed(seed);
        town->RollRandomEnvironment();
        for (engine::MeshVisual* m : town->object().findAllInChildren<engine::MeshVisual>()) {
            if (!batches->IsPiece(*m)) continue;
            // The lamps' glow is light on the ground, not something standing there.
            if (const auto mat = m->material(); mat && mat->transparent()) continue;
            ++pieces;
            const engine::Bounds b = m->worldBounds();
            const std::string& name = m->object().name();
            EXPECT_FALSE(b.min.x < road && b.max.x > -road) << name << " on the north-south road";
            EXPECT_FALSE(b.min.z < road && b.max.z > -road) << name << " on the east-west road";
            for (const engine::Bounds& s : stripes) EXPECT_FALSE(overlapsXZ(b, s)) << name << " on a stripe";
        }
    }
    // A total over all rolls, more than 1200 pieces; without it a filter that skipped everything
    // would let the test pass unseen.
    EXPECT_GT(pieces, 60 * 20) << "buildings or gardens, lampposts and people on every roll";
}

}  // namespace
