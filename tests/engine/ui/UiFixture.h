// A headless world with a 1080x1920 screen and helpers to build interface trees and drive pointers.
#pragma once
#include <string>

#include "engine/ui/ScreenSize.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "tests/support/WorldFixture.h"

namespace test {

class UiFixture : public WorldFixture {
  protected:
    // Started at once, so elements built by a test join the interface as they are added.
    UiFixture() {
        engine::ui::setScreenSize(engine::Vec2(1080.0f, 1920.0f));
        world->start();
    }

    engine::SceneObject& canvas(int sortOrder = 0, const std::string& name = "Canvas") {
        auto& o = world->create(name);
        o.add<engine::ui::UiCanvas>().setSortOrder(sortOrder);
        return o;
    }
    // A rect anchored at the parent's centre: centre offset and size in canvas units.
    engine::SceneObject& box(engine::SceneObject& parent, engine::Vec2 center, engine::Vec2 size,
                             const std::string& name = "Box") {
        auto& o = world->create(name, &parent);
        o.add<engine::ui::UiRect>().place(engine::Vec2(0.5f), center, size);
        return o;
    }
    engine::SceneObject& image(engine::SceneObject& parent, engine::Vec2 center, engine::Vec2 size,
                               const std::string& name = "Image") {
        auto& o = box(parent, center, size, name);
        o.add<engine::ui::UiImage>();
        return o;
    }
    // Screen point of a canvas-centre offset (scale 1, screen centre at 540, 960).
    static engine::Vec2 at(float x, float y) { return engine::Vec2(540.0f + x, 960.0f + y); }

    void feed(int id, engine::ui::PointerPhase phase, engine::Vec2 p) {
        engine::ui::Ui::feedPointer(id, phase, p);
    }
    void press(engine::Vec2 p, int id = 0) { feed(id, engine::ui::PointerPhase::Began, p); }
    void move(engine::Vec2 p, int id = 0) { feed(id, engine::ui::PointerPhase::Moved, p); }
    void release(engine::Vec2 p, int id = 0) { feed(id, engine::ui::PointerPhase::Ended, p); }
    // Pointer events reach the elements in the next frame's pointer phase.
    void step(int n = 1) { frames(n); }
};

}  // namespace test
