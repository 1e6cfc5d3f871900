// A dev scene for looking at the interface: a panel with English, Japanese and Arabic text, rich tags,
// a button, icons, a radial fill and a toggle. Registered as "UiCheck".
#pragma once

namespace engine {
class World;
}

namespace engine::ui {

class UiCheckScene {
  public:
    static constexpr const char* kName = "UiCheck";

    static void registerScene();
    static void build(World& world);
};

}  // namespace engine::ui
