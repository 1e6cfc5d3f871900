/*
 * Keeps the four warning signs in an array indexed by direction, so that showing, hiding and
 * choosing an arrow share one lookup. A direction without a sign is passed over silently, and
 * callers need no check of their own.
 */
#include "round/RoadDangerIconUI.h"

#include "engine/scene/SceneObject.h"
#include "traffic/emergencies/EmergencyCar.h"
#include "traffic/emergencies/RoadWarningUI.h"

using Arrow = RoadWarningUI::WarningDirection;

void RoadDangerIconUI::SetIndicators(RoadWarningUI& north, RoadWarningUI& east, RoadWarningUI& south,
                                     RoadWarningUI& west) {
    northIndicator = north;
    eastIndicator = east;
    southIndicator = south;
    westIndicator = west;
    // The array holds copies of the handles, so it has to be rebuilt when they change; doing it
    // here makes the signs usable before the first frame.
    BuildList();
}

void RoadDangerIconUI::onFirstFrame() { BuildList(); }

void RoadDangerIconUI::BuildList() {
    // The order must match the values of CardinalDirection, or a warning would light up on the
    // wrong road.
    _roadDangerIndicators = {northIndicator, eastIndicator, southIndicator, westIndicator};
}

// A negative value turns into a huge index in the cast, so the one comparison rejects it too.
RoadWarningUI* RoadDangerIconUI::Indicator(Direction dir) const {
    const auto i = static_cast<size_t>(dir);
    return i < _roadDangerIndicators.size() ? _roadDangerIndicators[i].get() : nullptr;
}

void RoadDangerIconUI::ShowIcon(Direction dir) {
    if (RoadWarningUI* sign = Indicator(dir)) sign->SetEnabled(true);
}

void RoadDangerIconUI::HideIcon(Direction dir) {
    if (RoadWarningUI* sign = Indicator(dir)) sign->SetEnabled(false);
}

void RoadDangerIconUI::HideAll() {
    for (const auto& h : _roadDangerIndicators)
        if (RoadWarningUI* sign = h.get()) sign->SetEnabled(false);
}

void RoadDangerIconUI::DismissActive() {
    for (const auto& h : _roadDangerIndicators)
        if (RoadWarningUI* sign = h.get(); sign && sign->object().activeOwn()) sign->Dismiss();
}

void RoadDangerIconUI::UpdateVisualUsingEmergencyCar(Direction dir, const EmergencyCar& car) {
    RoadWarningUI* sign = Indicator(dir);
    if (!sign) return;
    // The centre lane runs straight through whatever its turn flags say.
    const Arrow arrow = !car.turns || car.useCentralLane ? Arrow::Straight : car.lhs ? Arrow::Left : Arrow::Right;
    sign->SetWarningIcon(static_cast<int>(arrow), true);
}
