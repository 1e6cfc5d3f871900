// How the synthesiser builds one clip: layers of oscillators with envelopes, and note tracks for jingles.
// Read from one row of assets/Audio/SoundRecipes.json; a row that does not read throws with the reason.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

struct SoundRecipe {
    enum class Wave { Sine, Square, Saw, Triangle, Noise };
    enum class LfoShape { Sine, Triangle, Square };
    enum class FilterKind { LowPass, HighPass };

    struct Envelope {
        float attack = 0.002f, decay = 0.0f, sustain = 1.0f, release = 0.02f;
    };
    struct Modulation {
        float rate = 0;   // Hz
        float depth = 0;  // vibrato: semitones; tremolo: 0..1 of the level
        LfoShape shape = LfoShape::Sine;
    };
    struct Filter {
        FilterKind kind = FilterKind::LowPass;
        float cutoff = 1000;  // Hz at the start of the layer
        float cutoffEnd = 0;  // Hz at note-off; 0 keeps the cutoff
        int poles = 1;        // 1..4 identical one-pole stages, 6 dB per octave each
    };
    struct Layer {
        Wave wave = Wave::Sine;
        float freq = 0;       // Hz; 0 in a track voice follows the note
        float ratio = 1;      // multiplies the note frequency in a track voice
        float duty = 0.5f;    // square only
        float sweep = 0;      // semitones over sweepTime
        float sweepTime = 0;  // seconds; 0 = the layer's length
        float gain = 1;
        float start = 0;    // seconds after the clip (or the note) begins
        float length = -1;  // seconds to note-off; < 0 runs to the clip's end (or the note's)
        Envelope env;
        Modulation vibrato, tremolo;
        std::vector<Filter> filters;
    };
    struct Note {
        float at = 0;    // beats
        float len = 1;   // beats
        float freq = 0;  // Hz
        float gain = 1;
    };
    struct Track {
        std::vector<Layer> voice;
        std::vector<Note> notes;
        float gain = 1;
    };

    float duration = 0;  // seconds; 0 = until the last sound ends
    float gain = 1;
    float bpm = 60;     // beats per minute for note tracks
    bool loop = false;  // rendered so its end runs seamlessly into its start
    int sampleRate = 44100;
    int seed = 0;  // noise seed; 0 = derived from the clip name
    std::vector<Layer> layers;
    std::vector<Track> tracks;

    static SoundRecipe fromJson(const nlohmann::json& row);
    // "A4" = 440 Hz; "C#5", "Db5", "x" (a hit: middle C). Throws on anything else.
    static float noteFrequency(const std::string& name);
    float secondsPerBeat() const { return 60.0f / bpm; }
};

}  // namespace engine
