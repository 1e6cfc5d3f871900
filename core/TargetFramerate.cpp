/*
 * Sets a target of 60 frames per second and a vertical sync count of 1 on creation.
 */
#include "core/TargetFramerate.h"

#include "engine/time/Time.h"

void TargetFramerate::onCreated() {
    engine::Time::setTargetFrameRate(60);
    engine::Time::setVSyncCount(1);
}
