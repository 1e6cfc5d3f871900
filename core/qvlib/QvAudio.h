// Global sound settings of the utility library.
#pragma once

namespace QvLib {

class QvAudio {
public:
    // Every game sound's volume is multiplied by this (the audio setting: 1, 0.5 or 0).
    static inline float AUDIO_MULTIPLIER = 1.0f;
};

}  // namespace QvLib
