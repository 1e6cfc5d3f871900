// Marks a 2-D field as a range between two limits, for tools that edit tuning values.
#pragma once

namespace QvLib {

struct MinMaxAttribute {
    float MinLimit = 0.0f;
    float MaxLimit = 1.0f;
    bool ShowEditRange = false;
    bool ShowDebugValues = false;

    constexpr MinMaxAttribute(float min, float max = 1.0f) : MinLimit(min), MaxLimit(max) {}
};

}  // namespace QvLib
