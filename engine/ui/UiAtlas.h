// The interface's shared picture store: RGBA8 pages (premultiplied alpha) that sprites and glyphs are
// packed into on demand, so most of the interface draws from one texture. Lives for the process.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

struct AtlasRegion {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // pixels, origin top-left of the page
    // Texture coordinates of the region's lower-left and upper-right corners.
    Vec2 uvLo{0.0f};
    Vec2 uvHi{0.0f};
};

class UiAtlas {
  public:
    static constexpr int kPageSize = 1024;

    // Premultiplied RGBA rows from the top, of the size the region was reserved at.
    using Painter = std::function<std::vector<uint8_t>()>;

    struct Page {
        std::vector<uint8_t> rgba;  // kPageSize x kPageSize x 4, row 0 at the top
        uint64_t version = 1;       // bumped on every write, so the renderer knows to upload
        int shelfY = 0, shelfH = 0, cursorX = 0;
        std::vector<std::pair<AtlasRegion, Painter>> waiting;  // reserved, painted when the page is read
    };

    static UiAtlas& shared();

    // Copies a premultiplied RGBA image (rows top to bottom) in with a one-pixel clear border.
    std::optional<AtlasRegion> add(int w, int h, const uint8_t* rgba);
    // Reserves the region now and paints it only when its page is first read: a picture nobody draws
    // (a headless run) costs no painting.
    std::optional<AtlasRegion> addLater(int w, int h, Painter paint);
    // A region of opaque white, for untextured quads.
    const AtlasRegion& white();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // The page's pixels, with every region still waiting on it painted first.
    const Page& page(int i);

  private:
    UiAtlas() = default;
    std::optional<AtlasRegion> place(Page& page, int pageIndex, int w, int h);
    std::optional<AtlasRegion> reserve(int w, int h);
    static void blit(Page& page, const AtlasRegion& r, const uint8_t* rgba);

    std::vector<Page> pages_;
    std::optional<AtlasRegion> white_;
};

}  // namespace engine::ui
