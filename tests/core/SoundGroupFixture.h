// A headless world on the null audio device with a seeded shared random source, and sound groups
// built in code from clips of exact lengths.
#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/qvlib/QvAudio.h"
#include "core/qvlib/SFXGroup.h"
#include "engine/core/Random.h"
#include "tests/engine/audio/AudioFixture.h"

namespace test {

class SoundGroupFixture : public AudioFixture {
  protected:
    static constexpr int kSeed = 20240611;

    SoundGroupFixture() { engine::Random::shared().seed(kSeed); }

    // One clip of `seconds` per name.
    static std::shared_ptr<QvLib::SFXGroup> group(std::initializer_list<const char*> names,
                                                  double seconds = 0.5) {
        auto g = std::make_shared<QvLib::SFXGroup>();
        for (const char* n : names) g->Clips.push_back(clipOf(seconds, n));
        return g;
    }

    // The shared source's next draws, replayed from the same seed.
    engine::Rng twin{kSeed};

    std::vector<engine::SceneObject*> objectsNamed(const std::string& name) const {
        std::vector<engine::SceneObject*> out;
        for (const auto& r : world->roots())
            if (r->alive() && r->name() == name) out.push_back(r.get());
        return out;
    }
};

}  // namespace test
