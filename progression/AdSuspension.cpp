/*
 * Silences the game around an ad through one kept volume, which doubles as the muted flag: empty
 * means not muted. One Unmute ends any number of Mutes.
 */
#include "progression/AdSuspension.h"

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/StaticReset.h"

namespace {

std::optional<float>& kept() {
    static std::optional<float> volume;
    return volume;
}

ENGINE_STATIC_RESET([] { kept().reset(); });

}  // namespace

void AdSuspension::Mute() {
    if (!kept()) kept() = engine::Audio::masterVolume();
    engine::Audio::setMasterVolume(0.0f);
}

void AdSuspension::Unmute() {
    // Without a kept volume there is nothing to restore, so a stray Unmute leaves the sound alone.
    // After Mute at 0.6, the first Unmute sets 0.6 and a second does nothing.
    if (!kept()) return;
    engine::Audio::setMasterVolume(*kept());
    kept().reset();
}

bool AdSuspension::Muted() {
    return kept().has_value();
}

std::string AdSuspension::ShowErrorName(engine::AdShowError error) {
    using E = engine::AdShowError;
    switch (error) {
        case E::NotInitialised: return "NOT_INITIALIZED";
        case E::NotReady: return "NOT_READY";
        case E::AlreadyShowing: return "ALREADY_SHOWING";
        case E::InvalidArgument: return "INVALID_ARGUMENT";
        case E::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
        case E::Internal: return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}
