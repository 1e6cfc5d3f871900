// A picture in memory, 8 bits per channel (RGB or RGBA), row 0 at the bottom as on screen;
// saved as PNG or quality-100 JPEG.
#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Image {
public:
    Image() = default;
    // Zero-filled; sizes below 0 count as 0 and channels other than 3 or 4 as 3.
    Image(int width, int height, int channels = 3);

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    uint8_t* row(int y) { return pixels_.data() + static_cast<size_t>(y) * rowBytes(); }
    const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * rowBytes(); }
    size_t rowBytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(channels_); }

    // Outside the picture reads transparent black; alpha is 1 for RGB.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
    void fill(const Color& c);
    // The part inside the picture of the given rectangle.
    Image block(int x, int y, int w, int h) const;

    // Encoded files, top row first as the formats want; empty on failure.
    std::vector<uint8_t> encodePng() const;
    std::vector<uint8_t> encodeJpeg(int quality = 100) const;
    bool savePng(const std::filesystem::path& path) const;
    bool saveJpeg(const std::filesystem::path& path, int quality = 100) const;
    // JPEG for .jpg/.jpeg, PNG otherwise (a warning for any other extension than .png).
    bool save(const std::filesystem::path& path) const;

    static uint8_t toByte(float channel);

private:
    std::vector<uint8_t> flippedRows() const;
    static bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

    int width_ = 0;
    int height_ = 0;
    int channels_ = 3;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
