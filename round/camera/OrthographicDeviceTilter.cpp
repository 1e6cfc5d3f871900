/*
 * Turns the rate from TiltRate into two offsets, each eased towards a limit, and writes them as
 * the node's local rotation. The sign of the rate picks the limit and its size sets the pace, so a
 * device held still keeps its tilt. The first game start puts back the rotation saved at creation.
 */
#include "round/camera/OrthographicDeviceTilter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "round/GameMode_Zorvik.h"
#include "round/camera/TiltRate.h"

namespace {

// Moves current towards target by a share of the gap that grows with the rate.
void step(float& current, float target, float rate, float dt, float speed) {
    // At speed 0.5, a rate of 2 over 0.02 seconds closes 0.02 of the gap.
    current += (target - current) * std::clamp(std::fabs(rate) * dt * speed, 0.0f, 1.0f);
}

// Takes the whole text or nothing: 12 is stored, while an empty text, 12a or inf leaves the field
// as it was.
void parseInto(const char* text, float& field) {
    if (!text) return;
    char* end = nullptr;
    const float v = std::strtof(text, &end);
    if (end != text && *end == '\0' && std::isfinite(v)) field = v;
}

}  // namespace

void OrthographicDeviceTilter::onCreated() {
    GameMode_Zorvik::onGameStartDelegate.add(this, &OrthographicDeviceTilter::OnGameStart);
    originalRotation = transform().localRotation();
}

void OrthographicDeviceTilter::onDisabled() {
    GameMode_Zorvik::onGameStartDelegate.remove(this, &OrthographicDeviceTilter::OnGameStart);
}

void OrthographicDeviceTilter::OnGameStart() {
    if (!_firstTime) return;
    _firstTime = false;
    transform().setLocalRotation(originalRotation);
}

void OrthographicDeviceTilter::onFrame() { Tilt(TiltRate::Read(), engine::Time::delta()); }

void OrthographicDeviceTilter::Tilt(const engine::Vec3& rate, float dt) {
    // Each axis has its own dead zone test, so a turn about one axis does not disturb the other's
    // offset.
    const bool movesY = std::fabs(rate.y) > deadzone;
    const bool movesX = std::fabs(rate.x) > deadzone;
    if (movesY) step(_currentyOffset, rate.y < 0 ? _maxyOffset : -_maxyOffset, rate.y, dt, tiltSpeed);
    // Turned one way the view tilts up to its limit; turned back it only returns to level.
    if (movesX) step(_currentxOffset, rate.x < 0 ? _maxxOffset : 0.0f, rate.x, dt, tiltSpeed);
    if (!movesX && !movesY) return;
    // Offsets are fractions of maxAngle: with 30, an offset of 0.5 gives -15 degrees. The turn
    // about y is shown as a roll about z.
    transform().setLocalRotation(
        engine::math::euler(engine::Vec3(_currentxOffset * -maxAngle, 0.0f, _currentyOffset * -maxAngle)));
}

void OrthographicDeviceTilter::DebugChangeDeadzone(const char* text) { parseInto(text, deadzone); }
void OrthographicDeviceTilter::DebugChangeMaxAngle(const char* text) { parseInto(text, maxAngle); }
void OrthographicDeviceTilter::DebugChangeTiltSpeed(const char* text) { parseInto(text, tiltSpeed); }
