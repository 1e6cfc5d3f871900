/*
 * Pointer events go through the selectable base and come out as press, release and click events. A
 * click raises the code handlers first, then runs the bindings made by name in the order they were
 * added. Names are looked up again on every click, so a target may be created after the binding is
 * made, and a failed lookup logs an error and leaves the other bindings to run.
 */
#include "engine/ui/UiButton.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/scene/CallRegistry.h"

namespace engine::ui {
namespace {

SceneObject* findByPath(const std::string& path) {
    if (!World::exists()) return nullptr;
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& r : World::current().roots()) {
        // Roots may share a name: when the rest of the path is not found under one, the search
        // goes on to the next.
        if (!r->alive() || r->isTemplate() || r->name() != root) continue;
        if (slash == std::string::npos) return r.get();
        if (SceneObject* o = r->find(std::string_view(path).substr(slash + 1))) return o;
    }
    return nullptr;
}

}  // namespace

void UiButton::bindClick(std::string objectPath, std::string componentType, std::string method) {
    bindings_.push_back(Binding{std::move(objectPath), std::move(componentType), std::move(method)});
}

void UiButton::callBinding(const Binding& b) const {
    SceneObject* target = findByPath(b.path);
    Component* comp = nullptr;
    if (target)
        for (const auto& c : target->components()) {
            if (!c->alive()) continue;
            // For the type "Menu", "game::Menu" matches but "game::SubMenu" does not, since the
            // "::" is part of the suffix.
            const std::string name = c->typeName();
            // Either the full name or the name without its namespace.
            if (name == b.type || (name.size() > b.type.size() && name.ends_with("::" + b.type))) {
                comp = c.get();
                break;
            }
        }
    auto invoke = comp ? CallRegistry::findCallable(*comp, b.method) : nullptr;
    if (!invoke) {
        Log::error("[ UI ] Button '" + object().name() + "' cannot call " + b.type + "." + b.method +
                   " on '" + b.path + "'.");
        return;
    }
    invoke(*comp);
}

void UiButton::onPointerPress(const UiPointer& p) {
    if (!isInteractable()) return;
    UiSelectable::onPointerPress(p);
    press_.raise();
}

void UiButton::onPointerRelease(const UiPointer& p) {
    // Read before the base handles the release, so the event depends on the state the press left
    // behind.
    const bool wasPressed = pressed();
    UiSelectable::onPointerRelease(p);
    if (wasPressed) release_.raise();
}

void UiButton::onPointerClick(const UiPointer&) {
    if (!isInteractable()) return;
    click_.raise();
    // Iterates over a copy, so a called method may bind further clicks without invalidating the
    // loop.
    for (const Binding& b : std::vector<Binding>(bindings_)) callBinding(b);
}

}  // namespace engine::ui
