/*
 * Turns one JSON row into a SoundRecipe ready to render, or throws at the first thing that does
 * not fit, so a half-read recipe never reaches the caller. fromJson is the way in: it reads the
 * clip-wide settings, then hands the layers to readLayers and the tracks to readTrack, which uses
 * readLayers again for its voice. Both ways of writing notes, objects and the compact text, end as
 * the same Note values, with pitches named in either going through noteFrequency. The small
 * readers share the helpers for field names, ranges and counts, and nothing is kept between calls.
 */
#include "engine/audio/SoundRecipe.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
namespace {

using Envelope = SoundRecipe::Envelope;
using Modulation = SoundRecipe::Modulation;
using Filter = SoundRecipe::Filter;
using Layer = SoundRecipe::Layer;
using Note = SoundRecipe::Note;
using Track = SoundRecipe::Track;
using Wave = SoundRecipe::Wave;
using LfoShape = SoundRecipe::LfoShape;
using FilterKind = SoundRecipe::FilterKind;

using nlohmann::json;

// The noreturn mark lets value-returning functions such as choice end on a call to this without a
// return after it.
[[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error(why);
}

// Recipes are hand-written, so a misspelt field is an error rather than a silent default.
void checkFields(const json& obj, std::string_view where, std::initializer_list<std::string_view> known) {
    // Without this test a list or a number would read as all defaults, because contains() answers
    // false on anything but an object.
    if (!obj.is_object()) fail(std::string(where) + " must be an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& key = it.key();
        // A key starting with an underscore may hold anything and is ignored, which leaves room
        // for remarks in the JSON.
        if (!key.empty() && key[0] == '_') continue;
        bool ok = false;
        for (auto k : known) ok = ok || k == key;
        if (!ok) fail("unknown field '" + key + "' in " + std::string(where));
    }
}

// Only a value that is present is checked; the fallback is returned as it is and may lie outside
// [lo, hi]. Callers use that to tell a missing field from a written one. A null counts as present
// and fails as not a number.
float number(const json& obj, const char* key, float fallback, float lo, float hi) {
    if (!obj.contains(key)) return fallback;
    // Reading a missing key from a const json is undefined behaviour, so the contains() test has
    // to come first.
    const json& v = obj[key];
    if (!v.is_number()) fail(std::string("'") + key + "' must be a number");
    const auto f = v.get<double>();
    // The test runs on the double, before narrowing, so a huge value is refused rather than turned
    // into a float infinity.
    if (!std::isfinite(f) || f < lo || f > hi) fail(std::string("'") + key + "' is out of range");
    return static_cast<float>(f);
}

// Names match exactly, case included: "sine" is found, "Sine" throws.
template <class E>
E choice(const json& obj, const char* key, E fallback,
         std::initializer_list<std::pair<std::string_view, E>> names) {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_string()) fail(std::string("'") + key + "' must be a name");
    const auto text = obj[key].get<std::string>();
    for (auto& [n, e] : names)
        if (n == text) return e;
    fail("unknown " + std::string(key) + " '" + text + "'");
}

constexpr float kMaxHz = 20000;
constexpr float kMaxSeconds = 60;
// Far above what the shipped recipes use; they bound the work of rendering one clip.
constexpr std::size_t kMaxLayers = 32;
constexpr std::size_t kMaxFilters = 8;
constexpr std::size_t kMaxTracks = 16;
constexpr std::size_t kMaxNotes = 1024;
constexpr std::size_t kMaxNoteLayers = 8192;  // every note of every track times its voice's layers
constexpr std::size_t kMaxSequenceChars = 16384;

// A count equal to the limit passes. Lists are checked before their elements are read, so an
// oversized one costs no parsing into recipe types.
void checkCount(std::size_t count, std::size_t most, const char* what) {
    if (count > most)
        fail("too many " + std::string(what) + " (" + std::to_string(count) + "; at most " + std::to_string(most) +
             ")");
}

Envelope readEnvelope(const json& j) {
    checkFields(j, "env", {"attack", "decay", "sustain", "release"});
    Envelope e;
    e.attack = number(j, "attack", e.attack, 0, kMaxSeconds);
    e.decay = number(j, "decay", e.decay, 0, kMaxSeconds);
    e.sustain = number(j, "sustain", e.sustain, 0, 1);
    e.release = number(j, "release", e.release, 0, kMaxSeconds);
    return e;
}

// maxDepth carries the unit of the caller's depth: semitones for vibrato, a share of the level for
// tremolo.
Modulation readModulation(const json& j, const char* where, float maxDepth) {
    checkFields(j, where, {"rate", "depth", "shape"});
    Modulation m;
    m.rate = number(j, "rate", 0, 0, 200);
    m.depth = number(j, "depth", 0, 0, maxDepth);
    m.shape =
        choice(j, "shape", LfoShape::Sine,
               {{"sine", LfoShape::Sine}, {"triangle", LfoShape::Triangle}, {"square", LfoShape::Square}});
    return m;
}

Filter readFilter(const json& j) {
    checkFields(j, "filter", {"type", "cutoff", "cutoffEnd", "poles"});
    Filter f;
    f.kind = choice(j, "type", FilterKind::LowPass,
                    {{"lowpass", FilterKind::LowPass}, {"highpass", FilterKind::HighPass}});
    if (!j.contains("cutoff")) fail("filter needs a cutoff");
    // The lower bound of 1 matters to a sweeping filter, where the synthesiser divides cutoffEnd
    // by cutoff.
    f.cutoff = number(j, "cutoff", f.cutoff, 1, kMaxHz);
    f.cutoffEnd = number(j, "cutoffEnd", 0, 0, kMaxHz);
    f.poles = math::checkedCast<int>(number(j, "poles", 1, 1, 4), 1);
    return f;
}

Layer readLayer(const json& j, bool inVoice) {
    checkFields(j, "layer",
                {"wave", "freq", "ratio", "duty", "sweep", "sweepTime", "gain", "start", "length", "env",
                 "vibrato", "tremolo", "filter"});
    Layer l;
    if (!j.contains("wave")) fail("layer needs a wave");
    l.wave = choice(j, "wave", Wave::Sine,
                    {{"sine", Wave::Sine},
                     {"square", Wave::Square},
                     {"saw", Wave::Saw},
                     {"triangle", Wave::Triangle},
                     {"noise", Wave::Noise}});
    l.freq = number(j, "freq", 0, 0, kMaxHz);
    // Two cases may leave freq at 0: a voice layer, which takes its pitch from the note, and
    // noise, which is then white.
    if (!inVoice && l.wave != Wave::Noise && l.freq <= 0) fail("a tone layer needs a freq above 0");
    l.ratio = number(j, "ratio", 1, 0.01f, 64);
    l.duty = number(j, "duty", 0.5f, 0.01f, 0.99f);
    l.sweep = number(j, "sweep", 0, -96, 96);
    l.sweepTime = number(j, "sweepTime", 0, 0, kMaxSeconds);
    l.gain = number(j, "gain", 1, 0, 4);
    l.start = number(j, "start", 0, 0, kMaxSeconds);
    // The fallback of -1 means "no length given" and can only come from leaving the field out; a
    // written -1 is out of range.
    l.length = number(j, "length", -1, 0, kMaxSeconds);
    if (j.contains("env")) l.env = readEnvelope(j["env"]);
    if (j.contains("vibrato")) l.vibrato = readModulation(j["vibrato"], "vibrato", 24);
    // At depth 1 the level just touches silence; anything deeper would turn it negative and flip
    // the wave.
    if (j.contains("tremolo")) l.tremolo = readModulation(j["tremolo"], "tremolo", 1);
    if (j.contains("filter")) {
        const json& f = j["filter"];
        // A single filter object and a list are both accepted. List order is kept, and the
        // synthesiser feeds each filter's output to the next.
        if (f.is_array()) {
            checkCount(f.size(), kMaxFilters, "filters");
            for (const json& one : f) l.filters.push_back(readFilter(one));
        } else {
            l.filters.push_back(readFilter(f));
        }
    }
    return l;
}

std::vector<Layer> readLayers(const json& j, bool inVoice) {
    if (!j.is_array() || j.empty())
        fail(inVoice ? "'voice' must be a list of layers" : "'layers' must be a list of layers");
    checkCount(j.size(), kMaxLayers, "layers");
    std::vector<Layer> out;
    for (const json& one : j) out.push_back(readLayer(one, inVoice));
    return out;
}

Note readNote(const json& j) {
    checkFields(j, "note", {"at", "len", "note", "freq", "gain"});
    Note n;
    n.at = number(j, "at", 0, 0, 10000);
    n.len = number(j, "len", 1, 0.001f, 10000);
    n.gain = number(j, "gain", 1, 0, 4);
    // A 'note' wins over 'freq', which is then neither used nor range-checked.
    if (j.contains("note")) {
        if (!j["note"].is_string()) fail("'note' must be a note name");
        n.freq = SoundRecipe::noteFrequency(j["note"].get<std::string>());
    } else {
        // The fallback 0 lies below the allowed minimum of 1, so a 0 here can only mean that both
        // fields are missing.
        n.freq = number(j, "freq", 0, 1, kMaxHz);
        if (n.freq <= 0) fail("a note needs 'note' or 'freq'");
    }
    return n;
}

float parseBeats(const std::string& text, const std::string& token) {
    float v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The whole text must be consumed, so "1s" fails, as does the empty text of "C4:". Writing !(v
    // > 0) also catches NaN, which v <= 0 would let through.
    if (ec != std::errc() || ptr != end || !(v > 0) || v > 10000) fail("bad length in note '" + token + "'");
    return v;
}

// "C4:1 E4+G4:0.5 -:2": notes in order, each lasting its beats (1 when left out); '-' rests; '+' makes
// chords.
void readSequence(const std::string& seq, std::vector<Note>& out) {
    // Rests add no notes, so the note limit alone would not bound a long text.
    checkCount(seq.size(), kMaxSequenceChars, "characters in 'seq'");
    std::istringstream in(seq);
    std::string token;
    // Beats from the start of the track. In "C4:1 E4+G4:0.5 -:2", C4 lands at 0, E4 and G4 both at
    // 1, and the rest runs from 1.5 to 3.5.
    float at = 0;
    while (in >> token) {
        const size_t colon = token.find(':');
        const std::string pitches = token.substr(0, colon);
        const float len = colon == std::string::npos ? 1.0f : parseBeats(token.substr(colon + 1), token);
        if (pitches != "-") {
            size_t from = 0;
            for (;;) {
                const size_t plus = pitches.find('+', from);
                // out may already hold the track's 'notes' list, so the limit covers both sources
                // together.
                checkCount(out.size() + 1, kMaxNotes, "notes");
                // For the last pitch plus is npos; the count is then huge and substr stops at the
                // end of the text. A trailing '+' yields an empty name, which noteFrequency
                // rejects.
                out.push_back({at, len, SoundRecipe::noteFrequency(pitches.substr(from, plus - from)), 1});
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        at += len;
    }
}

Track readTrack(const json& j) {
    checkFields(j, "track", {"voice", "notes", "seq", "gain"});
    Track t;
    if (!j.contains("voice")) fail("track needs a voice");
    t.voice = readLayers(j["voice"], true);
    t.gain = number(j, "gain", 1, 0, 4);
    if (j.contains("notes")) {
        if (!j["notes"].is_array()) fail("'notes' must be a list");
        checkCount(j["notes"].size(), kMaxNotes, "notes");
        for (const json& n : j["notes"]) t.notes.push_back(readNote(n));
    }
    if (j.contains("seq")) {
        if (!j["seq"].is_string()) fail("'seq' must be text");
        // These notes are added to any from 'notes' and start again at beat 0, so the two sound
        // together.
        readSequence(j["seq"].get<std::string>(), t.notes);
    }
    // Also reached by a 'seq' made only of rests.
    if (t.notes.empty()) fail("track has no notes");
    return t;
}

}  // namespace

float SoundRecipe::noteFrequency(const std::string& name) {
    if (name == "x") return 261.6256f;
    // Semitones above C, since octave numbers change at C and not at A.
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') fail("bad note name '" + name + "'");
    int semi = kSemis[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        semi++, at++;
    else if (name[at] == 'b')
        semi--, at++;
    // The length is compared first, so "C#" fails before name[at] is read as an octave. Exactly
    // one digit, 0 to 8, may follow.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') fail("bad note name '" + name + "'");
    const int octave = name[at] - '0';
    // A is 9 semitones above C, hence the 9. "C#5" gives 1 - 9 + 12 = 4, about 554.4 Hz, and "Db5"
    // gives the same. "Cb4" gives -10, which is B3.
    const int fromA4 = semi - 9 + (octave - 4) * 12;
    return 440.0f * std::exp2(static_cast<float>(fromA4) / 12.0f);
}

SoundRecipe SoundRecipe::fromJson(const json& row) {
    checkFields(row, "recipe",
                {"duration", "beats", "gain", "bpm", "loop", "sampleRate", "seed", "layers", "tracks"});
    SoundRecipe r;
    // Must be read before 'beats', which needs the tempo; the minimum of 1 also keeps
    // secondsPerBeat from dividing by zero.
    r.bpm = number(row, "bpm", r.bpm, 1, 1000);
    r.duration = number(row, "duration", 0, 0, kMaxSeconds);
    // Replaces 'duration' when both are given. 8 beats at 120 bpm make 8 * 0.5 = 4 seconds.
    if (row.contains("beats")) r.duration = number(row, "beats", 0, 0, 10000) * r.secondsPerBeat();
    // Only 'beats' can get here with too much, as 'duration' was already held to the limit.
    if (r.duration > kMaxSeconds) fail("recipe is longer than a minute");
    r.gain = number(row, "gain", 1, 0, 4);
    if (row.contains("loop")) {
        if (!row["loop"].is_boolean()) fail("'loop' must be true or false");
        r.loop = row["loop"].get<bool>();
    }
    r.sampleRate =
        math::checkedCast<int>(number(row, "sampleRate", static_cast<float>(r.sampleRate), 8000, 96000), r.sampleRate);
    r.seed = math::checkedCast<int>(number(row, "seed", 0, 0, 1e9f), 0);
    if (row.contains("layers")) r.layers = readLayers(row["layers"], false);
    if (row.contains("tracks")) {
        if (!row["tracks"].is_array()) fail("'tracks' must be a list");
        checkCount(row["tracks"].size(), kMaxTracks, "tracks");
        for (const json& t : row["tracks"]) r.tracks.push_back(readTrack(t));
        // The synthesiser renders each voice layer once per note, so the product is what costs
        // time. The separate limits alone would allow 16 * 1024 * 32 = 524288 of them.
        std::size_t noteLayers = 0;
        for (const Track& t : r.tracks) noteLayers += t.notes.size() * t.voice.size();
        checkCount(noteLayers, kMaxNoteLayers, "note layers");
    }
    if (r.layers.empty() && r.tracks.empty()) fail("recipe has no layers and no tracks");
    // A duration of 0 otherwise means "until the last sound ends", but a loop layer without a
    // length takes its length from the duration and would get none.
    if (r.loop && r.duration <= 0) fail("a loop needs a duration");
    return r;
}

}  // namespace engine
