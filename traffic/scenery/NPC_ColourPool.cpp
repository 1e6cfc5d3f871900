/*
 * Reads a pool's five colour lists from JSON and hands them out by part, as copies.
 */
#include "traffic/scenery/NPC_ColourPool.h"

#include "engine/core/Log.h"

namespace {

// [r, g, b] or [r, g, b, a] in 0..1; anything else is skipped with a log line.
std::vector<engine::Color> colours(const nlohmann::json& json, const char* key) {
    std::vector<engine::Color> out;
    const auto it = json.find(key);
    // A missing key or a value that is no array gives an empty list without a log line.
    if (it == json.end() || !it->is_array()) return out;
    for (const auto& c : *it) {
        // The array and size tests come first because the indexing after them relies on them. A
        // fourth number is alpha; [1, 0.5, 0] gets alpha 1.
        if (!c.is_array() || c.size() < 3 || c.size() > 4 || !c[0].is_number() || !c[1].is_number() ||
            !c[2].is_number() || (c.size() == 4 && !c[3].is_number())) {
            engine::Log::warning(std::string("[NPC_ColourPool] Skipped a colour of '") + key + "' that is not [r, g, b].");
            continue;
        }
        out.push_back({c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f});
    }
    return out;
}

}  // namespace

std::vector<engine::Color> NPC_ColourPool::GetColorPaletteForPart(NPC_Part part) const {
    switch (part) {
        case NPC_Part::Hair: return Hair;
        case NPC_Part::Skin: return Skin;
        case NPC_Part::Top: return Top;
        case NPC_Part::Bottom: return Bottom;
        case NPC_Part::Shoes: return Shoes;
    }
    // Reached only when the part matches no case. A known part without colours returns its empty
    // list, so callers must cope with that, as the civilian's Pick does.
    return {engine::Color{1, 1, 1, 1}};
}

NPC_ColourPool NPC_ColourPool::fromJson(const nlohmann::json& json) {
    NPC_ColourPool p;
    p.Skin = colours(json, "Skin");
    p.Hair = colours(json, "Hair");
    p.Top = colours(json, "Top");
    p.Bottom = colours(json, "Bottom");
    p.Shoes = colours(json, "Shoes");
    return p;
}
