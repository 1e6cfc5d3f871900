// A QR code of a text (libqrencode, error correction M, any version it needs), and its picture.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class QrCode {
  public:
    // Empty (size 0) when the text cannot be encoded (empty, too long, or a library failure).
    static QrCode encode(std::string_view text);

    int size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Module x, y counted from the top-left; outside the code reads light.
    bool dark(int x, int y) const;

    // Straight-alpha RGBA rows from the top: each module modulePixels wide, with a light border of
    // quietModules modules (a reader wants 4). Empty for an empty code.
    std::vector<uint8_t> rgba(int modulePixels, int quietModules, const Color& darkColour, const Color& lightColour,
                              int* sidePixels) const;

  private:
    int size_ = 0;
    std::vector<uint8_t> modules_;
};

}  // namespace engine
