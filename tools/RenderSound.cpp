// Renders one sound recipe of assets/Audio/SoundRecipes.json to a 16-bit mono WAV file for listening:
//   zorvik_render_sound NAME [FILE.wav]      (FILE defaults to NAME.wav)
#include <cstdio>
#include <string>

#include "engine/audio/ClipBank.h"
#include "engine/audio/SoundClip.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s NAME [FILE.wav]\n", argv[0]);
        return 2;
    }
    const std::string name = argv[1];
    const std::string file = argc > 2 ? argv[2] : name + ".wav";
    if (!engine::ClipBank::has(name)) {
        std::fprintf(stderr, "no sound recipe named '%s'\n", name.c_str());
        return 1;
    }
    const auto clip = engine::ClipBank::get(name);
    if (!clip->saveWav(file)) return 1;
    std::printf("%s: %.3f s at %d Hz -> %s\n", name.c_str(), clip->length(), clip->sampleRate(),
                file.c_str());
    return 0;
}
