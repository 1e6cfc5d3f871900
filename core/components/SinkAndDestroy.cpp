/*
 * Finds the collider on the first frame and, if onStart is set, schedules Sink by name. Otherwise
 * something else must call Sink.
 */
#include "core/components/SinkAndDestroy.h"

#include "engine/scene/CallRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Lets callLater find the method by its name.
ENGINE_CALLABLE(SinkAndDestroy, Sink);

void SinkAndDestroy::onFirstFrame() {
    _collider = engine::Handle<engine::Collider>(object().findInChildren<engine::Collider>());
    if (onStart) callLater("Sink", lifetime);
}

void SinkAndDestroy::Sink() {
    if (_collider) _collider->setEnabled(false);
    engine::destroyAfter(object(), destroyAfterDelay);
}
