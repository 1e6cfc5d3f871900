/*
 * Keeps a picture as tightly packed bytes and turns it into PNG or JPEG files. Pixel access,
 * filling and cutting out blocks all count rows from the bottom, and only the encoders flip them,
 * in a copy, since the file formats start at the top. Saving runs from the extension to an encoder
 * and then to one shared file writer, which treats an empty byte list as a failure.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

// The encoder may deliver a file in several pieces, so each is appended to the vector passed as
// context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* bytes = static_cast<uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::string lowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII letters;
    // hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

}  // namespace

Image::Image(int width, int height, int channels)
    : width_(std::max(0, width)), height_(std::max(0, height)), channels_(channels == 4 ? 4 : 3) {
    // rowBytes() uses the corrected width and channel count, so the buffer always fits the stored
    // sizes.
    pixels_.assign(rowBytes() * static_cast<size_t>(height_), 0);
}

uint8_t Image::toByte(float channel) {
    float c = std::clamp(channel, 0.0f, 1.0f);
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128. Clamping first keeps values above 1
    // from wrapping round.
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0, 0, 0, 0};
    const uint8_t* p = row(y) + static_cast<size_t>(x) * static_cast<size_t>(channels_);
    return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels_ == 4 ? p[3] / 255.0f : 1.0f};
}

void Image::setPixel(int x, int y, const Color& c) {
    // Writes outside the picture are dropped, so shapes may overlap its edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = row(y) + static_cast<size_t>(x) * static_cast<size_t>(channels_);
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    if (channels_ == 4) p[3] = toByte(c.a);
}

void Image::fill(const Color& c) {
    const uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    // Works because rows have no padding, so the channel pattern runs unbroken through the buffer.
    // In RGB, byte 4 is 4 % 3 = 1, the green of the second pixel.
    for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = px[i % static_cast<size_t>(channels_)];
}

Image Image::block(int x, int y, int w, int h) const {
    // Both corners are clamped, not the size, so a part cut off on the left also shortens the
    // result. In a picture 10 wide, x = -2 with w = 5 gives columns 0 to 3, and x = 8 gives 8 to
    // 10. A rectangle fully outside gives an empty picture.
    int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    int x1 = std::clamp(x + std::max(0, w), 0, width_), y1 = std::clamp(y + std::max(0, h), 0, height_);
    Image out(x1 - x0, y1 - y0, channels_);
    for (int r = 0; r < out.height_; ++r)
        std::copy_n(row(y0 + r) + static_cast<size_t>(x0) * static_cast<size_t>(channels_), out.rowBytes(),
                    out.row(r));
    return out;
}

std::vector<uint8_t> Image::flippedRows() const {
    std::vector<uint8_t> out(pixels_.size());
    // For three rows the copies come from 2, 1 and 0.
    for (int r = 0; r < height_; ++r)
        std::copy_n(row(height_ - 1 - r), rowBytes(), out.data() + static_cast<size_t>(r) * rowBytes());
    return out;
}

std::vector<uint8_t> Image::encodePng() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    std::vector<uint8_t> rows = flippedRows();
    stbi_write_png_to_func(appendBytes, &out, width_, height_, channels_, rows.data(), static_cast<int>(rowBytes()));
    return out;
}

std::vector<uint8_t> Image::encodeJpeg(int quality) const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    std::vector<uint8_t> rows = flippedRows();
    // JPEG has no alpha, so the fourth channel of an RGBA picture is ignored.
    stbi_write_jpg_to_func(appendBytes, &out, width_, height_, channels_, rows.data(), std::clamp(quality, 1, 100));
    return out;
}

bool Image::writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    // Tested before the file is opened, because opening truncates: a failed encode leaves an
    // existing file as it was.
    if (bytes.empty()) {
        Log::error("[Image] Nothing to write to " + path.string() + ": the picture is empty.");
        return false;
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open is caught here too, as the stream keeps its error state through the write.
    if (!f) {
        Log::error("[Image] Cannot write " + path.string() + ".");
        return false;
    }
    return true;
}

bool Image::savePng(const std::filesystem::path& path) const { return writeFile(path, encodePng()); }

bool Image::saveJpeg(const std::filesystem::path& path, int quality) const {
    return writeFile(path, encodeJpeg(quality));
}

bool Image::save(const std::filesystem::path& path) const {
    std::string ext = lowerExtension(path);
    // The extension was lowered, so "shot.JPG" is also saved as JPEG.
    if (ext == ".jpg" || ext == ".jpeg") return saveJpeg(path, 100);
    if (ext != ".png") Log::warning("[Image] Unknown picture extension '" + ext + "'; writing PNG to " + path.string() + ".");
    return savePng(path);
}

}  // namespace engine
