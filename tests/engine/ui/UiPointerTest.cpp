/*
 * Feeds presses, moves and releases into small interfaces and checks how buttons, toggles,
 * dropdowns and scroll views react, and what a hit query returns. Fed pointer events take effect
 * in the next step(), so the tests feed, step and then read the widgets, while Ui::hitsAt answers
 * straight away. The buttons report through counters captured by reference. UiScrollTest puts such
 * a button inside a scrolled column, so that a drag and a click compete for the same press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiDropdown.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiScroll.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vec2;
using engine::ui::Ui;
using engine::ui::UiButton;
using engine::ui::UiDropdown;
using engine::ui::UiGroup;
using engine::ui::UiImage;
using engine::ui::UiMask;
using engine::ui::UiRect;
using engine::ui::UiScroll;
using engine::ui::UiToggle;

namespace {

std::vector<std::string> names(const std::vector<engine::ui::UiHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.object ? h.object->name() : "?");
    return out;
}

class UiPointerTest : public test::UiFixture {
  protected:
    struct Counts {
        int clicks = 0, presses = 0, releases = 0;
    };
    // The handlers keep a reference to counts, so the caller's Counts has to outlive the button's
    // last event.
    UiButton& button(engine::SceneObject& parent, Vec2 center, const std::string& name, Counts& counts) {
        auto& o = image(parent, center, Vec2(200, 100), name);
        auto& b = o.add<UiButton>();
        b.click().add([&counts] { ++counts.clicks; });
        b.press().add([&counts] { ++counts.presses; });
        b.release().add([&counts] { ++counts.releases; });
        return b;
    }
};

// A reaches 100 units sideways and 50 up and down from its centre, so an offset of (95, 45) is
// still on it. Releases are expected to equal presses even where the pointer lifts over B or over
// nothing: letting go there ends the press without a click.
TEST_F(UiPointerTest, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    struct Case {
        const char* what;
        Vec2 pressAt, releaseAt;
        bool interactable, groupInteractable;
        int clicksA, clicksB, pressesA;
    };
    const Vec2 a = at(-300, 0), b = at(300, 0), nowhere = at(0, 500);
    const Case cases[] = {
        {"press and release on A", a, a, true, true, 1, 0, 1},
        {"release just inside A's edge", a, a + Vec2(95, 45), true, true, 1, 0, 1},
        {"press A, release over B", a, b, true, true, 0, 0, 1},
        {"press A, release over nothing", a, nowhere, true, true, 0, 0, 1},
        {"press nothing, release over A", nowhere, a, true, true, 0, 0, 0},
        {"A not interactable", a, a, false, true, 0, 0, 0},
        {"A's group not interactable", a, a, true, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& root = canvas();
        Counts ca, cb;
        auto& btnA = button(root, Vec2(-300, 0), "A", ca);
        button(root, Vec2(300, 0), "B", cb);
        btnA.setInteractable(c.interactable);
        root.add<UiGroup>().setInteractable(c.groupInteractable);
        step();
        press(c.pressAt);
        // Stepped between press and release so that pressed() can be read while the pointer is
        // down.
        step();
        EXPECT_EQ(btnA.pressed(), c.pressesA == 1);
        release(c.releaseAt);
        step();
        EXPECT_EQ(ca.clicks, c.clicksA);
        EXPECT_EQ(cb.clicks, c.clicksB);
        EXPECT_EQ(ca.presses, c.pressesA);
        EXPECT_EQ(ca.releases, c.pressesA);
        EXPECT_FALSE(btnA.pressed());
        world->destroy(root);
        step();
    }
}

// Press and release are fed with no frame between them, and one step still has to deliver a full
// click. The token returned by add removes that handler alone: after two clicks the first handler
// has run twice, the second once.
TEST_F(UiPointerTest, ClickHandlersAreAddedAndRemoved) {
    auto& root = canvas();
    Counts counts;
    auto& b = button(root, Vec2(0.0f), "A", counts);
    int second = 0;
    auto token = b.click().add([&second] { ++second; });
    press(at(0, 0));
    release(at(0, 0));
    step();
    b.click().remove(token);
    press(at(0, 0));
    release(at(0, 0));
    step();
    EXPECT_EQ(counts.clicks, 2);
    EXPECT_EQ(second, 1);
}

struct ClickCounter : engine::Component {
    int hits = 0;
    void hit() { ++hits; }
};

// The two kinds of handler differ when a button is copied. One bound to a component is pointed at
// the copy's own ClickCounter, so the copy counts 1 and the template 0; a lambda stays behind with
// the template's button and is not called.
TEST_F(UiPointerTest, CopiesOfAButtonCallTheirOwnComponents) {
    auto& root = canvas();
    int lambdaCalls = 0;
    auto& templ = world->registerTemplate("Button", [&](engine::SceneObject& o) {
        o.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), Vec2(200, 100));
        o.add<UiImage>();
        auto& counter = o.add<ClickCounter>();
        auto& b = o.add<UiButton>();
        b.click().add(&counter, &ClickCounter::hit);
        b.click().add([&lambdaCalls] { ++lambdaCalls; });
    });
    auto& copy = world->instantiate(templ, &root);
    press(at(0, 0));
    release(at(0, 0));
    step();
    EXPECT_EQ(copy.get<ClickCounter>()->hits, 1);
    EXPECT_EQ(templ.get<ClickCounter>()->hits, 0);
    EXPECT_EQ(lambdaCalls, 0) << "callables stay with the button they were added to";
}

TEST_F(UiPointerTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    auto& root = canvas();
    auto& o = image(root, Vec2(0.0f), Vec2(80, 80), "Toggle");
    auto& mark = image(o, Vec2(0.0f), Vec2(60, 60), "Check");
    auto& toggle = o.add<UiToggle>();
    toggle.setCheckmark(mark.get<UiImage>());
    std::vector<bool> seen;
    toggle.valueChanged().add([&seen](bool on) { seen.push_back(on); });
    EXPECT_FALSE(mark.get<UiImage>()->enabled());
    press(at(0, 0));
    release(at(0, 0));
    step();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.get<UiImage>()->enabled());
    // Turns the toggle off without raising valueChanged, which is why seen still holds the single
    // true from the click.
    toggle.setOnWithoutNotify(false);
    EXPECT_EQ(seen, std::vector<bool>{true});
}

TEST_F(UiPointerTest, DropdownChoosesFromItsOpenList) {
    auto& root = canvas();
    auto& o = image(root, Vec2(0, 300), Vec2(400, 100), "Language");
    auto& dd = o.add<UiDropdown>();
    auto& caption = box(o, Vec2(0.0f), Vec2(400, 100), "Caption").add<engine::ui::UiText>();
    dd.setCaption(&caption);
    std::vector<int> changes;
    dd.valueChanged().add([&changes](int v) { changes.push_back(v); });
    // The value is -1 while there are no options; adding the first ones selects index 0.
    EXPECT_EQ(dd.value(), -1);
    dd.addOptions({"English", "Deutsch", "Suomi"});
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(caption.text(), "English");
    dd.setValue(7);
    EXPECT_EQ(dd.value(), 2) << "clamped into the options";

    // Rows of 100 open downwards from the dropdown's bottom edge (canvas y 250): the second is 44..144.
    press(at(0, 300));
    release(at(0, 300));
    step();
    ASSERT_TRUE(dd.expanded());
    EXPECT_EQ(dd.items().size(), 3u);
    press(at(0, 94));
    release(at(0, 94));
    step(2);
    EXPECT_FALSE(dd.expanded());
    EXPECT_EQ(dd.value(), 1);
    EXPECT_EQ(caption.text(), "Deutsch");

    press(at(0, 300));
    release(at(0, 300));
    step();
    press(at(0, -700));
    release(at(0, -700));
    step(2);
    EXPECT_FALSE(dd.expanded()) << "a tap elsewhere closes the list";
    // The 2 comes from setValue(7) after clamping and the 1 from the tapped row. Selecting the
    // first option in addOptions and dismissing the list raise no event.
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
    dd.clearOptions();
    EXPECT_EQ(dd.value(), -1);
    EXPECT_EQ(caption.text(), "");
}

TEST_F(UiPointerTest, HitsAreFrontMostFirst) {
    auto& back = canvas(0, "Back");
    auto& front = canvas(5, "Front");
    image(back, Vec2(0.0f), Vec2(400, 400), "P");
    auto& q = image(back, Vec2(0.0f), Vec2(400, 400), "Q");
    image(q, Vec2(0.0f), Vec2(100, 100), "QChild");
    image(front, Vec2(0.0f), Vec2(300, 300), "Y");
    // Y's canvas has the higher sort order, a child comes before its parent, and of two siblings
    // the later one is in front. At x 175 the point is past Y's edge at 150 and QChild's at 50,
    // but inside the 200 of Q and P.
    EXPECT_EQ(names(Ui::hitsAt(at(0, 0))), (std::vector<std::string>{"Y", "QChild", "Q", "P"}));
    EXPECT_EQ(names(Ui::hitsAt(at(175, 0))), (std::vector<std::string>{"Q", "P"}));
    EXPECT_TRUE(Ui::hitsAt(at(300, 0)).empty());

    // The sort order wins over creation order.
    front.get<engine::ui::UiCanvas>()->setSortOrder(-1);
    EXPECT_EQ(names(Ui::hitsAt(at(0, 0))), (std::vector<std::string>{"QChild", "Q", "P", "Y"}));
}

// The elements share one spot, so a missing name is due to its state and not its position. Grouped
// has no image and is not listed itself, but its group decides for InGroup beneath it.
TEST_F(UiPointerTest, HitsSkipWhatCannotBeTapped) {
    auto& root = canvas();
    auto& layered = image(root, Vec2(0.0f), Vec2(100, 100), "Layered");
    layered.setLayer(5);
    auto& quiet = image(root, Vec2(0.0f), Vec2(100, 100), "Quiet");
    quiet.get<UiImage>()->setCatchesTaps(false);
    auto& off = image(root, Vec2(0.0f), Vec2(100, 100), "Off");
    off.get<UiImage>()->setEnabled(false);
    auto& hidden = image(root, Vec2(0.0f), Vec2(100, 100), "Hidden");
    hidden.setActive(false);
    auto& grouped = box(root, Vec2(0.0f), Vec2(100, 100), "Grouped");
    image(grouped, Vec2(0.0f), Vec2(100, 100), "InGroup");

    EXPECT_EQ(names(Ui::hitsAt(at(0, 0))), (std::vector<std::string>{"InGroup", "Layered"}));
    EXPECT_EQ(names(Ui::hitsAt(at(0, 0), ~(1u << 5))), (std::vector<std::string>{"InGroup"}));
    grouped.add<UiGroup>().setCatchesTaps(false);
    EXPECT_EQ(names(Ui::hitsAt(at(0, 0))), (std::vector<std::string>{"Layered"}));
    root.get<engine::ui::UiCanvas>()->setEnabled(false);
    EXPECT_TRUE(Ui::hitsAt(at(0, 0)).empty());
}

TEST_F(UiPointerTest, MasksClipHits) {
    auto& root = canvas();
    // Window spans x -100..100 and Wide 50..250, so 80 lies in both and 150 in Wide alone. Hiding
    // the mask's graphic does not stop Window from being hit.
    auto& window = image(root, Vec2(0.0f), Vec2(200, 200), "Window");
    window.add<UiMask>().setShowGraphic(false);
    image(window, Vec2(150, 0), Vec2(200, 100), "Wide");
    EXPECT_EQ(names(Ui::hitsAt(at(80, 0))), (std::vector<std::string>{"Wide", "Window"}));
    EXPECT_TRUE(Ui::hitsAt(at(150, 0)).empty()) << "inside the child, outside its mask";
}

class UiScrollTest : public UiPointerTest {
  protected:
    // A 400x400 view over a 400x1200 column, showing its top.
    void SetUp() override {
        auto& root = canvas();
        auto& view = image(root, Vec2(0.0f), Vec2(400, 400), "View");
        view.add<UiMask>();
        scroll = &view.add<UiScroll>();
        auto& content = world->create("Content", &view);
        auto& r = content.add<UiRect>();
        // The column is anchored to the view's top edge and hangs 1200 down, as wide as the view.
        // It can travel 1200 - 400 = 800 units.
        r.setAnchors(Vec2(0, 1), Vec2(1, 1));
        r.setPivot(Vec2(0.5f, 1.0f));
        r.setOffsets(Vec2(0, -1200), Vec2(0, 0));
        scroll->setContent(&r);
        contentRect = &r;
        itemButton = &button(content, Vec2(0.0f), "Item", item);
        // Replaces the placement from button(): 300x100, centred 100 below the column's top. That
        // top is at canvas y 200, so the button covers 50..150 and a press at (0, 100) lands on
        // it.
        itemButton->object().get<UiRect>()->place(Vec2(0.5f, 1.0f), Vec2(0, -100), Vec2(300, 100));
        scroll->dragBegin().add([this] { ++begins; });
        scroll->dragEnd().add([this] { ++ends; });
        scroll->valueChanged().add([this](Vec2 p) { last = p; });
        step();
    }
    // Corner 1 is the upper left, in screen pixels with y upwards, so scrolling towards the
    // column's end raises this value.
    float contentTop() { return contentRect->worldCorners()[1].y; }

    UiScroll* scroll = nullptr;
    UiRect* contentRect = nullptr;
    UiButton* itemButton = nullptr;
    Counts item;
    int begins = 0, ends = 0;
    Vec2 last{-1.0f};
};

// A 9-unit move stays a press; at 10 the drag takes over, which releases the button and rules out
// its click. Scrolling counts from the threshold: going from 110 to 310 moves the column by 200,
// and 200 of its 800 units of travel bring the position from 1 to 0.75.
TEST_F(UiScrollTest, DragStartsAfterTenPixelsAndCancelsTheClick) {
    const float top = contentTop();
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f);
    press(at(0, 100));
    move(at(0, 109));
    step();
    EXPECT_EQ(begins, 0);
    EXPECT_TRUE(itemButton->pressed());
    EXPECT_FALSE(Ui::get().isDragging(0));
    move(at(0, 110));
    step();
    EXPECT_EQ(begins, 1);
    EXPECT_FALSE(itemButton->pressed());
    EXPECT_EQ(item.releases, 1);
    EXPECT_NEAR(contentTop(), top, 1e-3f) << "the threshold itself does not scroll";
    move(at(0, 310));
    step();
    EXPECT_NEAR(contentTop(), top + 200.0f, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.75f, 1e-4f);
    EXPECT_NEAR(last.y, 0.75f, 1e-4f);
    release(at(0, 310));
    step();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(item.clicks, 0);
}

// The column is already at its top, so pulling down goes past the end. The first move starts the
// drag; the second adds 200, of which less than 190 may show.
TEST_F(UiScrollTest, OverscrollIsElasticAndSpringsBack) {
    const float top = contentTop();
    press(at(0, 0));
    move(at(0, -20));
    move(at(0, -220));
    step();
    const float pulled = top - contentTop();
    EXPECT_GT(pulled, 20.0f);
    EXPECT_LT(pulled, 190.0f) << "an overscroll follows the finger less and less";
    EXPECT_GT(scroll->normalizedPosition().y, 1.0f);
    // Held still a moment, the way a finger rests before it lets go.
    step(30);
    release(at(0, -220));
    for (int i = 0; i < 64; ++i) {
        step();
        EXPECT_LE(top - contentTop(), pulled + 1.0f);
        if (i == 15) {
            EXPECT_LT(top - contentTop(), pulled * 0.5f) << "a quarter second later";
        }
    }
    EXPECT_NEAR(contentTop(), top, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f, 1e-4f);
    EXPECT_EQ(scroll->velocity(), Vec2(0.0f));
}

TEST_F(UiScrollTest, FlickCoastsThenStops) {
    // Halfway along there are 400 units of travel on both sides, so the flick has room to coast.
    scroll->setVerticalPosition(0.5f);
    const float start = contentTop();
    press(at(0, 0));
    for (int i = 1; i <= 4; ++i) {
        move(at(0, 15.0f * static_cast<float>(i)));
        step();
    }
    release(at(0, 60));
    step();
    const float released = contentTop();
    step(8);
    EXPECT_GT(contentTop(), released + 5.0f) << "keeps moving after the finger lifts";
    step(400);
    const float settled = contentTop();
    step(10);
    // Compared exactly: the coasting has to end, not just become slow.
    EXPECT_EQ(contentTop(), settled);
    EXPECT_GT(settled, start);
}

// Position 0 puts the column's bottom on the view's bottom edge at -200. At 0.5 half of the 800
// units of travel is used, so the top is at 200 + 400 = 600. The rect is read without a step, so
// setting a position has to move it at once.
TEST_F(UiScrollTest, NormalizedPositionMovesTheContent) {
    scroll->setNormalizedPosition(Vec2(0.0f, 0.0f));
    EXPECT_NEAR(contentRect->worldCorners()[0].y, at(0, -200).y, 1e-3f);
    EXPECT_NEAR(last.y, 0.0f, 1e-4f);
    scroll->setVerticalPosition(0.5f);
    EXPECT_NEAR(contentTop(), at(0, 600).y, 1e-3f);
}

}  // namespace
