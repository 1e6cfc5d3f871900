// The four road danger icons that announce an emergency's road: each road's warning sign, shown with
// the arrow of the path the emergency's first car takes, dismissed when the cars set off and hidden
// when the round ends.
#pragma once
#include <array>

#include "traffic/crossroad/CardinalDirection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class RoadWarningUI;
struct EmergencyCar;

class RoadDangerIconUI : public engine::Component {
  public:
    using Direction = BriskoTools::CardinalDirection;

    engine::Handle<RoadWarningUI> northIndicator, eastIndicator, southIndicator, westIndicator;
    // Indexed by direction, north first.
    std::array<engine::Handle<RoadWarningUI>, 4> _roadDangerIndicators;

    // The four signs, north first, and the list built from them at once.
    void SetIndicators(RoadWarningUI& north, RoadWarningUI& east, RoadWarningUI& south, RoadWarningUI& west);
    void onFirstFrame() override;

    void ShowIcon(Direction dir);
    void HideIcon(Direction dir);
    void HideAll();
    // Every sign that shows shrinks away.
    void DismissActive();
    void UpdateVisualUsingEmergencyCar(Direction dir, const EmergencyCar& car);
    // nullptr before the list is built or for a missing sign.
    RoadWarningUI* Indicator(Direction dir) const;

  private:
    void BuildList();
};
