/*
 * encode() copies the library's module grid into one byte per module, and rgba() scales that grid
 * up into pixels, asking dark() about each one.
 */
#include "engine/render/QrCode.h"

#include <qrencode.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {

QrCode QrCode::encode(std::string_view text) {
    QrCode out;
    if (text.empty()) return out;
    // The view need not end in a NUL, which the C library needs.
    const std::string s(text);
    // Version 0 lets the library pick the smallest version that fits.
    QRcode* code = QRcode_encodeString8bit(s.c_str(), 0, QR_ECLEVEL_M);
    if (code == nullptr) {
        Log::warning("[QrCode] Cannot encode " + std::to_string(s.size()) + " bytes as a QR code.");
        return out;
    }
    out.size_ = code->width;
    out.modules_.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
    // Only the lowest bit says dark or light; the others describe the module's role.
    for (std::size_t i = 0; i < out.modules_.size(); ++i) out.modules_[i] = code->data[i] & 1u;
    QRcode_free(code);
    return out;
}

bool QrCode::dark(int x, int y) const {
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return false;
    return modules_[static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)] != 0;
}

std::vector<uint8_t> QrCode::rgba(int modulePixels, int quietModules, const Color& darkColour,
                                  const Color& lightColour, int* sidePixels) const {
    modulePixels = std::max(1, modulePixels);
    quietModules = std::max(0, quietModules);
    // 21 modules with a border of 4 at 8 pixels each give (21 + 8) * 8 = 232 pixels a side.
    const int side = empty() ? 0 : (size_ + 2 * quietModules) * modulePixels;
    if (sidePixels) *sidePixels = side;
    std::vector<uint8_t> out(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
    const uint8_t d[4] = {Image::toByte(darkColour.r), Image::toByte(darkColour.g), Image::toByte(darkColour.b),
                          Image::toByte(darkColour.a)};
    const uint8_t l[4] = {Image::toByte(lightColour.r), Image::toByte(lightColour.g), Image::toByte(lightColour.b),
                          Image::toByte(lightColour.a)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Border pixels fall outside the grid, where dark() answers false: with those numbers,
            // pixel 0 maps to module -4. That is how the quiet zone gets the light colour.
            const bool on = dark(x / modulePixels - quietModules, y / modulePixels - quietModules);
            std::copy_n(on ? d : l, 4, out.begin() + (static_cast<std::ptrdiff_t>(y) * side + x) * 4);
        }
    return out;
}

}  // namespace engine
