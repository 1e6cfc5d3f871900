// The library's input wrapper: named axes as the engine reads them.
#pragma once
#include <string_view>

#include "engine/input/Input.h"

namespace QvLib {

class QvInput {
  public:
    static float GetAxis(std::string_view axisName) { return engine::Input::axis(axisName); }
};

}  // namespace QvLib
