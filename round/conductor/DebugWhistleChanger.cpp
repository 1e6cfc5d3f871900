/*
 * Finds the conductor when first needed, gives him the default sound group on the first frame and
 * swaps that group when the dropdown changes.
 */
#include "round/conductor/DebugWhistleChanger.h"

#include "engine/scene/Scene.h"
#include "round/Conductor_Static.h"

Conductor_Static* DebugWhistleChanger::Target() {
    if (!conductor) conductor = engine::Scene::findFirst<Conductor_Static>();
    return conductor.get();
}

void DebugWhistleChanger::onFirstFrame() {
    if (Conductor_Static* c = Target(); c && defaultSFX) c->whistleSfx = defaultSFX;
}

void DebugWhistleChanger::OnValueChanged(int value) {
    const Sound* picks[] = {&defaultSFX, &catSFX, &dogSFX, &hornSFX, &laserSFX, &burpSFX, &yodelSFX};
    if (value < 0 || value >= static_cast<int>(std::size(picks))) return;
    selected = value;
    // The selection is already stored here, so an unset group moves the dropdown but leaves the
    // whistle's sound alone.
    if (!*picks[value]) return;
    if (Conductor_Static* c = Target()) c->whistleSfx = *picks[value];
}
