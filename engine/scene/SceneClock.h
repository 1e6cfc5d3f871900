// A count that moves whenever the scene's structure may have changed: objects created, re-parented,
// activated, relayered or destroyed, components added, enabled or destroyed. Systems that keep answers
// derived from the hierarchy (the interface's tap targets) keep them while it stands still.
#pragma once
#include <cstdint>

namespace engine {

uint64_t structureClock();
void noteStructureChange();

}  // namespace engine
