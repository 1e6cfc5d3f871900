/*
 * Pictures reach a page by two routes that share one reservation step: pixels are copied at once,
 * or a painter is queued and run when its page is read. Reservation tries the existing pages in
 * order and opens a new page when none has room. Space is never given back. Pages live in a
 * vector, so a later reservation can move them and leave an earlier page reference dangling.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::ui {

UiAtlas& UiAtlas::shared() {
    static UiAtlas atlas;
    return atlas;
}

// A 30x20 picture on a fresh page takes a 32x22 cell: the region starts at (1, 1), the cursor
// moves to 32 and the shelf becomes 22 high.
std::optional<AtlasRegion> UiAtlas::place(Page& page, int pageIndex, int w, int h) {
    // Shelf packing: rows of the tallest item so far; good enough for glyphs and icons of similar sizes.
    const int pw = w + 2, ph = h + 2;
    if (page.cursorX + pw > kPageSize) {
        page.shelfY += page.shelfH;
        page.shelfH = 0;
        page.cursorX = 0;
    }
    if (page.shelfY + ph > kPageSize) return std::nullopt;
    AtlasRegion r;
    r.page = pageIndex;
    r.x = page.cursorX + 1;
    r.y = page.shelfY + 1;
    r.w = w;
    r.h = h;
    page.cursorX += pw;
    page.shelfH = std::max(page.shelfH, ph);
    const float inv = 1.0f / kPageSize;
    // Row 0 is uploaded first, so it sits at v = 0: the image's top row has the smallest v.
    r.uvLo = Vec2(static_cast<float>(r.x) * inv, static_cast<float>(r.y + h) * inv);
    r.uvHi = Vec2(static_cast<float>(r.x + w) * inv, static_cast<float>(r.y) * inv);
    return r;
}

std::optional<AtlasRegion> UiAtlas::reserve(int w, int h) {
    if (w <= 0 || h <= 0 || w + 2 > kPageSize || h + 2 > kPageSize) {
        Log::warning("[ UI ] A picture of " + std::to_string(w) + "x" + std::to_string(h) +
                     " does not fit the interface atlas.");
        return std::nullopt;
    }
    std::optional<AtlasRegion> r;
    for (size_t i = 0; i < pages_.size() && !r; ++i) r = place(pages_[i], static_cast<int>(i), w, h);
    if (!r) {
        pages_.emplace_back();
        pages_.back().rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
        r = place(pages_.back(), static_cast<int>(pages_.size() - 1), w, h);
    }
    // The version rises at reservation, even for a queued picture whose pixels arrive only when
    // the page is read.
    if (r) ++pages_[static_cast<size_t>(r->page)].version;
    return r;
}

// The source must hold w x h x 4 tightly packed bytes; nothing here checks that.
void UiAtlas::blit(Page& page, const AtlasRegion& r, const uint8_t* rgba) {
    for (int row = 0; row < r.h; ++row)
        std::memcpy(&page.rgba[(static_cast<size_t>(r.y + row) * kPageSize + static_cast<size_t>(r.x)) * 4],
                    rgba + static_cast<size_t>(row) * static_cast<size_t>(r.w) * 4, static_cast<size_t>(r.w) * 4);
}

std::optional<AtlasRegion> UiAtlas::add(int w, int h, const uint8_t* rgba) {
    std::optional<AtlasRegion> r = reserve(w, h);
    if (r) blit(pages_[static_cast<size_t>(r->page)], *r, rgba);
    return r;
}

std::optional<AtlasRegion> UiAtlas::addLater(int w, int h, Painter paint) {
    std::optional<AtlasRegion> r = reserve(w, h);
    if (r) pages_[static_cast<size_t>(r->page)].waiting.emplace_back(*r, std::move(paint));
    return r;
}

const UiAtlas::Page& UiAtlas::page(int i) {
    const size_t index = static_cast<size_t>(i);
    // The queue is moved out and the page looked up by index again each time, because a painter
    // that adds to the atlas could grow the queue or relocate the pages.
    auto waiting = std::move(pages_.at(index).waiting);
    pages_[index].waiting.clear();
    for (auto& [region, paint] : waiting) {
        const std::vector<uint8_t> px = paint();
        if (px.size() == static_cast<size_t>(region.w) * static_cast<size_t>(region.h) * 4)
            blit(pages_[index], region, px.data());
        else
            Log::warning("[ UI ] A picture painted at the wrong size is left clear.");
    }
    return pages_[index];
}

const AtlasRegion& UiAtlas::white() {
    if (!white_) {
        std::vector<uint8_t> px(4 * 4 * 4, 255);
        white_ = add(4, 4, px.data());
        // Sample the middle, so filtering never reaches the clear border.
        const float inv = 1.0f / kPageSize;
        // At x = 1 the samples run from 2.5 to 3.5, well inside the white pixels 1 to 5.
        white_->uvLo =
            Vec2((static_cast<float>(white_->x) + 1.5f) * inv, (static_cast<float>(white_->y) + 2.5f) * inv);
        white_->uvHi =
            Vec2((static_cast<float>(white_->x) + 2.5f) * inv, (static_cast<float>(white_->y) + 1.5f) * inv);
    }
    return *white_;
}

}  // namespace engine::ui
