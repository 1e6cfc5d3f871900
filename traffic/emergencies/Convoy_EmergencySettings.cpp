/*
 * Puts carCount rigs from one template on a single side lane at even distances, by default 0, 10,
 * 20, 30 and 40.
 */
#include "traffic/emergencies/Convoy_EmergencySettings.h"

#include "core/qvlib/AssetFields.h"
#include "engine/core/Random.h"

using BriskoTools::IndicatorState;

void Convoy_EmergencySettings::ReadFields(const QvLib::AssetFields& f) {
    briskoCarBigRig = f.text("briskoCarBigRig", briskoCarBigRig);
    spawningUnitDistance = f.number("spawningUnitDistance", spawningUnitDistance);
    distanceBetweenConvoys = f.number("distanceBetweenConvoys", distanceBetweenConvoys);
    carCount = Count(f, "carCount", carCount);
}

std::vector<EmergencyCar> Convoy_EmergencySettings::GetEmergencyLayout() const {
    // Drawn once, outside the loop, so the whole convoy shares a lane. Another call may choose the
    // other side.
    const Lane lane = engine::Random::shared().value01() >= 0.5f ? Lane::L : Lane::R;
    const CarTemplate rig = Template(briskoCarBigRig);
    std::vector<EmergencyCar> out;
    for (int i = 0; i < carCount; ++i) out.push_back(Slot(rig, lane, distanceBetweenConvoys * static_cast<float>(i)));
    return out;
}
