/*
 * Keeps a map of what a device would be told to play, under ids counted up from 1, and makes no
 * sound. A voice has to be acquired before start, stop or update has an effect on it.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/SoundClip.h"

namespace engine {

int NullAudioBackend::acquireVoice() {
    const int id = next_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioBackend::releaseVoice(int voice) {
    voices_.erase(voice);
}

void NullAudioBackend::start(int voice, const std::shared_ptr<const SoundClip>& clip, double offset,
                             const VoiceParams& p) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Assigning a whole Voice replaces all that an earlier start left, and the shared pointer
    // keeps the clip alive until release or the next start.
    it->second = Voice{clip, true, offset, p};
}

void NullAudioBackend::stop(int voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.sounding = false;
}

void NullAudioBackend::update(int voice, const VoiceParams& p) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.params = p;
}

const NullAudioBackend::Voice* NullAudioBackend::voice(int id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

int NullAudioBackend::soundingCount() const {
    int n = 0;
    for (auto& [id, v] : voices_) n += v.sounding ? 1 : 0;
    return n;
}

}  // namespace engine
