// What a tap hits in one interface that has everything a hit can depend on, asked again after each edit
// within the same frame: an answer kept from an earlier query must never outlive the edit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiGrid.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiMask.h"
#include "tests/engine/ui/UiFixture.h"

using engine::SceneObject;
using engine::Vec2;
using engine::ui::Ui;
using engine::ui::UiCanvas;
using engine::ui::UiGrid;
using engine::ui::UiGroup;
using engine::ui::UiImage;
using engine::ui::UiMask;
using engine::ui::UiRect;

namespace {

using Names = std::vector<std::string>;

// Order is kept, so a compare checks front-to-back order too. A hit without an object becomes "?"
// instead of a null dereference.
Names names(const std::vector<engine::ui::UiHit>& hits) {
    Names out;
    for (const auto& h : hits) out.push_back(h.object ? h.object->name() : "?");
    return out;
}

class UiHitTest : public test::UiFixture {
  protected:
    static constexpr int kCardLayer = 5;

    // Back (sort 0): a floor under a see-through panel with a card and its badge, a corner group that
    // catches no taps, a window mask holding a smaller mask and an element wider than both, hidden,
    // disabled and tap-blind elements, a three-cell grid and a turned element. Front (sort 5): a top
    // element and a nested canvas that sorts itself behind everything.
    void SetUp() override {
        // Build order matters: among siblings the later one is in front, so Floor, made first,
        // comes last among Back's own hits.
        auto& back = canvas(0, "Back");
        image(back, Vec2(0), Vec2(1000), "Floor");
        panel = &box(back, Vec2(0), Vec2(600), "Panel");
        // Panel has no image, so it is not a hit itself. Neither alpha 0 nor being
        // non-interactable takes Card out of the answers; setCatchesTaps(false) does.
        panel->add<UiGroup>().setAlpha(0.0f);
        panel->get<UiGroup>()->setInteractable(false);
        auto& card = image(*panel, Vec2(0), Vec2(400), "Card");
        card.setLayer(kCardLayer);
        badge = &image(card, Vec2(150), Vec2(100), "Badge");
        auto& quiet = box(back, Vec2(-400, 400), Vec2(150), "Quiet");
        quiet.add<UiGroup>().setCatchesTaps(false);
        image(quiet, Vec2(0), Vec2(100), "QuietChild");
        // Across x, Window spans 200..400, Inner 300..400 and Deep 200..500. So 350 is inside both
        // masks, 250 is in Deep but cut off by Inner, and 450 is in Deep but cut off by both.
        auto& window = image(back, Vec2(300, -300), Vec2(200), "Window");
        window.add<UiMask>().setShowGraphic(false);
        inner = &image(window, Vec2(50, 0), Vec2(100), "Inner");
        inner->add<UiMask>();
        image(*inner, Vec2(0), Vec2(300), "Deep");
        // Hidden, Off and Glass lie over the centre in front of Card. A query at (0, 0) skips them
        // for three different reasons: inactive object, disabled image, image that catches no
        // taps.
        hidden = &image(back, Vec2(0), Vec2(50), "Hidden");
        hidden->setActive(false);
        image(back, Vec2(0), Vec2(50), "Off").get<UiImage>()->setEnabled(false);
        image(back, Vec2(0), Vec2(50), "Glass").get<UiImage>()->setCatchesTaps(false);
        // The grid spans x -450..-150 and makes its cells 100 wide, whatever size the images were
        // given. Cell0 gets -450..-350, so a hit at x -420 proves the grid has placed it: left as
        // a 10-unit box it would sit around -300.
        auto& grid = box(back, Vec2(-300, -300), Vec2(300, 100), "Grid");
        grid.add<UiGrid>().setCellSize(Vec2(100));
        for (const char* name : {"Cell0", "Cell1", "Cell2"})
            cells.push_back(&image(grid, Vec2(0), Vec2(10), name));
        // Turned by 45 degrees, the 100-unit square reaches about 70.7 along the axes. A point 62
        // to the right is inside though the unturned edge is at 50, while (45, 45) from the centre
        // is outside because 45 + 45 exceeds 70.7.
        image(back, Vec2(400, 400), Vec2(100), "Turned").get<UiRect>()->setRotationZ(45.0f);

        front = &canvas(5, "Front");
        top = &image(*front, Vec2(0), Vec2(200), "Top");
        auto& holder = box(*front, Vec2(0, 300), Vec2(200), "PopupHolder");
        auto& popup = world->create("Popup", &holder);
        // The nested canvas sorts by its own order, not its parent's: -10 puts PopupItem behind
        // Back's 0 although PopupHolder is under Front's 5.
        popup.add<UiCanvas>().setSortOrder(-10);
        popup.get<UiRect>()->place(Vec2(0.5f), Vec2(0), Vec2(200));
        image(popup, Vec2(0), Vec2(100), "PopupItem");
    }

