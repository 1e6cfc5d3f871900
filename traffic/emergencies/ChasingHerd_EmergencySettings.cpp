/*
 * Turns two template names and a gap into a fixed layout of four slots, in which either the herd
 * or the car is set back by the gap.
 */
#include "traffic/emergencies/ChasingHerd_EmergencySettings.h"

#include "core/qvlib/AssetFields.h"
#include "engine/core/Random.h"

using BriskoTools::IndicatorState;

void ChasingHerd_EmergencySettings::ReadFields(const QvLib::AssetFields& f) {
    chasee = f.text("chasee", chasee);
    chaser = f.text("chaser", chaser);
    spawningUnitDistance = f.number("spawningUnitDistance", spawningUnitDistance);
    distanceBetweencar = f.number("distanceBetweencar", distanceBetweencar);
    UseIndicators = f.flag("UseIndicators", UseIndicators);
    chaseeChases = f.flag("chaseeChases", chaseeChases);
}

std::vector<EmergencyCar> ChasingHerd_EmergencySettings::GetEmergencyLayout() const {
    const CarTemplate herd = Template(chasee);
    const CarTemplate car = Template(chaser);
    // With a gap of 18 and chaseeChases set, the herd gets 18, 21 and 22 and the car 0. Otherwise
    // the herd gets 0, 3 and 4 and the car 18.
    const float b = chaseeChases ? distanceBetweencar : 0.0f;
    return {Slot(herd, Lane::C, b), Slot(herd, Lane::L, b + 3.0f), Slot(herd, Lane::R, b + 4.0f),
            Slot(car, Lane::R, chaseeChases ? 0.0f : distanceBetweencar,
                 UseIndicators ? IndicatorState::IS_PoliceIndicator : IndicatorState::IS_NoIndicator)};
}
