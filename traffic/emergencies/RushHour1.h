// A rush hour: denser traffic from every road for its length. It announces its start on its first
// tick and its end when its timer runs out.
#pragma once
#include "engine/scene/StaticEvent.h"
#include "traffic/emergencies/TrafficEvent.h"

class RushHour1 : public TrafficEvent {
  public:
    static inline engine::StaticEvent<> OnRushHourStart{"OnRushHourStart"};
    static inline engine::StaticEvent<> OnRushHourEnd{"OnRushHourEnd"};

    explicit RushHour1(float duration);

    void StartEvent() override;
    void UpdateEvent() override;
    void EndEvent() override;
    bool ModVehicleApproachSpeed(float& speed) override;
    bool ModVehicleSpawnRate(float& spawnRate) override;
    bool ModVehicleUnitSpawnPoint(float& spawnPoint) override;

    bool firstUpdate = true;
};
