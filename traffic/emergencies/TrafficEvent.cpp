#include "traffic/emergencies/TrafficEvent.h"

#include "engine/time/Time.h"

TrafficEvent::TrafficEvent(float duration) : _duration(duration) {}

void TrafficEvent::StartEvent() {
    _timer = 0.0f;
    _enabled = true;
}

void TrafficEvent::UpdateEvent() {
    Advance(engine::Time::delta());
}

void TrafficEvent::Advance(float dt) {
    if (!_enabled) return;
    _timer += dt;
    // Reaching the length ends it: a timer landing exactly on it is no longer ongoing, and would
    // otherwise never be ticked again to end.
    if (_timer >= _duration) EndEvent();
}

void TrafficEvent::EndEvent() {
    _enabled = false;
}

bool TrafficEvent::ModVehicleApproachSpeed(float& speed) {
    speed = 1.0f;
    return false;
}

bool TrafficEvent::ModVehicleSpawnRate(float& spawnRate) {
    spawnRate = 1.0f;
    return false;
}

bool TrafficEvent::ModVehicleUnitSpawnPoint(float& spawnPoint) {
    spawnPoint = 0.1f;
    return false;
}

void TrafficEvent::Reset() {
    _timer = 0.0f;
    _enabled = false;
}
