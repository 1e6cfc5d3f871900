// Named colours and floats that override a material's values for one visual slot, without copying
// the material. Unset names read (0, 0, 0, 0) and 0.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class PropertyBlock {
public:
    bool hasColor(std::string_view name) const { return findColor(name) != nullptr; }
    Color color(std::string_view name) const;
    void setColor(std::string_view name, const Color& c);
    bool hasFloat(std::string_view name) const { return findFloat(name) != nullptr; }
    float getFloat(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    void clear();
    bool empty() const { return colors_.empty() && floats_.empty(); }

    const Color* findColor(std::string_view name) const;
    const float* findFloat(std::string_view name) const;

    bool operator==(const PropertyBlock&) const = default;

private:
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
};

// The property names the renderer reads.
namespace prop {
inline constexpr std::string_view kColor = "_Color";
inline constexpr std::string_view kTint = "_Tint";
inline constexpr std::string_view kDesaturation = "_Desaturation";
}  // namespace prop

}  // namespace engine
