// The scene's holder of the ambience; the game's first update starts it.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "round/AmbientSound.h"

class SoundManager : public engine::Component {
  public:
    engine::Handle<AmbientSound> ambientSound;

    // The scene's manager, or nullptr when the scene has none.
    static SoundManager* Instance();
    // Plays the ambience if one is set.
    static void OnPreFirstUpdate();
    AmbientSound* GetAmbience() const { return ambientSound.get(); }
    void UpdateAmbience();
};
