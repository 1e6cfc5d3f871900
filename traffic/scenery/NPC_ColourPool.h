// The colours a background figure may wear, per body part (data asset "NPC_ColourPool").
#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

class NPC_ColourPool {
  public:
    static constexpr const char* typeTag = "NPC_ColourPool";
    enum class NPC_Part { Hair = 0, Skin = 1, Top = 2, Bottom = 3, Shoes = 4 };

    std::vector<engine::Color> Skin, Hair, Top, Bottom, Shoes;

    // A part's list; for any other value a list holding only white.
    std::vector<engine::Color> GetColorPaletteForPart(NPC_Part part) const;
    // Lists that are missing or not colours stay empty.
    static NPC_ColourPool fromJson(const nlohmann::json& json);
};
