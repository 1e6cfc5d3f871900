/*
 * Raises the start event during construction and the end event in EndEvent, and holds back the
 * base update until manuallyTriggered is set.
 */
#include "traffic/emergencies/Emergency.h"

Emergency::Emergency(float duration) : TrafficEvent(duration) {
    queuedEmergency = true;
    Type = TrafficEventType::TET_Emergency;
    // A derived class's override is not reached from here, and calling StartEvent again would
    // raise the event twice.
    Emergency::StartEvent();
}

void Emergency::StartEvent() {
    OnEmergencyStart.raise();
    TrafficEvent::StartEvent();
}

void Emergency::UpdateEvent() {
    if (manuallyTriggered) TrafficEvent::UpdateEvent();
}

void Emergency::EndEvent() {
    OnEmergencyEnd.raise();
    TrafficEvent::EndEvent();
}
