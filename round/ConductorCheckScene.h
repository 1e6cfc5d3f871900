// Development scenes for looking at the conductor. "Conductor": the game with a scripted tap on a
// musical stripe and then on the car nearest the middle of the view (start it with --spawn), so he
// points at the car and the stripe plays. "Wardrobe": all the edition's costumes on figures in a grid under the game camera.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class ConductorCheckScene : public engine::Component {
  public:
    static constexpr const char* kName = "Conductor";
    static constexpr const char* kWardrobeName = "Wardrobe";
    static constexpr int kStripeTapFrame = 100;
    static constexpr int kCarTapFrame = 104;
    static constexpr int kStripe = 4;

    static void Build(engine::World& world);
    static void BuildWardrobe(engine::World& world);
    static void Register();

    void onFrame() override;

  private:
    int frame_ = 0;
};
