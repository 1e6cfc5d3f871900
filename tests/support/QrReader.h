// Reads the QR codes in a picture with zbar: the texts of every code it finds, in its order.
#pragma once
#include <zbar.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test {

// grey: one byte per pixel, rows from the top.
inline std::vector<std::string> ReadQrCodes(const std::vector<uint8_t>& grey, int width, int height) {
    using namespace zbar;
    std::vector<std::string> found;
    if (width <= 0 || height <= 0 || grey.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return found;
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    zbar_image_set_data(image, grey.data(), static_cast<unsigned long>(width) * static_cast<unsigned long>(height),
                        nullptr);
    if (zbar_scan_image(scanner, image) > 0)
        for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s; s = zbar_symbol_next(s))
            found.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return found;
}

// From interleaved 8-bit channels (RGB or RGBA), rows from the top.
inline std::vector<uint8_t> Grey(const uint8_t* pixels, int width, int height, int channels) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < out.size(); ++i) {
        const uint8_t* p = pixels + i * static_cast<size_t>(channels);
        out[i] = static_cast<uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000);
    }
    return out;
}

}  // namespace test
