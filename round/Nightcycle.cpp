/*
 * A routine sleeps from keyframe to keyframe and only moves the target; the visible change comes
 * from Apply, which runs once a frame and closes a share of the gap between the current light and
 * that target. Sun, ambient light and ground brightness therefore ease together and slow down as
 * they near the keyframe. JumpTo goes through the same Apply with a full share, then starts the
 * wait afresh.
 */
#include "round/Nightcycle.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace {

// Dawn, day, dusk and night. The night sun shines from below the ground: only the ambient lights the town.
std::vector<Timeframe> Day() {
    return {
        {6, {140.0f, -35.0f, -20.0f}, {1.0f, 0.78f, 0.62f, 1.0f}, 0.65f, {0.55f, 0.5f, 0.56f, 1.0f}, 0.85f},
        {9, {150.0f, 0.0f, 0.0f}, {1.0f, 0.96f, 0.88f, 1.0f}, 0.75f, {0.5f, 0.52f, 0.58f, 1.0f}, 1.0f},
        {18, {140.0f, 35.0f, -20.0f}, {1.0f, 0.62f, 0.42f, 1.0f}, 0.6f, {0.52f, 0.42f, 0.46f, 1.0f}, 0.8f},
        {21, {300.0f, 0.0f, 180.0f}, {0.45f, 0.55f, 0.9f, 1.0f}, 0.2f, {0.2f, 0.25f, 0.42f, 1.0f}, 0.35f},
    };
}

}  // namespace

void Nightcycle::onCreated() {
    _timeframes = Day();
    _currentIndex = 0;
    _targetRotation = engine::math::euler(_timeframes[0].lightAngle);
    _cycle = startRoutine(Cycle());
}

void Nightcycle::JumpTo(int index) {
    if (index < 0 || index >= static_cast<int>(_timeframes.size())) return;
    // The old wait has to end first: it would still wake on its own schedule and push the day on
    // early from the keyframe just jumped to.
    stopRoutine(_cycle);
    _currentIndex = index;
    _targetRotation = engine::math::euler(Target().lightAngle);
    Apply(1.0f);
    _cycle = startRoutine(Cycle());
}

// The last keyframe wraps to the first, so a negative difference crosses midnight: from 21 to 6
// gives -15, plus 24 is 9 hours, or 90 seconds at 10 seconds an hour.
float Nightcycle::SecondsToNext(int index) const {
    const int n = static_cast<int>(_timeframes.size());
    const int next = (index + 1) % n;
    int hours = _timeframes[static_cast<size_t>(next)].hour - _timeframes[static_cast<size_t>(index)].hour;
    if (hours < 0) hours += 24;
    return timePerHour * static_cast<float>(hours);
}

engine::Routine Nightcycle::Cycle() {
    for (;;) {
        const int next = (_currentIndex + 1) % static_cast<int>(_timeframes.size());
        co_await engine::wait::seconds(SecondsToNext(_currentIndex));
        _targetRotation = engine::math::euler(_timeframes[static_cast<size_t>(next)].lightAngle);
        _currentIndex = next;
    }
}

// The clamp keeps a long frame from overshooting: a share of 1 lands exactly on the target.
void Nightcycle::onFrame() { Apply(std::clamp(engine::Time::delta() * transitionSpeed, 0.0f, 1.0f)); }

void Nightcycle::Apply(float f) {
    transform().setLocalRotation(engine::math::lerp(transform().localRotation(), _targetRotation, f));
    const Timeframe& target = Target();
    if (auto* sun = object().get<engine::Light>()) {
        sun->setColor(engine::Color::lerp(sun->color(), target.sunColour, f));
        sun->setIntensity(sun->intensity() + (target.sunIntensity - sun->intensity()) * f);
    }
    if (engine::Light* ambient = ambientLight.get())
        ambient->setColor(engine::Color::lerp(ambient->color(), target.ambientColour, f));
    _groundLight += (target.groundLight - _groundLight) * f;
    if (engine::Camera* cam = groundCamera.get()) {
        const engine::Color& g = groundColour;
        cam->setClearColor({g.r * _groundLight, g.g * _groundLight, g.b * _groundLight, g.a});
    }
}
