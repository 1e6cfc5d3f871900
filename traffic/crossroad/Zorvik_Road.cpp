/*
 * Copies the editor-set NESW into direction on the first frame, after a range check; until then
 * direction holds its default, North, whatever NESW says.
 */
#include "traffic/crossroad/Zorvik_Road.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

void Zorvik_Road::onFirstFrame() {
    if (NESW < 0 || NESW >= BriskoTools::kCardinalDirectionCount) {
        engine::Log::error("[Zorvik_Road] \"" + object().name() + "\" has NESW " + std::to_string(NESW) +
                           ", not 0-3; it counts as the North road.");
        direction = BriskoTools::CardinalDirection::CD_North;
        return;
    }
    direction = static_cast<BriskoTools::CardinalDirection>(NESW);
}
