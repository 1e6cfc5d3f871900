// The 32 named collision layers (from assets/Physics/Layers.json) and the symmetric matrix of
// which layers collide; by default every layer collides with every other.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

namespace detail {
// The matrix's rows once the table is loaded, until the table is reset.
inline const uint32_t* g_layerRows = nullptr;
}  // namespace detail

class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAll = 0xFFFFFFFFu;

    // Unknown names give -1 and an error line.
    static int id(std::string_view name);
    // Empty for an unnamed layer.
    static const std::string& name(int layer);
    // Unknown names are reported and left out.
    static uint32_t mask(std::initializer_list<std::string_view> names);
    static uint32_t mask(const std::vector<std::string>& names);
    static bool inMask(uint32_t mask, int layer) {
        return layer >= 0 && layer < kCount && (mask >> layer) & 1u;
    }

    // Inline: the contact gate asks it for every pair of every step.
    static bool collides(int a, int b) {
        if (a < 0 || a >= kCount || b < 0 || b >= kCount) return false;
        const uint32_t* rows = detail::g_layerRows ? detail::g_layerRows : loadRows();
        return (rows[a] >> b) & 1u;
    }
    // Symmetric: (a, b) and (b, a) change together.
    static void setCollides(int a, int b, bool on);

    // The object and its whole subtree, inactive parts included.
    static void setLayerRecursive(SceneObject& obj, int layer);

  private:
    static const uint32_t* loadRows();
};

}  // namespace engine
