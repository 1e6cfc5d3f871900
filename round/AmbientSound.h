// The background ambience of the crossroad: birds while the road is quiet, busy traffic once it fills.
#pragma once
#include <memory>

#include "core/GameState.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace QvLib {
class SFXGroup;
}

enum class AmbientSoundType { AST_NONE = 0, AST_BIRDS = 1, AST_OTHER = 2 };

class AmbientSound : public engine::Component {
  public:
    // From this many live cars on, the ambience is busy traffic.
    static constexpr int kBusyCars = 5;
    static constexpr const char* kInstanceName = "Current Ambient SFX";

    std::shared_ptr<const QvLib::SFXGroup> ambientBirdSfx, ambientBusySfx;
    engine::Handle<engine::SoundPlayer> _ambientInstance;
    AmbientSoundType currentSoundType = AmbientSoundType::AST_NONE;

    void onEnabled() override;
    void onDisabled() override;

    void Play();
    // Whether a sound was playing.
    bool Stop();
    // Starts again (with the audio level now set) if it was playing.
    void Restart();
    void UpdateAmbience();
    void ChangeAmbience(AmbientSoundType type);
    std::shared_ptr<const QvLib::SFXGroup> GetSFX(AmbientSoundType type) const;
    engine::SoundPlayer* GetAmbienceInstance() const { return _ambientInstance.get(); }

    void OnGameStateChange(BriskoTools::GameState from, BriskoTools::GameState to);
};
