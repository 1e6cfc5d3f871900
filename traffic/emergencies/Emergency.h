// An emergency: announced the moment it is made (the round clears a road and brings the group in);
// its timer stands still until the round releases the group, then runs to its length.
#pragma once
#include "engine/scene/StaticEvent.h"
#include "traffic/emergencies/TrafficEvent.h"

class Emergency : public TrafficEvent {
  public:
    static inline engine::StaticEvent<> OnEmergencyStart{"OnEmergencyStart"};
    static inline engine::StaticEvent<> OnEmergencyEnd{"OnEmergencyEnd"};

    // Raises OnEmergencyStart before it returns.
    explicit Emergency(float duration);

    void StartEvent() override;
    void UpdateEvent() override;
    void EndEvent() override;

    bool manuallyTriggered = false;
    bool queuedEmergency = false;
};
