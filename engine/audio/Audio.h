// The world's audio: the output device (OpenAL or the null device), the listener, and every playing
// SoundPlayer's clock, handed to the device once per frame. Its clock is real time, whatever the scale.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/math/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine {

class NullAudioBackend;
class SoundPlayer;

class Audio : public WorldSystem {
  public:
    explicit Audio(World& world);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Headless runs and tests: read when a world's audio starts. Reset to false.
    static void forceNullDevice(bool on);
    static bool nullDeviceForced();
    // Listener gain in [0, 1], apart from any game volume. Reset to 1.
    static void setMasterVolume(float v);
    static float masterVolume();
    // Replaces opening the real device; an empty result means "no device" and sets why. Reset to none.
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& why)>;
    static void setDeviceOpener(DeviceOpener opener);
    // Real seconds since start.
    static double clock();

    bool usingNullDevice() const { return backend_->isNull(); }
    AudioBackend& backend() { return *backend_; }
    // Nullptr on a real device.
    NullAudioBackend* nullDevice();

    // The listener follows this object's world pose (usually the main camera); without one it stays at
    // the pose given to setListenerPose (the origin, looking down +z).
    void setListener(Handle<SceneObject> obj) { listener_ = obj; }
    Handle<SceneObject> listener() const { return listener_; }
    void setListenerPose(const Vec3& position, const Quat& rotation);
    Vec3 listenerPosition() const;
    Quat listenerRotation() const;

    // The Present step: starts and ends what is due, then hands every gain and direction to the device.
    void update();
    int playingCount() const { return static_cast<int>(playing_.size()); }

  private:
    friend class SoundPlayer;
    struct Due {
        double time;
        AudioEvent event;
        Handle<SoundPlayer> player;
    };

    void track(SoundPlayer& p);
    void untrack(int32_t playerId);
    // Runs every start and end due by now, in time order, so the record stays in order.
    void catchUp(double now);

    World& world_;
    int hook_ = 0;
    std::unique_ptr<AudioBackend> backend_;
    Handle<SceneObject> listener_;
    Vec3 listenerPos_{0.0f};
    Quat listenerRot_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Handle<SoundPlayer>> playing_;
    bool preparing_ = false;
};

}  // namespace engine
