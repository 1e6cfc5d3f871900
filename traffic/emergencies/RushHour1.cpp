/*
 * A timed event that starts itself on its first tick and leaves the timing to the base class,
 * raising a static event at each end.
 */
#include "traffic/emergencies/RushHour1.h"

RushHour1::RushHour1(float duration) : TrafficEvent(duration) {
    Type = TrafficEventType::TET_RushHour;
    _enabled = true;
}

void RushHour1::StartEvent() {
    OnRushHourStart.raise();
    TrafficEvent::StartEvent();
}

void RushHour1::UpdateEvent() {
    // The start rewinds the timer, so it has to come before the base tick, whose step then already
    // counts.
    if (firstUpdate) {
        StartEvent();
        firstUpdate = false;
    }
    TrafficEvent::UpdateEvent();
}

void RushHour1::EndEvent() {
    OnRushHourEnd.raise();
    TrafficEvent::EndEvent();
}

bool RushHour1::ModVehicleApproachSpeed(float& speed) {
    speed = 2.5f;
    return true;
}

bool RushHour1::ModVehicleSpawnRate(float& spawnRate) {
    spawnRate = 2.0f;
    return true;
}

bool RushHour1::ModVehicleUnitSpawnPoint(float& spawnPoint) {
    spawnPoint = 0.03f;
    return true;
}
