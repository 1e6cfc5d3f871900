// A short message at the bottom of the screen, over every screen, for a few real seconds: where a shared
// picture went, or that it could not be shared. Made on first use.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

namespace engine::ui {
class UiText;
}

class ShareToast : public engine::Component {
  public:
    static constexpr int kSortOrder = 95;
    // Real seconds, so a paused game still sees it go.
    static constexpr float kShowSeconds = 2.5f;

    engine::Handle<engine::ui::UiText> label;
    engine::Handle<engine::SceneObject> panel;

    // The scene's toast, built when there is none yet.
    static ShareToast& Get();
    // Shows text (a localised text) at once, replacing one that shows.
    static void Show(const std::string& text);

    bool Showing() const;
    std::string Text() const;

  private:
    engine::Routine HideLater();
};
