/*
 * Checks where elements end up: anchored rects, rects turned and scaled, scaled canvases, grid
 * cells and a canvas standing in the world. The tests set properties and read the result straight
 * back, with no frame in between, so a layout has to be up to date whenever it is read. On screen
 * canvases positions are in pixels with y upwards; worldCorners starts at the lower left, followed
 * by the upper left and the upper right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Math.h"
#include "engine/ui/UiGrid.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vec2;
using engine::Vec3;
using engine::ui::UiCanvas;
using engine::ui::UiRect;

namespace {

class UiRectTest : public test::UiFixture {};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// An edge lies at the parent's lower-left corner plus anchor times parent size plus offset. For
// the inset stretch the parent runs from (340, 860) to (740, 1060); offsets (10, 20) and (-30,
// -40) give (350, 880) to (710, 1020), a size of 360x140. The parent's pivot shifts the parent,
// while the child's own pivot leaves its edges alone.
TEST_F(UiRectTest, LaysOutByAnchorsOffsetsAndPivots) {
    struct Case {
        const char* what;
        Vec2 parentSize, parentPivot;
        Vec2 anchorLo, anchorHi, offsetLo, offsetHi, pivot;
        Vec2 size, lowerLeft;  // lower-left in screen pixels
    };
    // The parent's pivot sits on the screen centre (540, 960).
    const Case cases[] = {
        {"centred default",
         {400, 200},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-50, -50},
         {50, 50},
         {0.5f, 0.5f},
         {100, 100},
         {490, 910}},
        {"fills the parent",
         {400, 200},
         {0.5f, 0.5f},
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {400, 200},
         {340, 860}},
        {"inset stretch",
         {400, 200},
         {0.5f, 0.5f},
         {0, 0},
         {1, 1},
         {10, 20},
         {-30, -40},
         {0.5f, 0.5f},
         {360, 140},
         {350, 880}},
        {"top-left corner",
         {400, 200},
         {0.5f, 0.5f},
         {0, 1},
         {0, 1},
         {5, -25},
         {55, -5},
         {0, 1},
         {50, 20},
         {345, 1035}},
        {"bottom strip",
         {400, 200},
         {0.5f, 0.5f},
         {0, 0},
         {1, 0},
         {0, 0},
         {0, 30},
         {0.5f, 0.5f},
         {400, 30},
         {340, 860}},
        {"pivot does not move the rect",
         {400, 200},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-10, -10},
         {30, 10},
         {1, 0},
         {40, 20},
         {530, 950}},
        {"parent pivot at its corner",
         {400, 200},
         {0, 0},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-50, -50},
         {50, 50},
         {0.5f, 0.5f},
         {100, 100},
         {690, 1010}},
        {"half-width anchors of a wide parent",
         {1000, 100},
         {0.5f, 0.5f},
         {0.25f, 0},
         {0.75f, 1},
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {500, 100},
         {290, 910}},
    };
    auto& root = canvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& parent = world->create("Parent", &root);
        parent.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), c.parentSize, c.parentPivot);
        auto& child = world->create("Child", &parent);
        auto& r = child.add<UiRect>();
        r.setAnchors(c.anchorLo, c.anchorHi);
        r.setOffsets(c.offsetLo, c.offsetHi);
        r.setPivot(c.pivot);
        expectNear(r.size(), c.size);
        const auto corners = r.worldCorners();
        expectNear(Vec2(corners[0]), c.lowerLeft);
        expectNear(Vec2(corners[2]), c.lowerLeft + c.size);
        EXPECT_TRUE(r.containsScreenPoint(c.lowerLeft + c.size * 0.5f));
        EXPECT_FALSE(r.containsScreenPoint(c.lowerLeft - Vec2(1.0f)));
        world->destroy(parent);
    }
}

// With pivot (1, 0) the anchored position is that of the lower-right corner: offsets (-10, -10)
// and (30, 10) give size 40x20 and position (30, -10). Setting the position slides both offsets
// and keeps the size.
TEST_F(UiRectTest, DerivedValuesFollowTheOffsets) {
    auto& root = canvas();
    auto& r = world->create("R", &root).add<UiRect>();
    r.setOffsets(Vec2(-10, -10), Vec2(30, 10));
    r.setPivot(Vec2(1, 0));
    expectNear(r.sizeDelta(), Vec2(40, 20));
    expectNear(r.anchoredPos(), Vec2(30, -10));

    r.setAnchoredPos(Vec2(0, 0));
    expectNear(r.offsetLo(), Vec2(-40, 0));
    expectNear(r.offsetHi(), Vec2(0, 20));

    // Resizing keeps the pivot in place, so with the pivot on the right edge the rect grows to the
    // left: the low x offset becomes 0 - 100.
    r.setSizeDelta(Vec2(100, 50));
    expectNear(r.anchoredPos(), Vec2(0, 0));
    expectNear(r.offsetLo(), Vec2(-100, 0));
}

TEST_F(UiRectTest, RotationAndScaleTurnTheRectAboutItsPivot) {
    auto& root = canvas();
    auto& o = box(root, Vec2(0.0f), Vec2(200, 40));
    auto& r = *o.get<UiRect>();
    r.setRotationZ(90.0f);
    r.setScale(2.0f);
    // 400 x 80 after scaling, standing upright after the turn.
    EXPECT_TRUE(r.containsScreenPoint(at(0, 190)));
    EXPECT_TRUE(r.containsScreenPoint(at(30, -190)));
    EXPECT_FALSE(r.containsScreenPoint(at(190, 0)));
    // Undoes both the turn and the scale: 100 pixels up is 50 units along the rect's own x axis.
    // The sign depends on the direction of the turn, hence abs.
    auto local = r.screenToLocal(at(0, 100));
    ASSERT_TRUE(local);
    EXPECT_NEAR(std::abs(local->x), 50.0f, 1e-3f);
    EXPECT_NEAR(local->y, 0.0f, 1e-3f);
}

// Match 0 takes the width ratio, 1 the height ratio, and values between blend by powers, not by
// average. A 2160x1920 screen has ratios 2 and 1, so 0.5 gives 2^0.5 * 1^0.5 = 1.414 where an
// average would give 1.5.
TEST_F(UiRectTest, CanvasScalesFromItsReferenceResolution) {
    struct Case {
        Vec2 screen, reference;
        float match, scale;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},  {{540, 960}, {1080, 1920}, 0.3f, 0.5f},
        {{1080, 1080}, {1080, 1920}, 0.0f, 1.0f},  {{1080, 1080}, {1080, 1920}, 1.0f, 0.5625f},
        {{1080, 1080}, {1080, 1920}, 0.5f, 0.75f}, {{2160, 1920}, {1080, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, {1080, 1920}, 1.0f, 1.0f},  {{2160, 1920}, {1080, 1920}, 0.5f, std::sqrt(2.0f)},
    };
    auto& root = canvas();
    auto& c = *root.get<UiCanvas>();
    auto& corner = world->create("Corner", &root).add<UiRect>();
    // Anchor and pivot are both the upper-right corner, so the rect sits in the canvas corner with
    // no offset.
    corner.place(Vec2(1.0f), Vec2(0.0f), Vec2(10.0f), Vec2(1.0f));
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.screen.x << "x" << k.screen.y << " match " << k.match);
        engine::ui::setScreenSize(k.screen);
        c.setReferenceResolution(k.reference);
        c.setMatch(k.match);
        EXPECT_NEAR(c.scale(), k.scale, 1e-5f);
        expectNear(c.rect().size(), k.screen / k.scale);
        // The top-right anchor lands on the screen's top-right pixel, whatever the scale.
        expectNear(Vec2(corner.worldCorners()[2]), k.screen);
        EXPECT_NEAR(corner.worldCorners()[2].x - corner.worldCorners()[0].x, 10.0f * k.scale, 1e-3f);
        EXPECT_NEAR(root.transform().localScale().x, k.scale, 1e-5f);
    }
}

TEST_F(UiRectTest, GridPlacesActiveChildrenInRowsFromTheTop) {
    auto& root = canvas();
    auto& panel = box(root, Vec2(0.0f), Vec2(400, 300), "Grid");
    auto& grid = panel.add<engine::ui::UiGrid>();
    grid.setCellSize(Vec2(100, 50));
    grid.setSpacing(Vec2(10, 20));
    // In the positions below, the first value is the left padding and the last the top: the first
    // cell starts at (340 + 5, 1110 - 8).
    grid.setPadding(engine::Vec4(5, 0, 0, 8));
    std::vector<UiRect*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(box(panel, Vec2(0.0f), Vec2(1.0f), "Cell").get<UiRect>());
    // An inactive child takes no slot, so cell 2 moves into the second place and five cells
    // remain.
    cells[1]->object().setActive(false);
    struct Case {
        int columns, cell;
        Vec2 upperLeft;  // in pixels; the grid's top-left is (340, 1110)
    };
    // Columns are 110 apart and rows 70. Cell 5 is the fifth active one, so with 2 columns it
    // opens the third row at 1102 - 140 = 962. With 0 columns the grid fits as many as it can: 5 +
    // 3 * 100 + 2 * 10 = 325 fits in 400, a fourth would need 435.
    const Case cases[] = {
        {2, 0, {345, 1102}}, {2, 2, {455, 1102}}, {2, 3, {345, 1032}},
        {2, 5, {345, 962}},  {0, 3, {565, 1102}}, {0, 4, {345, 1032}},  // three fit in 400 with padding 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " columns, cell " << c.cell);
        grid.setColumns(c.columns);
        const auto corners = cells[static_cast<size_t>(c.cell)]->worldCorners();
        expectNear(Vec2(corners[1]), c.upperLeft);
        expectNear(Vec2(corners[2]) - Vec2(corners[0]), Vec2(100, 50));
    }
    grid.setColumns(2);
    // Five active cells in 2 columns need three rows; spacing counts between cells, not after the
    // last one.
    expectNear(grid.preferredSize(), Vec2(5 + 210, 8 + 3 * 50 + 2 * 20));
}

// Layout keeps the rects, grid and canvas it found around an element until the hierarchy changes;
// each change below comes after a first layout and must show in the next one.
TEST_F(UiRectTest, LayoutFollowsTheHierarchyAsItChanges) {
    struct Case {
        const char* what;
        std::function<void(engine::SceneObject& root, engine::SceneObject& parent, engine::SceneObject& item)> change;
        Vec2 lowerLeft;  // of the 20x10 item, in pixels
    };
    const Case cases[] = {
        {"unchanged", [](engine::SceneObject&, engine::SceneObject&, engine::SceneObject&) {}, {540 + 100 - 10, 960 - 5}},
        {"moved to another parent",
         [this](engine::SceneObject& root, engine::SceneObject&, engine::SceneObject& item) { item.setParent(&box(root, Vec2(-200, 300), Vec2(50, 50), "Other"), false); },
         {540 - 200 - 10, 960 + 300 - 5}},
        {"its parent given a grid",
         [](engine::SceneObject&, engine::SceneObject& parent, engine::SceneObject&) {
             // The grid takes the item from the parent's centre to its top-left corner (540,
             // 1010); a 20x10 cell there has its lower left at (540, 1000).
             auto& grid = parent.add<engine::ui::UiGrid>();
             grid.setCellSize(Vec2(20, 10));
         },
         {540 + 100 - 100, 960 + 50 - 10}},
        {"its canvas put under another canvas's box",
         [this](engine::SceneObject& root, engine::SceneObject&, engine::SceneObject&) {
             auto& host = canvas(1, "Host");
             root.setParent(&box(host, Vec2(0, -400), Vec2(200, 200), "Slot"), false);
             // The nested canvas has to fill the slot, centred at (540, 560), for Parent's offset
             // of 100 to count from the slot's centre.
             root.get<UiRect>()->fillParent();
         },
         {540 + 100 - 10, 960 - 400 - 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& root = canvas();
        auto& parent = box(root, Vec2(100, 0), Vec2(200, 100), "Parent");
        auto& item = box(parent, Vec2(0.0f), Vec2(20, 10), "Item");
        UiRect& rect = *item.get<UiRect>();
        // This read makes the layout take up its surroundings before the change; without it the
        // next read would be a first layout and could not show outdated data.
        expectNear(Vec2(rect.worldCorners()[0]), Vec2(540 + 100 - 10, 960 - 5));
        c.change(root, parent, item);
        expectNear(Vec2(rect.worldCorners()[0]), c.lowerLeft);
        world->destroy(root);
        world->sweep();
    }
}

TEST_F(UiRectTest, WorldSpaceCanvasesAreHitThroughTheirCamera) {
    auto& root = world->create("World Canvas");
    auto& c = root.add<UiCanvas>();
    c.setRenderMode(engine::ui::UiRenderMode::WorldSpace);
    root.get<UiRect>()->setSizeDelta(Vec2(200, 100));
    root.transform().setPosition(Vec3(0, 0, 10));
    // At this scale the 200x100 canvas is 2 wide and 1 high, 10 units from the camera at the
    // origin.
    root.transform().setLocalScale(Vec3(0.01f));
    root.add<engine::ui::UiImage>();
    const Vec2 centre(540, 960);
    EXPECT_TRUE(engine::ui::Ui::hitsAt(centre).empty()) << "no camera, no hits";

    const engine::Mat4 proj = glm::perspective(glm::radians(60.0f), 1080.0f / 1920.0f, 0.1f, 100.0f);
    const engine::Mat4 view = glm::lookAt(Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 1, 0));
    // The matrices are captured by value, so the function does not depend on these locals. At
    // distance 10 the 60 degree view is about 11.5 high over 1920 pixels, so the canvas reaches
    // about 83 pixels above the centre and the point 440 above it misses.
    c.setWorldView([=] { return engine::ui::UiView{proj * view, Vec2(1080, 1920)}; });
    EXPECT_EQ(engine::ui::Ui::hitsAt(centre).size(), 1u);
    EXPECT_TRUE(engine::ui::Ui::hitsAt(Vec2(540, 1400)).empty());
    auto local = root.get<UiRect>()->screenToLocal(centre);
    ASSERT_TRUE(local);
    expectNear(*local, Vec2(0.0f));
}

}  // namespace
