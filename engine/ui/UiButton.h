// A pressable element: press and release events, and a click on release over the same button that
// took the press, while it is interactable.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSelectable.h"

namespace engine::ui {

class UiButton : public UiSelectable {
  public:
    UiEvent<>& click() { return click_; }
    UiEvent<>& press() { return press_; }
    UiEvent<>& release() { return release_; }

    // A handler bound by name, as scene data does: the object at path (from a root, "A/B/C"), its
    // component of that type name, and a method registered with ENGINE_CALLABLE.
    void bindClick(std::string objectPath, std::string componentType, std::string method);

    void onPointerPress(const UiPointer& p) override;
    void onPointerRelease(const UiPointer& p) override;
    void onPointerClick(const UiPointer& p) override;

  private:
    struct Binding {
        std::string path, type, method;
    };
    void callBinding(const Binding& b) const;

    UiEvent<> click_, press_, release_;
    std::vector<Binding> bindings_;
};

}  // namespace engine::ui
