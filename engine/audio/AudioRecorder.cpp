/*
 * Keeps a process-wide list of living recorders and appends each published record to every one, so
 * a recorder holds only what happened during its lifetime.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<AudioRecorder*>& recorders() {
    static std::vector<AudioRecorder*> list;
    return list;
}

}  // namespace

AudioRecorder::AudioRecorder() {
    recorders().push_back(this);
}

// The list holds plain addresses, so a recorder must leave it before its memory goes.
AudioRecorder::~AudioRecorder() {
    std::erase(recorders(), this);
}

void AudioRecorder::publish(const AudioRecord& record) {
    for (AudioRecorder* r : recorders()) r->records_.push_back(record);
}

int AudioRecorder::count(AudioEvent event) const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [&](auto& r) { return r.event == event; }));
}

int AudioRecorder::count(AudioEvent event, std::string_view clip) const {
    return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                          [&](auto& r) { return r.event == event && r.clip == clip; }));
}

// Searches from the newest back. The pointer leads into records_, so a later publish or clear()
// can invalidate it.
const AudioRecord* AudioRecorder::last(AudioEvent event) const {
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->event == event) return &*it;
    return nullptr;
}

}  // namespace engine
