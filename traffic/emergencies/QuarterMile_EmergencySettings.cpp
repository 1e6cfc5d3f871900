/*
 * Places two cars on one lane, the leader at offset 0 and the other at secondCarOffset. The order
 * may be drawn, and the lights depend on the place in the order, not on the template.
 */
#include "traffic/emergencies/QuarterMile_EmergencySettings.h"

#include "core/qvlib/AssetFields.h"
#include "engine/core/Random.h"

using BriskoTools::IndicatorState;

void QuarterMile_EmergencySettings::ReadFields(const QvLib::AssetFields& f) {
    briskoCarFurious = f.text("briskoCarFurious", briskoCarFurious);
    briskoCarDrifter = f.text("briskoCarDrifter", briskoCarDrifter);
    eventInitSpawnPos = f.number("eventInitSpawnPos", eventInitSpawnPos);
    secondCarOffset = f.number("secondCarOffset", secondCarOffset);
    turnCorner = f.flag("turnCorner", turnCorner);
    randomizeOrder = f.flag("randomizeOrder", randomizeOrder);
    firstCarShouldIndicate = f.flag("firstCarShouldIndicate", firstCarShouldIndicate);
}

std::vector<EmergencyCar> QuarterMile_EmergencySettings::GetEmergencyLayout() const {
    // Without randomizeOrder no draw is made and the drifter leads.
    const bool furiousFirst = randomizeOrder && engine::Random::shared().value01() < 0.5f;
    const CarTemplate furious = Template(briskoCarFurious);
    const CarTemplate drifter = Template(briskoCarDrifter);
    // The corner flag picks both lane and lights: set, the cars take the left turning lane; unset,
    // they go straight on and neither indicates.
    const Lane lane = turnCorner ? Lane::LT : Lane::L;
    const IndicatorState turning = turnCorner ? IndicatorState::IS_LeftIndicator : IndicatorState::IS_NoIndicator;
    // The flag reads the other way round: set, the leader shows no lights.
    const IndicatorState first = firstCarShouldIndicate ? IndicatorState::IS_NoIndicator : turning;
    // With the default flags the leader shows no lights while the second car, at -1, signals left.
    return {Slot(furiousFirst ? furious : drifter, lane, 0.0f, first),
            Slot(furiousFirst ? drifter : furious, lane, secondCarOffset, turning)};
}
