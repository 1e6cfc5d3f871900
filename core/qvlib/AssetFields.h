// Reading of a sound data asset's fields: the engine's one asset reader, plus the curve and clip
// fields sound assets carry.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Curve.h"
#include "engine/platform/AssetReader.h"

namespace engine {
class SoundClip;
}

namespace QvLib {

class AssetFields : public engine::AssetReader {
  public:
    using engine::AssetReader::AssetReader;

    // Inline {"keys": [...]} or the path of a curve asset; anything else gives a curve without keys.
    engine::Curve curve(std::string_view key) const;
    // A clip name of the clip bank; null, absent or unknown gives none (unknown with a warning).
    std::shared_ptr<const engine::SoundClip> clip(std::string_view key) const;
    // A list of clip names; an entry that names no clip stays in the list as none.
    std::vector<std::shared_ptr<const engine::SoundClip>> clips(std::string_view key) const;

  private:
    std::shared_ptr<const engine::SoundClip> clipNamed(const nlohmann::json& entry) const;
};

}  // namespace QvLib
