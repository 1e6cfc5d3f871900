// A timed episode of the round (a rush hour or an emergency): a plain object that the round's event
// loop creates, keeps as its current event and ticks every frame on scaled time.
#pragma once
#include "traffic/emergencies/TrafficEventType.h"

class TrafficEvent {
  public:
    explicit TrafficEvent(float duration);
    virtual ~TrafficEvent() = default;
    TrafficEvent(const TrafficEvent&) = delete;
    TrafficEvent& operator=(const TrafficEvent&) = delete;

    virtual void StartEvent();
    // Advances the timer by the frame's scaled step; the event ends once the timer reaches its length.
    virtual void UpdateEvent();
    virtual void EndEvent();
    // Asked by nothing in the game: the spawner and the driver keep their own constants.
    virtual bool ModVehicleApproachSpeed(float& speed);
    virtual bool ModVehicleSpawnRate(float& spawnRate);
    virtual bool ModVehicleUnitSpawnPoint(float& spawnPoint);

    // Reaching the length disables an event, so an enabled one is still running; one of no length
    // runs until its first tick ends it.
    bool IsOngoing() const { return _enabled; }
    bool HasEnded() const { return _timer >= _duration; }
    void Reset();
    TrafficEventType GetType() const { return Type; }
    float GetMaxDuration() const { return _duration; }

    TrafficEventType Type = TrafficEventType::TET_RushHour;
    float _duration = 0.0f;
    float _timer = 0.0f;
    bool _enabled = false;

  protected:
    // The base tick, for the kinds that gate it.
    void Advance(float dt);
};
