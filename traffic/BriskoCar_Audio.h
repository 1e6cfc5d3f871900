// A car's sound part: its horn and the sound sources it added to scene objects. Playing needs the game's
// sound groups, which this class does not use yet: the horn stays silent, and only the clean-up of
// live sources works.
#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SoundPlayer;
}

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_Audio : public engine::Component {
public:
    engine::Handle<engine::SoundPlayer> myHornSource;
    std::vector<engine::Handle<engine::SoundPlayer>> ongoingSources;
    // Declared; set-up does not fill it.
    engine::Handle<BriskoCar_Root> root;

    virtual void InitializeComponent(BriskoCar_Root& car);
    // Releases finished sources.
    virtual void UpdateFunction(float deltaTime);
    // The horn sounds when the player taps the car; silent until the horn's sound groups are set.
    virtual void TriggerHorn() {}
    // The horn stops.
    virtual void OnGameOver();
};

}  // namespace BriskoTools
