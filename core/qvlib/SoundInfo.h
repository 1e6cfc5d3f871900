// A playing sound that follows a scene node: its clip, name, source and settings in one record.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class SoundClip;
class SoundPlayer;
}  // namespace engine

namespace QvLib {

class SoundInfo {
  public:
    std::shared_ptr<const engine::SoundClip> clip;
    std::string name;
    engine::Handle<engine::SoundPlayer> source;
    float volume = 0.8f;
    float pitch = 1.0f;
    bool looping = false;
    engine::Handle<engine::SceneObject> follow;

    // Takes the clip's name, which GetName keeps even after the clip changes.
    void Start();
    const std::string& GetName() const { return name; }
    // Moves the source to the followed node; either gone, nothing happens.
    void UpdateSound();
    bool IsPlaying() const;
};

}  // namespace QvLib
