// The customisation grid: cells made from the template on the first fill, grown when a later fill is
// larger, the picture fill's locked dummies, and clicks reaching every callback given so far.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "tests/support/WorldFixture.h"
#include "wardrobe/CustomizationGrid.h"

namespace {

using engine::Color;

// Holds one grid and the log of callback indices; the tests fill the grid through its public calls
// and read the cells back directly.
class GridTest : public test::WorldFixture {
  protected:
    // The template is registered before findTemplate, whose result is dereferenced at once, and
    // the grid gets its prefab and cell parent before the world starts.
    GridTest() {
        world->registerTemplate("Cell", [](engine::SceneObject& o) {
            o.add<engine::ui::UiRect>();
            auto& item = o.add<CustomizationGridItem>();
            item._image = o.add<engine::ui::UiImage>();
            item._button = o.add<engine::ui::UiButton>();
            // Each mark sits on its own child object, so one can be switched off without touching
            // the others or the cell.
            for (auto* mark : {&item._lockedImage, &item._alertImage, &item._selectedImage}) {
                engine::SceneObject& m = engine::World::current().create("Mark", &o);
                *mark = m.add<engine::ui::UiImage>();
            }
        });
        engine::SceneObject& obj = world->create("Grid");
        grid = &obj.add<CustomizationGrid>();
        grid->itemPrefab = *world->findTemplate("Cell");
        grid->_grid = world->create("Cells", &obj);
        world->start();
    }
    // The red channel carries the index: entry 3 has red 0.3, so a cell's colour tells which entry
    // filled it.
    static std::vector<Color> Colours(int n) {
        std::vector<Color> out;
        for (int i = 0; i < n; ++i) out.push_back(Color{0.1f * static_cast<float>(i), 0.0f, 0.0f, 1.0f});
        return out;
    }
    CustomizationGridItem& Cell(size_t i) const { return *grid->_items.at(i).get(); }
    // Raises the button's click event directly, so no touch, canvas or hit test is involved.
    void Click(size_t i) const { Cell(i).button()->click().raise(); }

    CustomizationGrid* grid = nullptr;
    std::vector<int> clicks;
};

TEST_F(GridTest, ALaterLargerFillGrowsTheGridAndASmallerOneLeavesTheRest) {
    struct Case {
        int fill;
        size_t cells;
    };
    // The order matters, because all three fills go to the same grid: three colours after five
    // must still report five cells.
    const Case fills[] = {{2, 2}, {5, 5}, {3, 5}};
    for (const Case& k : fills) {
        const auto& items = grid->SetColors(Colours(k.fill), [this](int i) { clicks.push_back(i); });
        ASSERT_EQ(items.size(), k.cells) << k.fill;
        for (const auto& h : items) EXPECT_TRUE(h) << k.fill;
    }
    // The smaller fill rewrote the first three; the last two keep the larger fill's colours.
    EXPECT_FLOAT_EQ(Cell(2).color().r, 0.2f);
    // Only the five-colour fill has an index 4, with red 0.1 x 4 = 0.4.
    EXPECT_FLOAT_EQ(Cell(4).color().r, 0.4f);
}

TEST_F(GridTest, ClicksReachEveryCallbackGivenSoFar) {
    grid->SetColors(Colours(2), [this](int i) { clicks.push_back(i); });
    // Adding 10 tells the two callbacks apart: one click on cell 1 must give 1 and then 11, so the
    // order of calling is checked too.
    grid->SetColors(Colours(2), [this](int i) { clicks.push_back(10 + i); });
    Click(1);
    EXPECT_EQ(clicks, (std::vector<int>{1, 11}));
}

TEST_F(GridTest, APictureFillOfOnlyDummiesIsLockedAndDeaf) {
    std::vector<engine::ui::Sprite> sprites(3, engine::ui::Sprite::named("Star"));
    // The last argument is the number of dummies; with three sprites and three dummies no cell is
    // left to unlock.
    grid->SetImages(sprites, [this](int i) { clicks.push_back(i); }, 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Cell(i).unlocked());
        EXPECT_FALSE(Cell(i).selected());
        EXPECT_TRUE(Cell(i)._lockedImage->enabled());
        Click(i);
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(GridTest, SelectingACellClearsItsAlert) {
    grid->SetImages({engine::ui::Sprite::named("Star")}, [](int) {}, 0);
    Cell(0).setAlert(true);
    Cell(0).setSelected(true);
    EXPECT_FALSE(Cell(0)._alertImage->enabled());
    // Selection is read from the mark object's own active flag, while the alert is read from its
    // image's enabled flag.
    EXPECT_TRUE(Cell(0)._selectedImage->object().activeOwn());
}

}  // namespace
