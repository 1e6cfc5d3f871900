// One constant background noise under everything, started on the first frame.
#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace QvLib {
class SFXGroup;
}

class WorldSoundManager : public engine::Component {
  public:
    std::shared_ptr<const QvLib::SFXGroup> ambientNoise;

    void onFirstFrame() override;
};
