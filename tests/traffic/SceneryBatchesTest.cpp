// The town drawn in a few calls: after every roll the shown pieces of each corner are joined into one mesh
// per material, the people's colours baked into the vertices, and no piece draws itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Bounds.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldFixture.h"
#include "traffic/content/SceneryContent.h"
#include "traffic/crossroad/CrossroadLayout.h"
#include "traffic/scenery/CivilianRandomizer.h"
#include "traffic/scenery/Crossroad_Visual.h"
#include "traffic/scenery/SceneryBatches.h"

namespace {

using engine::MeshVisual;

// Starts the world before the test body, so the town is built into a world that is already
// running.
class SceneryBatchesTest : public test::WorldFixture {
  protected:
    SceneryBatchesTest() { world->start(); }
};

// Bit 0 is the side in x and bit 1 the side in z: (-3, 0, 5) gives 0 + 2 = 2. A coordinate of
// exactly zero counts as positive.
int cornerOf(const engine::Vec3& p) { return (p.x >= 0.0f ? 1 : 0) + (p.z >= 0.0f ? 2 : 0); }

// The first box replaces the accumulator instead of joining it, so the value a Bounds starts with
// never gets into the result.
void grow(engine::Bounds& box, bool& any, const engine::Bounds& b) {
    box = any ? engine::Bounds{glm::min(box.min, b.min), glm::max(box.max, b.max)} : b;
    any = true;
}

TEST_F(SceneryBatchesTest, EveryRollJoinsWhatShowsIntoAFewMeshesPerCornerWithItsShapeAndColours) {
    // Off the ground, so a join that forgets the town's own placement shows.
    Crossroad_Visual& v = SceneryContent::Build(*world, CrossroadLayout(), 0.3f);
    frames(1);
    SceneryBatches* batches = v.object().get<SceneryBatches>();
    ASSERT_NE(batches, nullptr);
    for (int roll = 0; roll < 6; ++roll) {
        SCOPED_TRACE(roll);
        // Roll 0 checks the town as it comes up by itself. The later ones are seeded with their
        // number, so a failing roll can be repeated.
        if (roll > 0) {
            engine::Random::shuffle().seed(roll);
            v.RollRandomEnvironment();
        }
        std::vector<const MeshVisual*> joined;
        for (const auto& b : batches->Batches())
            if (b && b->activeInScene()) joined.push_back(b->get<MeshVisual>());
        // The batches hang under the same visual as the pieces, so the walk below needs this set
        // to tell them apart.
        const std::set<const MeshVisual*> batchSet(joined.begin(), joined.end());

        int pieceTriangles = 0;
        engine::Bounds pieceBox[4], joinedBox[4];
        bool pieceAny[4] = {}, joinedAny[4] = {};
        for (MeshVisual* m : v.object().findAllInChildren<MeshVisual>(engine::Inactive::Include)) {
            if (batchSet.count(m)) continue;
            // Asked of hidden pieces too, hence the walk over inactive objects: one left enabled
            // would be drawn a second time as soon as it is shown.
            EXPECT_FALSE(m->enabled()) << m->object().name() << " still draws itself";
            if (!batches->IsPiece(*m) || !m->object().activeInScene()) continue;
            // A piece's renderer is off, but its object and mesh are still there to be counted and
            // measured.
            pieceTriangles += m->mesh()->triangleCount();
            const engine::Bounds b = m->worldBounds();
            const int c = cornerOf(b.center());
            grow(pieceBox[c], pieceAny[c], b);
        }
        int joinedTriangles = 0;
        int perCorner[4] = {};
        std::set<uint32_t> colours;
        for (const MeshVisual* m : joined) {
            joinedTriangles += m->mesh()->triangleCount();
            const engine::Bounds b = m->worldBounds();
            const int c = cornerOf(b.center());
            ++perCorner[c];
            grow(joinedBox[c], joinedAny[c], b);
            for (const auto& vert : m->mesh()->vertices()) colours.insert(vert.rgba);
        }
        // Fewer triangles would mean a lost piece; more would mean one joined twice or a mesh left
        // over from the roll before.
        EXPECT_EQ(joinedTriangles, pieceTriangles);
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(c);
            EXPECT_LE(perCorner[c], 2) << "the lit pieces and the lamps' glow";
            // A corner has a joined mesh exactly when it has shown pieces. It is an ASSERT because
            // the boxes compared below mean nothing if only one side exists.
            ASSERT_EQ(joinedAny[c], pieceAny[c]);
            if (!pieceAny[c]) continue;
            // A turned piece's box is a little looser than its vertices, so the joined box sits just inside.
            const engine::Vec3 eps(1e-3f);
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(joinedBox[c].min + eps, pieceBox[c].min)));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(joinedBox[c].max - eps, pieceBox[c].max)));
            // The two checks above bound the joined box from outside only, and a mesh missing a
            // whole house would pass them. Here each extreme corner must also be within 10 cm of
            // the pieces' own.
            EXPECT_LT(glm::distance(joinedBox[c].min, pieceBox[c].min), 0.1f);
            EXPECT_LT(glm::distance(joinedBox[c].max, pieceBox[c].max), 0.1f);
        }
        // Every figure that shows keeps the clothes it was dressed in.
        for (const CivilianRandomizer* figure : v.object().findAllInChildren<CivilianRandomizer>()) {
            // Compares packed colours, the form the vertices hold. A colour has to occur somewhere
            // in the joined meshes; which vertices carry it is not looked at.
            const MeshVisual* body = figure->_bodyRenderer.get();
            ASSERT_NE(body, nullptr);
            for (int slot = 0; slot < body->materialCount(); ++slot)
                EXPECT_TRUE(colours.count(engine::Mesh::pack(body->effectiveColor(slot))))
                    << figure->object().name() << " slot " << slot;
        }
    }
}

}  // namespace
