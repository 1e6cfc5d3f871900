/*
 * Builds an optional lead car at distance 0 and then rows of three chickens, one on each lane. The
 * handling override is applied to a template before any slot is made from it.
 */
#include "traffic/emergencies/ChickenGroup_EmergencySettings.h"

#include "core/qvlib/AssetFields.h"
#include "engine/core/Random.h"

using BriskoTools::IndicatorState;

void ChickenGroup_EmergencySettings::ReadFields(const QvLib::AssetFields& f) {
    briskoCarChicken = f.text("briskoCarChicken", briskoCarChicken);
    isAnimalCloudChasingCar = f.flag("isAnimalCloudChasingCar", isAnimalCloudChasingCar);
    chaseeDistance = f.number("chaseeDistance", chaseeDistance);
    chasee = f.text("chasee", chasee);
    rowCount = Count(f, "rowCount", rowCount);
    distanceBetweenRows = f.number("distanceBetweenRows", distanceBetweenRows);
    leftRightOffset = f.number("leftRightOffset", leftRightOffset);
    handlingOverride = Handling(f, "handlingOverride");
}

std::vector<EmergencyCar> ChickenGroup_EmergencySettings::GetEmergencyLayout() const {
    std::vector<EmergencyCar> out;
    float a = 0.0f;
    const CarTemplate car = Template(chasee);
    // Without the flag, or when the chasee template is empty, there is no lead car and the first
    // row starts at 0 instead of chaseeDistance.
    if (isAnimalCloudChasingCar && car) {
        OverrideHandling(car, handlingOverride);
        out.push_back(Slot(car, Lane::C, 0.0f));
        a = chaseeDistance;
    }
    const CarTemplate chicken = Template(briskoCarChicken);
    OverrideHandling(chicken, handlingOverride);
    // By default two rows stand at 0 and 5, or at 10 and 15 behind a lead car. Three rows would
    // stand at 0, 7.5 and 15. The outer two of each row are set back by leftRightOffset.
    for (int i = 0; i < rowCount; ++i) {
        // Rows stand rowCount times the row distance apart.
        const float d = a + distanceBetweenRows * static_cast<float>(i * rowCount);
        out.push_back(Slot(chicken, Lane::C, d));
        out.push_back(Slot(chicken, Lane::L, d + leftRightOffset));
        out.push_back(Slot(chicken, Lane::R, d + leftRightOffset));
    }
    return out;
}
