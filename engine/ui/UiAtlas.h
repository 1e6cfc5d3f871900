// The interface's shared picture store: RGBA8 pages (premultiplied alpha) that sprites and glyphs are
// packed into on demand, so most of the interface draws from one texture. Lives for the process.
#pragma once
#include <cstdint>
#include <optional>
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

    struct Page {
        std::vector<uint8_t> rgba;  // kPageSize x kPageSize x 4, row 0 at the top
        uint64_t version = 1;       // bumped on every write, so the renderer knows to upload
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };

    static UiAtlas& shared();

    // Copies a premultiplied RGBA image (rows top to bottom) in with a one-pixel clear border.
    std::optional<AtlasRegion> add(int w, int h, const uint8_t* rgba);
    // A region of opaque white, for untextured quads.
    const AtlasRegion& white();

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int i) const { return pages_.at(static_cast<size_t>(i)); }

  private:
    UiAtlas() = default;
    std::optional<AtlasRegion> place(Page& page, int pageIndex, int w, int h);

    std::vector<Page> pages_;
    std::optional<AtlasRegion> white_;
};

}  // namespace engine::ui
