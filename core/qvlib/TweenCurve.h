// An easing shape for tweens, drawn by designers: progress 0 (the original value) to 1 (the target)
// over t from 0 to 1; values outside 0..1 overshoot. The asset file is the curve itself.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/anim/Curve.h"

namespace QvLib {

class TweenCurve {
  public:
    static constexpr const char* typeTag = engine::Curve::typeTag;
    static TweenCurve fromJson(const nlohmann::json& json) {
        return TweenCurve{engine::Curve::fromJson(json)};
    }

    engine::Curve curve;
};

}  // namespace QvLib
