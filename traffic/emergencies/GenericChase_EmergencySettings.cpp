/*
 * Lays out a single chased car at offset 0 and its chasers behind one another at growing offsets,
 * all on the central lane and without a random draw.
 */
#include "traffic/emergencies/GenericChase_EmergencySettings.h"

#include "core/qvlib/AssetFields.h"
#include "engine/core/Random.h"

using BriskoTools::IndicatorState;

void GenericChase_EmergencySettings::ReadFields(const QvLib::AssetFields& f) {
    chasee = f.text("chasee", chasee);
    chaser = f.text("chaser", chaser);
    chaserCount = Count(f, "chaserCount", chaserCount);
    spawningUnitDistance = f.number("spawningUnitDistance", spawningUnitDistance);
    distanceBetweenChasers = f.number("distanceBetweenChasers", distanceBetweenChasers);
    distanceBetweenChaseeAndChaser = f.number("distanceBetweenChaseeAndChaser", distanceBetweenChaseeAndChaser);
}

std::vector<EmergencyCar> GenericChase_EmergencySettings::GetEmergencyLayout() const {
    std::vector<EmergencyCar> out{Slot(Template(chasee), Lane::C, 0.0f)};
    const CarTemplate pursuer = Template(chaser);
    // The gap to the chased car counts once and the spacing once per earlier chaser: gap 12,
    // spacing 5 and four chasers give 12, 17, 22 and 27. A count of zero leaves the chased car
    // alone.
    for (int i = 0; i < chaserCount; ++i)
        out.push_back(Slot(pursuer, Lane::C,
                           distanceBetweenChaseeAndChaser + distanceBetweenChasers * static_cast<float>(i)));
    return out;
}
