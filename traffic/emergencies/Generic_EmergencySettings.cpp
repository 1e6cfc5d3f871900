/*
 * Places the listed templates in list order at evenly stepped offsets, and draws a lane for each
 * car unless a flag fixes it.
 */
#include "traffic/emergencies/Generic_EmergencySettings.h"

#include "core/qvlib/AssetFields.h"
#include "engine/core/Random.h"

using BriskoTools::IndicatorState;

void Generic_EmergencySettings::ReadFields(const QvLib::AssetFields& f) {
    carToSpawn = Names(f, "carToSpawn");
    initialSpawnPos = f.number("initialSpawnPos", initialSpawnPos);
    consecutiveCarOffset = f.number("consecutiveCarOffset", consecutiveCarOffset);
    firstCarOffset = f.number("firstCarOffset", firstCarOffset);
    straightOnly = f.flag("straightOnly", straightOnly);
    leftOnly = f.flag("leftOnly", leftOnly);
    useCenterLane = f.flag("useCenterLane", useCenterLane);
}

std::vector<EmergencyCar> Generic_EmergencySettings::GetEmergencyLayout() const {
    engine::RandomSource& rng = engine::Random::shared();
    std::vector<EmergencyCar> out;
    for (size_t k = 0; k < carToSpawn.size(); ++k) {
        // With a first offset of 0 and a step of -10, three cars stand at 0, -10 and -20.
        const float offset = firstCarOffset + consecutiveCarOffset * static_cast<float>(k);
        const bool left = rng.value01() > 0.5f;
        // The second draw happens just for left cars, so about half go right, a quarter left and
        // straight on, and a quarter left and turning. With straightOnly the turning share goes
        // straight on.
        const bool turns = left && rng.value01() > 0.5f && !straightOnly;
        const CarTemplate car = Template(carToSpawn[k]);
        // The centre lane wins over leftOnly, and leftOnly, which means the turning lane, wins
        // over straightOnly.
        if (useCenterLane) {
            out.push_back(Slot(car, Lane::C, offset));
        } else if (leftOnly) {
            out.push_back(Slot(car, Lane::LT, offset, IndicatorState::IS_LeftIndicator));
        } else {
            out.push_back(Slot(car, left ? (turns ? Lane::LT : Lane::L) : Lane::R, offset,
                               turns ? IndicatorState::IS_LeftIndicator : IndicatorState::IS_NoIndicator));
        }
    }
    return out;
}
