// The vehicle toolkit's debug menu marker: no fields, no behaviour.
#pragma once
#include "engine/scene/Component.h"

namespace BriskoTools {

class BriskoCar_DebugMenu : public engine::Component {};

}  // namespace BriskoTools
