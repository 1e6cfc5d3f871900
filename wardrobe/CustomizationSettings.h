// The wardrobe's settings asset: the whistle sounds a prop may blow (nothing in the game reads them).
#pragma once
#include <memory>
#include <vector>

namespace QvLib {
class SFXGroup;
}

struct CustomizationSettings {
    std::vector<std::shared_ptr<const QvLib::SFXGroup>> WhistleSounds;
};
