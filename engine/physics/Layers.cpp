/*
 * Keeps one table that ties layer names to indices 0-31 and gives each layer a 32-bit row of the
 * layers it collides with. The table fills from the JSON asset on first use: names are placed
 * first, because the pairs that must not collide are then looked up by name. Lookups and collision
 * changes pass through that lazy load, and detail::g_layerRows publishes a raw pointer to the
 * rows. The static reset drops contents and pointer together, so the next use reads the asset
 * again.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/AssetReader.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// An empty entry in names marks a free index. nameLayer writes names and ids together to keep the
// two directions in step.
struct LayerTable {
    bool loaded = false;
    std::array<std::string, Layers::kCount> names;
    std::map<std::string, int, std::less<>> ids;
    // Bit b of matrix[a] set means a and b collide; writers change both rows, so the matrix stays
    // symmetric.
    std::array<uint32_t, Layers::kCount> matrix;
};

LayerTable& raw() {
    static LayerTable t;
    return t;
}

void nameLayer(LayerTable& t, const std::string& name, int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::error("[Physics] Layers.json: layer \"" + name + "\" has index " + std::to_string(layer) +
                   ", outside 0-31; ignored.");
        return;
    }
    // With "A" already at 3, "B" at 3 is refused and gets no id at all.
    if (t.ids.count(name) || !t.names[static_cast<size_t>(layer)].empty()) {
        Log::error("[Physics] Layers.json: \"" + name + "\" or index " + std::to_string(layer) +
                   " is named twice; the first one stays.");
        return;
    }
    t.names[static_cast<size_t>(layer)] = name;
    t.ids[name] = layer;
}

void readLayers(LayerTable& t, const AssetReader& json) {
    if (!json.find("layers") || !json.find("layers")->is_object()) {
        Log::error("[Physics] Layers.json has no \"layers\" object; only \"Default\" is named.");
        return;
    }
    // Held back until the usable indices are placed: if "A" has a bad index and "B" has 0, B keeps
    // 0 and A takes 1.
    std::vector<std::string> unplaced;
    for (const auto& [name, value] : json.members("layers", Layers::kCount)) {
        std::int64_t layer = -1;
        if (AssetReader::toInteger(*value, 0, Layers::kCount - 1, layer))
            nameLayer(t, name, static_cast<int>(layer));
        else
            unplaced.push_back(name);
    }
    // Objects find their layers by name, so a broken index still gets a layer of its own rather
    // than leaving every object of that name without one.
    for (const std::string& name : unplaced) {
        int free = 0;
        while (free < Layers::kCount && !t.names[static_cast<size_t>(free)].empty()) ++free;
        if (free == Layers::kCount || t.ids.count(name)) {
            Log::error("[Physics] Layers.json: layer \"" + name + "\" has no index from 0 to 31; ignored.");
            continue;
        }
        Log::error("[Physics] Layers.json: layer \"" + name + "\" has no index from 0 to 31; it takes the free index " +
                   std::to_string(free) + ".");
        nameLayer(t, name, free);
    }
}

void readMatrix(LayerTable& t, const AssetReader& json) {
    // Each pair of layers at most once, so more entries than that are a broken file.
    for (const nlohmann::json* pair : json.entries("noCollision", Layers::kCount * Layers::kCount)) {
        if (!pair->is_array() || pair->size() != 2 || !(*pair)[0].is_string() || !(*pair)[1].is_string()) {
            Log::error("[Physics] Layers.json: a \"noCollision\" entry is not a pair of names; ignored.");
            continue;
        }
        auto a = t.ids.find((*pair)[0].get<std::string>());
        auto b = t.ids.find((*pair)[1].get<std::string>());
        if (a == t.ids.end() || b == t.ids.end()) {
            Log::error("[Physics] Layers.json: \"noCollision\" names an unknown layer; ignored.");
            continue;
        }
        // For layers 2 and 5, row 2 loses bit 5 and row 5 loses bit 2. A pair naming one layer
        // twice stops it colliding with itself.
        t.matrix[static_cast<size_t>(a->second)] &= ~(1u << b->second);
        t.matrix[static_cast<size_t>(b->second)] &= ~(1u << a->second);
    }
}

LayerTable& table() {
    LayerTable& t = raw();
    if (t.loaded) return t;
    // Set before reading, so a missing file is reported once and not retried until the reset.
    t.loaded = true;
    // Must precede readMatrix, which only clears bits.
    t.matrix.fill(Layers::kAll);
    auto json = Resources::loadJson("Physics/Layers");
    if (!json) {
        Log::error("[Physics] assets/Physics/Layers.json is missing; only \"Default\" is named.");
    } else {
        const AssetReader reader(*json, "Physics", "Layers.json");
        readLayers(t, reader);
        readMatrix(t, reader);
    }
    // Runs last, so a name the file gave index 0, or another index it gave "Default", stands.
    if (t.names[0].empty() && !t.ids.count("Default")) nameLayer(t, "Default", 0);
    return t;
}

ENGINE_STATIC_RESET([] {
    // Goes through raw(), since table() would load the asset just to discard it.
    raw() = LayerTable{};
    detail::g_layerRows = nullptr;
});

bool valid(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

// Returns -1 for an unknown name, so callers must check before shifting by it.
int Layers::id(std::string_view name) {
    const LayerTable& t = table();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    Log::error("[Physics] No layer is named \"" + std::string(name) + "\".");
    return -1;
}

const std::string& Layers::name(int layer) {
    static const std::string none;
    return valid(layer) ? table().names[static_cast<size_t>(layer)] : none;
}

// Unknown names are logged by id and skipped; ids 0 and 3 give 1 | 8 = 9, and no known name gives
// 0.
uint32_t Layers::mask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (std::string_view n : names)
        if (int l = id(n); l >= 0) m |= 1u << l;
    return m;
}

uint32_t Layers::mask(const std::vector<std::string>& names) {
    uint32_t m = 0;
    for (const std::string& n : names)
        if (int l = id(n); l >= 0) m |= 1u << l;
    return m;
}

// The rows live in static storage and setCollides edits them in place, so the pointer sees later
// changes.
const uint32_t* Layers::loadRows() {
    detail::g_layerRows = table().matrix.data();
    return detail::g_layerRows;
}

void Layers::setCollides(int a, int b, bool on) {
    if (!valid(a) || !valid(b)) {
        Log::error("[Physics] setCollides: layers " + std::to_string(a) + " and " + std::to_string(b) +
                   " must both be 0-31.");
        return;
    }
    // Loads first if needed, so the change lands on top of the file's rows instead of being
    // overwritten by them.
    LayerTable& t = table();
    auto set = [&](int x, int y) {
        uint32_t& row = t.matrix[static_cast<size_t>(x)];
        row = on ? (row | (1u << y)) : (row & ~(1u << y));
    };
    set(a, b);
    set(b, a);
}

// Overwrites whatever layer each descendant had, parent before children.
void Layers::setLayerRecursive(SceneObject& obj, int layer) {
    obj.setLayer(layer);
    for (SceneObject* child : obj.children()) setLayerRecursive(*child, layer);
}

}  // namespace engine
