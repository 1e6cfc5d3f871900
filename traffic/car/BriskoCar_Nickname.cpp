/*
 * Swaps a preset name for "AI_" plus a random number, such as AI_7; players and unnamed cars keep
 * theirs.
 */
#include "traffic/car/BriskoCar_Nickname.h"

#include "engine/core/Random.h"

namespace BriskoTools {

void BriskoCar_Nickname::onFirstFrame() {
    if (isPlayer || nickname == "*none*") return;
    generatedAINum = engine::Random::shared().rangeI(0, 30);
    nickname = "AI_" + std::to_string(generatedAINum);
}

}  // namespace BriskoTools
