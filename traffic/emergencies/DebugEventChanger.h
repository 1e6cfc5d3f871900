// The debug menu's emergency dropdown: "None", then the bank's variants by asset name; a choice forces
// that variant for every later emergency, "None" leaves the deck to deal.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "traffic/emergencies/EmergencyBank.h"

class DebugEventChanger : public engine::Component {
  public:
    engine::Handle<EmergencyBank> emergencyBank;
    std::vector<std::string> options;
    int selected = 0;

    void onFirstFrame() override;
    void FillOptions();
    // Out-of-range choices are ignored.
    void OnValueChanged(int index);
};
