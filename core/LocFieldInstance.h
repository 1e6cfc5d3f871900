// Marks a label that shows the text of one localisation key; rewritten when created, when enabled
// and on every language change.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiText.h"

class LocFieldInstance : public engine::Component {
  public:
    engine::Handle<engine::ui::UiText> _label;
    std::string _LOC_ID;

    void onCreated() override;
    void onEnabled() override;
    void UpdateText();
};
