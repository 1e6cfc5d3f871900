// Part of the vehicle toolkit that this game's cars carry without effect.
#pragma once
#include "engine/scene/Component.h"

namespace BriskoTools {

class BriskoCar_AntiRollBar : public engine::Component {};

}  // namespace BriskoTools
