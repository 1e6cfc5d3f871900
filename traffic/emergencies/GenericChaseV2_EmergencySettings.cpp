/*
 * Turns the stored chase settings into a list of placed cars, drawing afresh on each call. One
 * template is drawn for the leaders, one for the chasers and one lane for both groups, so a layout
 * does not mix variants within a group. The handling setting is applied to both templates before a
 * car is placed. Offsets run from the leaders to the chasers, which are measured from the last
 * leader.
 */
#include "traffic/emergencies/GenericChaseV2_EmergencySettings.h"

#include "core/qvlib/AssetFields.h"
#include "engine/core/Random.h"

using BriskoTools::IndicatorState;

namespace {

using LaneType = GenericChaseV2_EmergencySettings::LaneType;

// An empty list gives an empty name and makes no draw; the layout tests the lists again before it
// places cars.
std::string Pick(const std::vector<std::string>& variants) {
    if (variants.empty()) return {};
    return variants[static_cast<size_t>(engine::Random::shared().below(static_cast<int>(variants.size())))];
}

// Overwrites the three lane flags that Slot set, so the Lane handed to Slot is just a starting
// point here.
EmergencyCar Placed(EmergencyCar slot, bool turns, bool lhs, bool central) {
    slot.turns = turns;
    slot.lhs = lhs;
    slot.useCentralLane = central;
    return slot;
}

}  // namespace

void GenericChaseV2_EmergencySettings::ReadFields(const QvLib::AssetFields& f) {
    chaseeVariants = Names(f, "chaseeVariants");
    chaserVariants = Names(f, "chaserVariants");
    chaseeCount = Count(f, "chaseeCount", chaseeCount);
    distanceBetweenChasees = f.number("distanceBetweenChasees", distanceBetweenChasees);
    chaseeOverrideCentralLane = f.flag("chaseeOverrideCentralLane", chaseeOverrideCentralLane);
    multipleLeadingCars = f.flag("multipleLeadingCars", multipleLeadingCars);
    chaserCount = Count(f, "chaserCount", chaserCount);
    distanceBetweenChasers = f.number("distanceBetweenChasers", distanceBetweenChasers);
    chaserOverrideCentralLane = f.flag("chaserOverrideCentralLane", chaserOverrideCentralLane);
    initialOffset = f.number("initialOffset", initialOffset);
    distanceBetweenChaseeAndChaser = f.number("distanceBetweenChaseeAndChaser", distanceBetweenChaseeAndChaser);
    chaseHandlingSetting = Handling(f, "chaseHandlingSetting");
    // Cleared first, so reading the fields again replaces the lanes instead of adding to them.
    laneVariants.clear();
    if (const nlohmann::json* lanes = f.find("laneVariants"); lanes && lanes->is_array()) {
        for (const auto& entry : *lanes) {
            const int v = entry.is_number_integer() ? entry.get<int>() : -1;
            // The range test guards the cast to LaneType; an entry that is not an integer arrives
            // as -1 and is dropped with the same warning.
            if (v >= 0 && v <= 4) {
                laneVariants.push_back(static_cast<LaneType>(v));
            } else {
                f.warn("laneVariants holds an entry that is not a lane type from 0 to 4; it is left out.");
            }
        }
    }
}

std::vector<EmergencyCar> GenericChaseV2_EmergencySettings::GetEmergencyLayout() const {
    const CarTemplate lead = Template(Pick(chaseeVariants));
    const CarTemplate pursuer = Template(Pick(chaserVariants));
    const int index =
        laneVariants.empty() ? -1 : engine::Random::shared().below(static_cast<int>(laneVariants.size()));
    // Without lanes to draw from the chase keeps to the middle of the road.
    LaneType lane = index < 0 ? LaneType::LT_Center : laneVariants[static_cast<size_t>(index)];
    // Both groups share one lane, so either flag alone moves the whole chase to the centre.
    if (chaseeOverrideCentralLane || chaserOverrideCentralLane) lane = LaneType::LT_Center;
    OverrideHandling(pursuer, chaseHandlingSetting);
    OverrideHandling(lead, chaseHandlingSetting);

    const bool turns = LaneTypeTypeTurns(lane);
    const bool left = LaneTypeLeftLaner(lane);
    const bool centre = LaneTypeIsCenter(lane);
    std::vector<EmergencyCar> out;
    float e = -initialOffset;
    if (!chaseeVariants.empty()) {
        for (int i = 0; i < chaseeCount; ++i) {
            // Ends up holding the last leader's offset, from which the chasers are placed. With
            // two leaders 5 apart, no initial offset and a gap of 12, the leaders stand at 0 and 5
            // and the chasers start at 17.
            e = initialOffset + distanceBetweenChasees * static_cast<float>(i);
            // With several leading cars each step places a left and right pair, so the central
            // flag must be off for them even when the chasers keep to the centre.
            out.push_back(Placed(Slot(lead, Lane::L, e), turns, multipleLeadingCars || left,
                                 centre && !multipleLeadingCars));
            if (multipleLeadingCars) out.push_back(Placed(Slot(lead, Lane::R, e), turns, false, false));
        }
    }
    if (!chaserVariants.empty())
        for (int i = 0; i < chaserCount; ++i)
            out.push_back(Placed(Slot(pursuer, Lane::L,
                                      e + distanceBetweenChaseeAndChaser + distanceBetweenChasers * static_cast<float>(i)),
                                 turns, left, centre));
    return out;
}
