/*
 * Arranges the object's removal on its first frame, so a lifetime changed before then still
 * counts.
 */
#include "traffic/emergencies/Footprint.h"

#include "engine/scene/Scene.h"

void Footprint::onFirstFrame() {
    engine::destroyAfter(object(), lifetime);
}
