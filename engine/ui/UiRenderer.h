// Draws a UiDrawList with OpenGL 3.3 core: one shader, one vertex buffer, atlas pages uploaded as they
// change. Needs a current context for its whole life.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine::ui {

class UiDrawList;

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(const UiDrawList& list, Vec2 viewportPixels);
    // The context is gone, and its objects with it: forget them without calling GL.
    void abandon();

  private:
    bool ready();
    void uploadAtlas();

    uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
    int texLocation_ = -1;
    std::vector<uint32_t> pages_;
    std::vector<uint64_t> versions_;
    bool failed_ = false;
};

}  // namespace engine::ui
