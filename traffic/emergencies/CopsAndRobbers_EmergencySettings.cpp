/*
 * Lays out a robber at distance 0 and two police cars from one template behind it, on the right
 * and left lanes. Only the police slots are given the siren state.
 */
#include "traffic/emergencies/CopsAndRobbers_EmergencySettings.h"

#include "core/qvlib/AssetFields.h"
#include "engine/core/Random.h"

using BriskoTools::IndicatorState;

void CopsAndRobbers_EmergencySettings::ReadFields(const QvLib::AssetFields& f) {
    briskoCarCop = f.text("briskoCarCop", briskoCarCop);
    briskoCarRobber = f.text("briskoCarRobber", briskoCarRobber);
    spawningUnitDistance = f.number("spawningUnitDistance", spawningUnitDistance);
    distanceBetweencar = f.number("distanceBetweencar", distanceBetweencar);
    carCount = Count(f, "carCount", carCount);
    UseIndicators = f.flag("UseIndicators", UseIndicators);
    leadingCarIsCentral = f.flag("leadingCarIsCentral", leadingCarIsCentral);
    leadingCarOffset = f.number("leadingCarOffset", leadingCarOffset);
}

std::vector<EmergencyCar> CopsAndRobbers_EmergencySettings::GetEmergencyLayout() const {
    const IndicatorState siren = UseIndicators ? IndicatorState::IS_PoliceIndicator : IndicatorState::IS_NoIndicator;
    const CarTemplate cop = Template(briskoCarCop);
    // The offset moves the right-hand police car alone: with a distance of 10 and an offset of 3
    // it stands at 13 and the left one at 10.
    return {Slot(Template(briskoCarRobber), leadingCarIsCentral ? Lane::C : Lane::R, 0.0f),
            Slot(cop, Lane::R, distanceBetweencar + leadingCarOffset, siren),
            Slot(cop, Lane::L, distanceBetweencar, siren)};
}
