// Trails drop points as their object moves, age them out on scaled time, and break the ribbon
// where emission stopped.
#include <gtest/gtest.h>

#include "engine/render/Trail.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Trail;
using engine::Vec3;

class TrailTest : public test::WorldFixture {
protected:
    // The world owns both the object and the trail, so the plain pointers are good as long as it
    // lives. Equal start and end widths keep the ribbon 0.2 wide whatever the age of a point.
    TrailTest() {
        obj = &world->create("Wheel");
        trail = &obj->add<Trail>();
        trail->settings().time = 0.5f;
        trail->settings().minVertexDistance = 0.1f;
        trail->settings().startWidth = trail->settings().endWidth = 0.2f;
        world->start();
    }
    // Moves first and then runs a frame, so the trail sees one step of dz per frame.
    void moveBy(float dz, int n) {
        for (int i = 0; i < n; ++i) {
            obj->transform().translate(Vec3(0, 0, dz));
            frames(1);
        }
    }
    engine::SceneObject* obj;
    Trail* trail;
};

TEST_F(TrailTest, DropsPointsAsItMovesAndForgetsThemAfterItsTime) {
    moveBy(0.0625f, 8);
    // Steps of 1/16 against a minimum of 0.1: a point every other frame.
    EXPECT_EQ(trail->points().size(), 4u);
    // 32 frames of 1/64 s standing still make 0.5 s, the whole of settings().time.
    moveBy(0.0f, 32);
    ASSERT_EQ(trail->points().size(), 1u) << "half a second later the old points have aged out";
    EXPECT_EQ(trail->points()[0].position, obj->transform().position()) << "only where it stands now";
}

TEST_F(TrailTest, StoppingAndRestartingBreaksTheRibbonAndClearDropsAll) {
    // Steps of 0.2 exceed the minimum distance of 0.1, so each emitting frame adds a point. The
    // eight frames of this test last 0.125 s, too short for any to age out.
    moveBy(0.2f, 3);
    trail->setEmitting(false);
    moveBy(0.2f, 3);
    EXPECT_EQ(trail->points().size(), 3u) << "nothing added while not emitting";
    trail->setEmitting(true);
    moveBy(0.2f, 2);
    ASSERT_EQ(trail->points().size(), 5u);
    // The mark sits on the first point after the restart, index 3, and not on the last one before
    // the pause.
    EXPECT_TRUE(trail->points()[3].breakBefore);
    EXPECT_FALSE(trail->points()[4].breakBefore);

    std::vector<engine::Mesh::Vertex> verts;
    trail->appendGeometry(verts, Vec3(0, -1, 0));
    // Points 0-1, 1-2 and 3-4 are joined and 2-3 is not: three quads of two triangles, six
    // vertices each.
    EXPECT_EQ(verts.size(), 3u * 6u) << "two segments before the break, one after";
    EXPECT_NEAR(glm::distance(verts[0].position, verts[1].position), 0.2f, 1e-5f) << "full width across";
    EXPECT_NEAR(verts[0].position.y, 0.0f, 1e-6f) << "flat on the ground";

    trail->clear();
    EXPECT_TRUE(trail->points().empty());
}

}  // namespace
