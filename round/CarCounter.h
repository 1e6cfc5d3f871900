// The test build's gift-meter counter: "value/target" with a radial fill, refreshed when a round
// starts; the fill is a true fraction, never a whole-number division.
#pragma once
#include "core/GameState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

class CarCounter : public engine::Component {
  public:
    int currentValue = 0;
    int targetValue = 30;
    engine::Handle<engine::ui::UiText> text;
    engine::Handle<engine::ui::UiImage> filledImage;

    // Hidden, in the top left corner under the pause button.
    static CarCounter& Build(engine::World& world, engine::SceneObject& canvasRoot);
    static float Fill(int current, int target);

    void onEnabled() override;
    void onDisabled() override;
    void UpdateValues();

  private:
    void OnGameStateChange(BriskoTools::GameState oldState, BriskoTools::GameState newState);
    engine::Handle<engine::SceneObject> _shown;
};
