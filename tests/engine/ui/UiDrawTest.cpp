/*
 * Checks the vertices and commands that the UI hands over for drawing, without drawing them. Each
 * test builds a small tree on a canvas, calls draw() to build the list and inspects positions,
 * colours, clip rectangles or counts. After a change the list has to be built again with another
 * draw(). Expected positions are pixels on a 1080 x 1920 screen with y upwards, where the canvas
 * centre is (540, 960).
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiMask.h"
#include "engine/ui/UiText.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Vec2;
using engine::Vec4;
using engine::ui::Ui;
using engine::ui::UiDrawList;
using engine::ui::UiFillMethod;
using engine::ui::UiFillOrigin;
using engine::ui::UiImage;
using engine::ui::UiImageKind;
using engine::ui::UiVertex;

namespace {

void expectNear(const Vec4& a, const Vec4& b) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[k], b[k], 1e-2f) << k;
}

class UiDrawTest : public test::UiFixture {
  protected:
    const UiDrawList& draw() { return Ui::get().buildDrawList(); }
    // Divides by w and maps -1..1 onto the screen, so a clip position of (0, 0) becomes (540,
    // 960).
    static Vec2 pixel(const UiVertex& v) {
        return Vec2((v.clip.x / v.clip.w + 1.0f) * 0.5f * 1080.0f,
                    (v.clip.y / v.clip.w + 1.0f) * 0.5f * 1920.0f);
    }
};

TEST_F(UiDrawTest, MasksClipWhatIsBelowThem) {
    auto& root = canvas();
    auto& window = image(root, Vec2(0.0f), Vec2(200, 200), "Window");
    auto& mask = window.add<engine::ui::UiMask>();
    // Centred 150 to the right, this picture spans x 590 to 790 and sticks out of the window,
    // which ends at 640.
    image(window, Vec2(150, 0), Vec2(200, 100), "Wide");
    const auto& v = draw().vertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_LT(v[0].clipRect.x, -1e6f) << "the mask's own picture is not clipped";
    // The parent comes first with four vertices, so index 4 is the child's first. Its rectangle is
    // the 200 x 200 window around the centre: 540 and 960, minus and plus 100.
    expectNear(v[4].clipRect, Vec4(440, 860, 640, 1060));

    // Hiding the mask's picture does not stop the clipping: the child's four vertices are now the
    // only ones and carry the same rectangle.
    mask.setShowGraphic(false);
    ASSERT_EQ(draw().vertices().size(), 4u);
    expectNear(draw().vertices()[0].clipRect, Vec4(440, 860, 640, 1060));
}

TEST_F(UiDrawTest, GroupsFadeAndButtonsTintTheirGraphic) {
    auto& root = canvas();
    root.add<engine::ui::UiGroup>().setAlpha(0.5f);
    auto& b = image(root, Vec2(0.0f), Vec2(100, 100), "Button");
    b.add<engine::ui::UiButton>();
    // White at half alpha has its colour multiplied by that alpha already, so all four components
    // are 0.5.
    EXPECT_EQ(draw().vertices()[0].color, Vec4(0.5f, 0.5f, 0.5f, 0.5f)) << "premultiplied";
    press(at(0, 0));
    // The press is handled in a step, so the tint shows only in a list built after it.
    step();
    EXPECT_NEAR(draw().vertices()[0].color.r, 0.78f * 0.5f, 1e-5f);
    release(at(0, 0));
    step();
    b.get<engine::ui::UiButton>()->setInteractable(false);
    // The group's 0.5 and the disabled button's 0.5 multiply to 0.25.
    EXPECT_NEAR(draw().vertices()[0].color.a, 0.25f, 1e-5f);
}

TEST_F(UiDrawTest, AFullyFadedGraphicIsLeftOutOfTheList) {
    auto& root = canvas();
    auto& group = root.add<engine::ui::UiGroup>();
    image(root, Vec2(0.0f), Vec2(1080, 1920), "Backing");
    // 0.004 is about one step of 255, so it may still leave a trace on screen and has to stay in
    // the list. Ending on 1 also shows that a graphic left out earlier comes back.
    for (const float alpha : {0.0f, 0.004f, 1.0f}) {
        group.setAlpha(alpha);
        EXPECT_EQ(draw().vertices().size(), alpha > 0.0f ? 4u : 0u) << alpha;
    }
}

TEST_F(UiDrawTest, AtlasPicturesAndTextShareOneDrawCommand) {
    auto& root = canvas();
    image(root, Vec2(-200, 0), Vec2(100, 100)).get<UiImage>()->setSprite("Coin");
    image(root, Vec2(0, 0), Vec2(300, 100)).get<UiImage>()->setSprite("RoundedRect");
    image(root, Vec2(200, 0), Vec2(100, 100));
    box(root, Vec2(0, 200), Vec2(600, 100)).add<engine::ui::UiText>().setText("Score <sprite=2> <b>42</b>");
    // Pictures with a sprite, one without, and text with an inline sprite and bold letters must
    // all fit into a single command, so none of them may force a change of state in between.
    const auto& list = draw();
    EXPECT_GT(list.vertices().size(), 24u);
    EXPECT_EQ(list.commands().size(), 1u);
}

TEST_F(UiDrawTest, FillsCoverTheRightPart) {
    auto& root = canvas();
    auto& img = *image(root, Vec2(0.0f), Vec2(200, 200)).get<UiImage>();
    img.setKind(UiImageKind::Filled);
    struct Case {
        const char* what;
        UiFillMethod method;
        UiFillOrigin origin;
        bool clockwise;
        float amount;
        Vec4 box;  // expected x0, y0, x1, y1 of the drawn vertices
    };
    // The image covers 440 to 640 by 860 to 1060. A quarter from the right keeps 50 of its 200
    // pixels, 590 to 640. A clockwise half from the bottom passes the left side up to the top,
    // which leaves x 440 to 540.
    const Case cases[] = {
        {"left half", UiFillMethod::Horizontal, UiFillOrigin::Left, true, 0.5f, {440, 860, 540, 1060}},
        {"right quarter", UiFillMethod::Horizontal, UiFillOrigin::Right, true, 0.25f, {590, 860, 640, 1060}},
        {"bottom 30%", UiFillMethod::Vertical, UiFillOrigin::Bottom, true, 0.3f, {440, 860, 640, 920}},
        {"clockwise quarter from the top",
         UiFillMethod::Radial360,
         UiFillOrigin::Top,
         true,
         0.25f,
         {540, 960, 640, 1060}},
        {"anticlockwise quarter from the top",
         UiFillMethod::Radial360,
         UiFillOrigin::Top,
         false,
         0.25f,
         {440, 960, 540, 1060}},
        {"clockwise half from the bottom",
         UiFillMethod::Radial360,
         UiFillOrigin::Bottom,
         true,
         0.5f,
         {440, 860, 540, 1060}},
        {"full", UiFillMethod::Radial360, UiFillOrigin::Bottom, true, 1.0f, {440, 860, 640, 1060}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All four settings are written for each row, as the image is reused and would otherwise
        // keep those of the row before.
        img.setFillMethod(c.method);
        img.setFillOrigin(c.origin);
        img.setFillClockwise(c.clockwise);
        img.setFillAmount(c.amount);
        // Starts inside out so that the first vertex sets all four sides. If nothing were drawn,
        // the huge values would remain and fail the check.
        Vec4 b(1e9f, 1e9f, -1e9f, -1e9f);
        for (const auto& v : draw().vertices()) {
            const Vec2 p = pixel(v);
            b = Vec4(std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y));
        }
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k], c.box[k], 1e-2f) << k;
    }
    // An amount of zero leaves no vertices at all, rather than quads without area.
    img.setFillAmount(0.0f);
    EXPECT_TRUE(draw().vertices().empty());
}

TEST_F(UiDrawTest, SlicedCornersKeepTheirSize) {
    auto& root = canvas();
    auto& img = *image(root, Vec2(0.0f), Vec2(300, 100)).get<UiImage>();
    img.setSprite("RoundedRect");
    img.setKind(UiImageKind::Sliced);
    const auto& v = draw().vertices();
    // Slicing cuts the picture into 3 x 3 pieces of four vertices each.
    ASSERT_EQ(v.size(), 9u * 4u);
    const float border = img.sprite().border().x;
    // Vertices 0 and 2 are opposite corners of the first piece. It must measure the sprite's
    // border both ways, although the image is stretched to 300 x 100.
    EXPECT_NEAR(pixel(v[2]).x - pixel(v[0]).x, border, 1e-3f);
    EXPECT_NEAR(pixel(v[2]).y - pixel(v[0]).y, border, 1e-3f);
}

}  // namespace
