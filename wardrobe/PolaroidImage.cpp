/*
 * Builds the instant-photo frame once as a hidden child of the picture and then just switches it
 * on and off. Its pieces are anchored to the picture's edges, so the frame follows the picture's
 * size without further code. ShowPolaroid fills in the logo and caption; GetPixelBounds reads the
 * four corner nodes, which mark the frame's outer edge, and turns them into a capture rectangle.
 */
#include "wardrobe/PolaroidImage.h"

#include <algorithm>

#include "core/BuildOptions.h"
#include "engine/core/Log.h"
#include "engine/math/FloatText.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

using engine::Color;
using engine::Vec2;

namespace {

const Color kPaper{0.98f, 0.97f, 0.93f, 1.0f};
const Color kInk{0.2f, 0.21f, 0.27f, 1.0f};
const Color kLogo{1.0f, 0.78f, 0.12f, 1.0f};

// A piece stretched between two anchor points of the picture, with offsets in canvas units.
engine::SceneObject& Piece(engine::World& world, engine::SceneObject& parent, const char* name, Vec2 anchorLo,
                           Vec2 anchorHi, Vec2 offsetLo, Vec2 offsetHi) {
    engine::SceneObject& o = world.create(name, &parent);
    auto& r = o.add<engine::ui::UiRect>();
    r.setAnchors(anchorLo, anchorHi);
    r.setOffsets(offsetLo, offsetHi);
    return o;
}

engine::ui::UiText& Text(engine::SceneObject& o, int size, const Color& colour) {
    auto& t = o.add<engine::ui::UiText>();
    t.setSize(size);
    t.setColor(colour);
    t.setAlignment(engine::ui::UiAlign::MiddleCenter);
    // Text is drawn as written, with no markup read from it, and lets taps through to what lies
    // behind.
    t.setRich(false);
    t.setCatchesTaps(false);
    return t;
}

std::string Point(Vec2 p) { return engine::text::format("({0:0.00}, {1:0.00})", p.x, p.y); }

}  // namespace

PolaroidImage& PolaroidImage::Build(engine::World& world, engine::SceneObject& picture) {
    auto& polaroid = picture.add<PolaroidImage>();
    engine::SceneObject& f = Piece(world, picture, "PolaroidFrame", Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    const float b = kBorder, c = kCaptionBorder;
    struct Strip {
        const char* name;
        Vec2 lo, hi, offLo, offHi;
    };
    // Top and Caption run b past both sides and so fill the frame's corners; Left and Right need
    // only the picture's own height. The caption strip reaches 190 below the picture, the others
    // 36 outwards.
    const Strip strips[] = {
        {"Top", Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(-b, 0.0f), Vec2(b, b)},
        {"Left", Vec2(0.0f, 0.0f), Vec2(0.0f, 1.0f), Vec2(-b, 0.0f), Vec2(0.0f, 0.0f)},
        {"Right", Vec2(1.0f, 0.0f), Vec2(1.0f, 1.0f), Vec2(0.0f, 0.0f), Vec2(b, 0.0f)},
        {"Caption", Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(-b, -c), Vec2(b, 0.0f)},
    };
    for (const Strip& s : strips) {
        auto& img = Piece(world, f, s.name, s.lo, s.hi, s.offLo, s.offHi).add<engine::ui::UiImage>();
        img.setColor(kPaper);
        img.setCatchesTaps(false);
    }
    // The logo is the game's name as drawn type, as on the title; each edition has its own object.
    auto logo = [&](const char* name) -> engine::SceneObject& {
        // Inset by 20 at top and bottom, the line is 190 - 40 = 150 units tall and takes the left
        // half; the caption takes the right.
        engine::SceneObject& o = Piece(world, f, name, Vec2(0.0f), Vec2(0.5f, 0.0f), Vec2(0.0f, -c + 20.0f),
                                       Vec2(0.0f, -20.0f));
        Text(o, 92, kLogo).setText("ZORVIK");
        return o;
    };
    // Both logos lie on the same spot, so ShowPolaroid keeps exactly one active.
    polaroid.wwLogo = logo("WWLogo");
    polaroid.cnLogo = logo("CNLogo");
    engine::SceneObject& caption =
        Piece(world, f, "Info", Vec2(0.5f, 0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, -c + 20.0f), Vec2(0.0f, -20.0f));
    polaroid.info = Text(caption, 64, kInk);

    auto corner = [&](const char* name, Vec2 anchor, Vec2 offset) -> engine::Handle<engine::SceneObject> {
        engine::SceneObject& o = world.create(name, &f);
        // A corner is a point of no size; its position alone is read.
        o.add<engine::ui::UiRect>().place(anchor, offset, Vec2(0.0f));
        return o;
    };
    polaroid.cornerNW = corner("CornerNW", Vec2(0.0f, 1.0f), Vec2(-b, b));
    polaroid.cornerNE = corner("CornerNE", Vec2(1.0f, 1.0f), Vec2(b, b));
    polaroid.cornerSW = corner("CornerSW", Vec2(0.0f, 0.0f), Vec2(-b, -c));
    polaroid.cornerSE = corner("CornerSE", Vec2(1.0f, 0.0f), Vec2(b, -c));
    polaroid.frame = f;
    f.setActive(false);
    return polaroid;
}

void PolaroidImage::onFirstFrame() { HidePolaroid(); }

void PolaroidImage::ShowPolaroid(const std::string& thingToShow) {
    const BuildOptions* o = BuildOptions::Active();
    // Without active build options cn is false and wwLogo shows.
    const bool cn = o && o->CN_VERSION();
    if (engine::SceneObject* l = wwLogo.get()) l->setActive(!cn);
    if (engine::SceneObject* l = cnLogo.get()) l->setActive(cn);
    if (engine::ui::UiText* t = info.get()) t->setText(thingToShow);
    if (engine::SceneObject* f = frame.get()) f->setActive(true);
}

void PolaroidImage::HidePolaroid() {
    if (engine::SceneObject* f = frame.get()) f->setActive(false);
}

bool PolaroidImage::Shown() const {
    const engine::SceneObject* f = frame.get();
    return f && f->activeOwn();
}

void PolaroidImage::GetPixelBounds(Vec2& topLeft, Vec2& botRight) const {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // The bounds start inside out, so the first corner found sets both.
    Vec2 lo(w, h), hi(0.0f);
    bool any = false;
    for (const auto& c : {cornerNW, cornerNE, cornerSW, cornerSE}) {
        engine::SceneObject* o = c.get();
        if (!o) continue;
        // Lays the corner out now, as its position could otherwise still be that of an earlier
        // layout.
        if (auto* r = o->get<engine::ui::UiRect>()) r->applyLayout();
        // A screen-space canvas places its elements in screen pixels.
        const engine::Vec3 p = o->transform().position();
        const Vec2 s(std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
        any = true;
    }
    // With no corner left the inside-out start would be returned; an empty rectangle at the origin
    // replaces it.
    if (!any) lo = hi = Vec2(0.0f);
    // topLeft takes the smallest x and y; as pixels count up from the lower left, that is the
    // lower corner.
    topLeft = lo;
    botRight = hi;
    engine::Log::info("Framed Coord: " + Point(lo) + " | " + Point(hi));
}
