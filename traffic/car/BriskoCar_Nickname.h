// A car's nickname: computer cars with a name get a numbered one when they start; nothing reads it.
#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace BriskoTools {

class BriskoCar_Nickname : public engine::Component {
public:
    std::string nickname = "*none*";
    bool isPlayer = false;
    int generatedAINum = 0;

    void onFirstFrame() override;
};

}  // namespace BriskoTools
