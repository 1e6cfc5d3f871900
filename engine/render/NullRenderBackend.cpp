/*
 * Stands in for real drawing by answering pixel reads with a solid image in a camera's clear
 * colour; no visuals appear in it.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

Image NullRenderBackend::readScreen(int, int, int width, int height) {
    Image img(width, height, 3);
    const Camera* cam = Camera::main();
    img.fill(cam ? cam->clearColor() : Color{0, 0, 0, 1});
    return img;
}

Image NullRenderBackend::readTarget(const RenderTarget& target) {
    Image img(target.width(), target.height(), 4);
    const Camera* first = nullptr;
    if (const Renderer* r = Renderer::find())
        for (const Camera* c : r->cameras())
            if (c->target().get() == &target && c->enabled() && (!first || c->depth() < first->depth()))
                first = c;
    if (first && first->clearFlags() == ClearFlags::Color) img.fill(first->clearColor());
    return img;
}

}  // namespace engine
