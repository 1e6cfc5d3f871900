// A car's sound part: its own horn, drawn once from the car's horn group and cut off by the next honk or
// the game over, and named single-clip sounds it can play at a point or from a scene object, keeping the
// sources it added there until they finish.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class Sound;
namespace engine {
class SoundClip;
class SoundPlayer;
class Transform;
}  // namespace engine
namespace QvLib {
class SFXGroup;
}

namespace BriskoTools {

class BriskoCar_Root;

class BriskoCar_Audio : public engine::Component {
  public:
    std::shared_ptr<const QvLib::SFXGroup> horn_sfx;
    // Chosen at set-up unless the template sets it.
    std::shared_ptr<const engine::SoundClip> my_horn_sfx_clip;
    engine::Handle<engine::SoundPlayer> myHornSource;
    // Entries may be empty.
    std::vector<std::shared_ptr<const Sound>> soundClips;
    // Only the sources PlaySoundFromTransform added.
    std::vector<engine::Handle<engine::SoundPlayer>> ongoingSources;
    // Declared; set-up does not fill it.
    engine::Handle<BriskoCar_Root> root;

    virtual void InitializeComponent(BriskoCar_Root& car);
    // Cuts a horn still sounding short and honks again with the car's own clip.
    void TriggerHorn();
    virtual void OnGameOver();
    // Releases finished sources.
    virtual void UpdateFunction(float deltaTime);

    // Nullptr when no sound has this identifier.
    const Sound* GetSound(std::string_view identifier) const;
    void PlaySoundAtPoint(std::string_view identifier, const engine::Vec3& point);
    // Reuses the earliest source this part added to that object, stopping any others there.
    void PlaySoundFromTransform(std::string_view identifier, engine::Transform& transform);

  private:
    void StopHorn();
};

}  // namespace BriskoTools
