/*
 * Turns a sprite, or the atlas's white region without one, into quads or a triangle fan.
 * populate() settles colour, sprite, texture and target rectangle, then hands over to the sliced,
 * filled or simple path; filled() passes radial wipes on to radial(). Each path works from the
 * same lo/hi corners in local units, with the pivot at the origin.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Sprites.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSelectable.h"

namespace engine::ui {
namespace {

// Maps a point in the rect linearly to the sprite's texture coordinates, so partial shapes crop
// the picture instead of squeezing it. An axis of zero size yields uvLo rather than a division by
// zero.
Vec2 uvAt(const AtlasRegion& r, Vec2 lo, Vec2 hi, Vec2 p) {
    const Vec2 size = hi - lo;
    const Vec2 f(size.x != 0.0f ? (p.x - lo.x) / size.x : 0.0f,
                 size.y != 0.0f ? (p.y - lo.y) / size.y : 0.0f);
    return r.uvLo + f * (r.uvHi - r.uvLo);
}

float originAngle(UiFillOrigin o) {
    switch (o) {
        case UiFillOrigin::Bottom:
            return -0.5f * math::kPi;
        case UiFillOrigin::Right:
            return 0.0f;
        case UiFillOrigin::Top:
            return 0.5f * math::kPi;
        case UiFillOrigin::Left:
            return math::kPi;
    }
    return 0.0f;
}

// Follows a ray from the centre to whichever edge it meets first. With half (50, 20) at 45 degrees
// the distances are about 70.7 and 28.3, so the point lies at (20, 20) from the centre. Near-zero
// components are skipped because that pair of edges is never reached.
Vec2 onPerimeter(Vec2 c, Vec2 half, float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e30f;
    if (std::abs(d.x) > 1e-7f) t = std::min(t, half.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-7f) t = std::min(t, half.y / std::abs(d.y));
    return c + d * t;
}

}  // namespace

void UiImage::setSprite(const std::string& name) {
    sprite_ = Sprites::get(name);
}

void UiImage::setFillAmount(float a) {
    fillAmount_ = math::clamp01(a);
}

void UiImage::setNativeSize() {
    if (sprite_) rect().setSize(sprite_.pixelSize());
}

Sprite UiImage::shownSprite() const {
    // A sprite supplied by the selectable's current feedback replaces the own one; sprite_ itself
    // stays unchanged.
    if (const UiSelectable* s = feedbackSource())
        if (Sprite swap = s->feedbackSprite()) return swap;
    return sprite_;
}

void UiImage::populate(UiDrawContext& ctx) {
    const UiBounds b = rect().localBounds();
    const Color c = drawColor(ctx.alpha);
    if (c.a <= 0.0f) return;
    const Sprite shown = shownSprite();
    const AtlasRegion& region = shown ? shown.frame()->region : UiAtlas::shared().white();
    ctx.list.setTexture(UiTexture{UiTexture::Kind::Atlas, static_cast<uint32_t>(region.page), false});
    Vec2 lo = b.min, hi = b.max;
    // Sliced images ignore the aspect setting, even when their sprite has no border and is drawn
    // by simple().
    if (preserveAspect_ && shown && kind_ != UiImageKind::Sliced) {
        const Vec2 px = shown.pixelSize(), size = hi - lo;
        // The smaller ratio fits both axes: a 200x100 sprite in a 100x100 rect gets k = 0.5 and is
        // drawn 100x50, centred.
        const float k = std::min(size.x / px.x, size.y / px.y);
        const Vec2 fit = px * k, mid = (lo + hi) * 0.5f;
        lo = mid - fit * 0.5f;
        hi = mid + fit * 0.5f;
    }
    if (kind_ == UiImageKind::Sliced && shown && shown.hasBorder())
        sliced(ctx, *shown.frame(), lo, hi, c);
    else if (kind_ == UiImageKind::Filled)
        filled(ctx, region, lo, hi, c);
    else
        simple(ctx, region, lo, hi, c);
}

void UiImage::simple(UiDrawContext& ctx, const AtlasRegion& r, Vec2 lo, Vec2 hi, const Color& c) {
    ctx.list.quad(lo, hi, r.uvLo, r.uvHi, c);
}

void UiImage::sliced(UiDrawContext& ctx, const SpriteFrame& f, Vec2 lo, Vec2 hi, const Color& c) {
    const Vec2 size = hi - lo;
    Vec4 border = f.border * borderScale_;
    // Borders wider than the rect shrink together, so the corners still meet.
    if (border.x + border.z > size.x && border.x + border.z > 0.0f) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves the
        // middle column empty.
        const float k = size.x / (border.x + border.z);
        border.x *= k;
        border.z *= k;
    }
    if (border.y + border.w > size.y && border.y + border.w > 0.0f) {
        const float k = size.y / (border.y + border.w);
        border.y *= k;
        border.w *= k;
    }
    const AtlasRegion& r = f.region;
    // Texture coordinates per sprite pixel. The uv cuts below use the unscaled f.border, so
    // borderScale_ and shrinking change the drawn size of a border but not the part of the sprite
    // it shows.
    const Vec2 du = (r.uvHi - r.uvLo) / f.pixelSize;
    const float xs[4] = {lo.x, lo.x + border.x, hi.x - border.z, hi.x};
    const float ys[4] = {lo.y, lo.y + border.y, hi.y - border.w, hi.y};
    const float us[4] = {r.uvLo.x, r.uvLo.x + f.border.x * du.x, r.uvHi.x - f.border.z * du.x, r.uvHi.x};
    const float vs[4] = {r.uvLo.y, r.uvLo.y + f.border.y * du.y, r.uvHi.y - f.border.w * du.y, r.uvHi.y};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Skips columns and rows that have no extent, such as the middle when the borders meet
            // or a side without a border.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f) continue;
            ctx.list.quad(Vec2(xs[x], ys[y]), Vec2(xs[x + 1], ys[y + 1]), Vec2(us[x], vs[y]),
                          Vec2(us[x + 1], vs[y + 1]), c);
        }
}

void UiImage::filled(UiDrawContext& ctx, const AtlasRegion& r, Vec2 lo, Vec2 hi, const Color& c) {
    const float a = fillAmount_;
    if (a <= 0.0f) return;
    // A full amount is a plain quad for every method, so radial() only sees sweeps of less than a
    // whole turn.
    if (a >= 1.0f) return simple(ctx, r, lo, hi, c);
    if (fillMethod_ == UiFillMethod::Radial360) return radial(ctx, r, lo, hi, c);
    Vec2 flo = lo, fhi = hi;
    if (fillMethod_ == UiFillMethod::Horizontal) {
        // Any origin other than Right fills from the left; likewise a vertical fill starts at the
        // bottom unless the origin is Top. An amount of 0.25 over x 0 to 200 draws 0 to 50 with
        // the first quarter of the picture.
        if (fillOrigin_ == UiFillOrigin::Right)
            flo.x = hi.x - (hi.x - lo.x) * a;
        else
            fhi.x = lo.x + (hi.x - lo.x) * a;
    } else {
        if (fillOrigin_ == UiFillOrigin::Top)
            flo.y = hi.y - (hi.y - lo.y) * a;
        else
            fhi.y = lo.y + (hi.y - lo.y) * a;
    }
    ctx.list.quad(flo, fhi, uvAt(r, lo, hi, flo), uvAt(r, lo, hi, fhi), c);
}

void UiImage::radial(UiDrawContext& ctx, const AtlasRegion& r, Vec2 lo, Vec2 hi, const Color& c) {
    const Vec2 center = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    const float start = originAngle(fillOrigin_);
    const float sweep = fillAmount_ * 2.0f * math::kPi;
    // Angles grow counter-clockwise with y up, so a clockwise wipe runs negative.
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    // Corners swept past become fan points, so the wedge follows the rect's edges exactly.
    std::vector<std::pair<float, Vec2>> rim{{0.0f, onPerimeter(center, half, start)}};
    const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    for (const Vec2& k : corners) {
        const float angle = std::atan2(k.y - center.y, k.x - center.x);
        // Distance already swept when the edge reaches this corner. On a square, from Bottom (-90
        // degrees) clockwise, the lower-left corner at -135 gives 45, so a quarter fill includes
        // it. The strict comparisons leave out corners that coincide with the start or end point.
        const float progress = math::wrap((angle - start) * dir, 2.0f * math::kPi);
        if (progress > 0.0f && progress < sweep) rim.emplace_back(progress, k);
    }
    rim.emplace_back(sweep, onPerimeter(center, half, start + dir * sweep));
    // Corners were added in a fixed order, not in sweep order; the fan needs neighbouring points
    // next to each other.
    std::sort(rim.begin(), rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    const uint32_t hub = ctx.list.vertex(center, uvAt(r, lo, hi, center), c);
    uint32_t prev = ctx.list.vertex(rim[0].second, uvAt(r, lo, hi, rim[0].second), c);
    for (size_t i = 1; i < rim.size(); ++i) {
        const uint32_t next = ctx.list.vertex(rim[i].second, uvAt(r, lo, hi, rim[i].second), c);
        ctx.list.triangle(hub, prev, next);
        prev = next;
    }
}

}  // namespace engine::ui
