/*
 * Colours and floats sit in two separate lists searched from the front, which suits a handful of
 * names. The setters overwrite an existing name, so a name occurs at most once per list, and one
 * name may hold both a colour and a float.
 */
#include "engine/render/PropertyBlock.h"

namespace engine {

// The pointer leads into the vector, so it is good only until a new colour is added or the block
// is cleared.
const Color* PropertyBlock::findColor(std::string_view name) const {
    for (const auto& [k, v] : colors_)
        if (k == name) return &v;
    return nullptr;
}

const float* PropertyBlock::findFloat(std::string_view name) const {
    for (const auto& [k, v] : floats_)
        if (k == name) return &v;
    return nullptr;
}

Color PropertyBlock::color(std::string_view name) const {
    const Color* c = findColor(name);
    return c ? *c : Color{0, 0, 0, 0};
}

void PropertyBlock::setColor(std::string_view name, const Color& c) {
    for (auto& [k, v] : colors_)
        if (k == name) {
            v = c;
            return;
        }
    colors_.emplace_back(std::string(name), c);
}

float PropertyBlock::getFloat(std::string_view name) const {
    const float* f = findFloat(name);
    return f ? *f : 0.0f;
}

void PropertyBlock::setFloat(std::string_view name, float value) {
    for (auto& [k, v] : floats_)
        if (k == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

void PropertyBlock::clear() {
    colors_.clear();
    floats_.clear();
}

}  // namespace engine
