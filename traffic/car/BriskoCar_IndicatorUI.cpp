#include "traffic/car/BriskoCar_IndicatorUI.h"

#include "traffic/car/BriskoCar_Root.h"

namespace BriskoTools {

void BriskoCar_IndicatorUI::InitializeComponent(BriskoCar_Root& car) {
    myCar = car;
    visibleState = VisibleState::VS_None;
}

}  // namespace BriskoTools
