// The day over the crossroad: four keyframes of the sun's angle, its colour and the ambient colour, a
// game hour every few seconds, eased from one keyframe to the next.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

struct Timeframe {
    int hour = 0;
    // Euler angles in degrees.
    engine::Vec3 lightAngle{0.0f};
    engine::Color sunColour{1, 1, 1, 1};
    float sunIntensity = 1.0f;
    engine::Color ambientColour{1, 1, 1, 1};
    // The open ground is the camera's clear colour: this much of its daylight shows.
    float groundLight = 1.0f;
};

// On the scene's sun.
class Nightcycle : public engine::Component {
  public:
    float timePerHour = 10.0f;
    float transitionSpeed = 1.0f;
    std::vector<Timeframe> _timeframes;
    int _currentIndex = 0;
    engine::Quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The scene's ambient light, coloured with the hour.
    engine::Handle<engine::Light> ambientLight;
    // The camera whose clear colour is the open ground, and that ground's colour by day.
    engine::Handle<engine::Camera> groundCamera;
    engine::Color groundColour{1, 1, 1, 1};

    void onCreated() override;
    void onFrame() override;
    // Straight to keyframe index, light and colours already there; the day goes on from it.
    void JumpTo(int index);
    // Seconds of game time from keyframe index to the next one.
    float SecondsToNext(int index) const;
    const Timeframe& Target() const { return _timeframes[static_cast<size_t>(_currentIndex)]; }

  private:
    engine::Routine Cycle();
    void Apply(float share);
    float _groundLight = 1.0f;
    engine::RoutineHandle _cycle;
};
