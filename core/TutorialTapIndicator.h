// The game's tap prompt: shows and hides one tap indicator from its start.
#pragma once
#include "core/TapIndicator.h"
#include "engine/scene/Component.h"

class TutorialTapIndicator : public engine::Component {
  public:
    engine::Handle<TapIndicator> tapIndicator;

    void Show();
    void Hide();
    bool IsEnabled() const;
};
