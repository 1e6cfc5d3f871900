// A picture in memory as 8-bit channels (3 = RGB, 4 = RGBA), rows from the bottom up (origin lower-left),
// as the screen capture gives them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct PixelImage {
    int width = 0;
    int height = 0;
    int channels = 3;
    std::vector<std::uint8_t> bytes;

    static PixelImage blank(int width, int height, int channels) {
        PixelImage p;
        p.width = width;
        p.height = height;
        p.channels = channels;
        p.bytes.assign(p.expectedSize(), 0);
        return p;
    }
    // At most 16384 a side, and exactly one byte per channel per pixel.
    bool valid(int wantChannels) const {
        return width > 0 && height > 0 && channels == wantChannels && width <= 16384 && height <= 16384 &&
               bytes.size() == expectedSize();
    }
    std::size_t expectedSize() const {
        if (width <= 0 || height <= 0 || channels <= 0) return 0;
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
               static_cast<std::size_t>(channels);
    }
    // Row 0 is the bottom row; x and y must lie on the picture.
    std::uint8_t* pixel(int x, int y) { return bytes.data() + offset(x, y); }
    const std::uint8_t* pixel(int x, int y) const { return bytes.data() + offset(x, y); }

  private:
    std::size_t offset(int x, int y) const {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        return (row + static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels);
    }
};

}  // namespace engine