    SceneObject* panel = nullptr;
    SceneObject* badge = nullptr;
    SceneObject* inner = nullptr;
    SceneObject* hidden = nullptr;
    SceneObject* front = nullptr;
    SceneObject* top = nullptr;
    std::vector<SceneObject*> cells;
};

TEST_F(UiHitTest, AnswersFrontMostFirstThroughGroupsMasksAndCanvases) {
    struct Case {
        const char* what;
        Vec2 point;
        uint32_t layers;
        Names hits;
    };
    const uint32_t all = Ui::kAllLayers;
    const Case cases[] = {
        {"the front canvas first, an alpha-0 group still catches", at(0, 0), all, {"Top", "Card", "Floor"}},
        {"a child before its parent", at(150, 150), all, {"Badge", "Card", "Floor"}},
        {"a layer left out of the mask", at(0, 0), ~(1u << kCardLayer), {"Top", "Floor"}},
        {"a group that catches no taps hides its subtree", at(-400, 400), all, {"Floor"}},
        {"inside both masks", at(350, -300), all, {"Deep", "Inner", "Window", "Floor"}},
        {"inside the outer mask only", at(250, -300), all, {"Window", "Floor"}},
        {"outside the masks, inside the wide element", at(450, -300), all, {"Floor"}},
        {"a grid's first cell", at(-420, -300), all, {"Cell0", "Floor"}},
        {"a grid's middle cell", at(-300, -300), all, {"Cell1", "Floor"}},
        {"a turned element's corner beyond its square", at(462, 400), all, {"Turned", "Floor"}},
        {"inside the square, outside the turned element", at(445, 445), all, {"Floor"}},
        {"a nested canvas sorted behind the others", at(0, 300), all, {"Floor", "PopupItem"}},
        {"nothing", at(0, -700), all, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(names(Ui::hitsAt(c.point, c.layers)), c.hits);
    }
}

// The rows share one interface and their edits pile up, so their order matters: once Panel stops
// catching taps, Card is gone from the later lists as well. No frame is stepped in between, so a
// query has to notice the edit by itself.
TEST_F(UiHitTest, AnEditWithinTheFrameChangesTheNextAnswer) {
    struct Case {
        const char* what;
        std::function<void()> edit;
        Vec2 point;
        Names hits;
    };
    // Top turned by 45 degrees reaches 141 units up, so (0, 130) is inside it after the turn but
    // not before. The last point works the other way: in the old layout (570, 480) is 30 right of
    // and 480 below the centre, inside Floor, so an outdated answer would not be empty.
    const Case cases[] = {
        {"a rect moved",
         [&] { badge->get<UiRect>()->setAnchoredPos(Vec2(-150)); },
         at(-150, -150),
         {"Badge", "Card", "Floor"}},
        {"an element turned",
         [&] { top->get<UiRect>()->setRotationZ(45.0f); },
         at(0, 130),
         {"Top", "Card", "Floor"}},
        {"a hidden element shown",
         [&] { hidden->setActive(true); },
         at(0, 0),
         {"Top", "Hidden", "Card", "Floor"}},
        {"a group stops catching taps",
         [&] { panel->get<UiGroup>()->setCatchesTaps(false); },
         at(0, 0),
         {"Top", "Hidden", "Floor"}},
        {"an inner mask switched off",
         [&] { inner->get<UiMask>()->setEnabled(false); },
         at(250, -300),
         {"Deep", "Window", "Floor"}},
        {"a grid cell hidden moves the next one up",
         [&] { cells[0]->setActive(false); },
         at(-420, -300),
         {"Cell1", "Floor"}},
        {"a canvas sorted back",
         [&] { front->get<UiCanvas>()->setSortOrder(-20); },
         at(0, 0),
         {"Hidden", "Floor", "Top"}},
        {"an element destroyed", [&] { world->destroy(*top); }, at(0, 0), {"Hidden", "Floor"}},
        {"an element added",
         [&] { image(*panel->parent(), Vec2(0), Vec2(50), "Late"); },
         at(0, 0),
         {"Late", "Hidden", "Floor"}},
        {"a tap target made tap-blind",
         [&] { hidden->get<UiImage>()->setCatchesTaps(false); },
         at(0, 0),
         {"Late", "Floor"}},
        {"the screen halved", [] { engine::ui::setScreenSize(Vec2(540, 960)); }, Vec2(270 + 300, 480), {}},
    };
    // Asking once before the first edit gives a kept answer the chance to exist; ASSERT stops the
    // test if the starting state is already wrong.
    ASSERT_EQ(names(Ui::hitsAt(at(0, 0))), (Names{"Top", "Card", "Floor"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit();
        EXPECT_EQ(names(Ui::hitsAt(c.point)), c.hits);
    }
}

}  // namespace
