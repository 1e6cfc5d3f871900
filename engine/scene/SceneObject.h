// A node of the scene: name, layer, active flag, transform, children and components.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Transform.h"

namespace engine {

enum class Inactive { Exclude, Include };

// Owns its components and child objects, and holds its transform by value. World and Transform are
// friends because they work on the private tree state directly. Copying is disabled.
class SceneObject : public Object {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeOwn() const { return activeOwn_; }
    bool activeInScene() const { return activeInScene_; }
    void setActive(bool on);
    bool isTemplate() const { return template_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return childViews_; }
    int childCount() const { return static_cast<int>(childViews_.size()); }
    // Throws std::out_of_range for a bad index; a negative one turns into a huge unsigned value
    // and throws as well.
    SceneObject* child(int i) const { return childViews_.at(static_cast<size_t>(i)); }
    // First direct child with this name ("a/b" walks a path).
    SceneObject* find(std::string_view path) const;
    SceneObject& root();
    // keepWorld true keeps the world pose, false keeps the local values; nullptr detaches to the scene root.
    void setParent(SceneObject* newParent, bool keepWorld = true);

    template <class T, class... Args>
    T& add(Args&&... args);

    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    // Calls f(T&) for each live component of type T, in order, without building a list.
    template <class T, class F>
    void forEachComponent(F&& f) const;
    template <class T>
    T* findInChildren(Inactive inactive = Inactive::Exclude);
    template <class T>
    std::vector<T*> findAllInChildren(Inactive inactive = Inactive::Exclude);
    template <class T>
    T* findInParents();

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;

    template <class T>
    static Component* cloneAs(const Component& c);
    void attachComponent(std::unique_ptr<Component> c);
    template <class F>
    void walk(Inactive inactive, F&& f);

    std::string name_;
    int layer_ = 0;
    bool activeOwn_ = true;
    // Separate from the object's own flag above and false at first, so a new object does not count
    // as active in the scene until this is set.
    bool activeInScene_ = false;
    bool template_ = false;
    bool kept_ = false;
    Transform transform_{*this};
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    // Raw pointers to the objects owned by children_, kept so that children() can hand out a plain
    // list. Both lists must change together.
    std::vector<SceneObject*> childViews_;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
// Extracts the class from a pointer-to-member type.
template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
    using type = C;
};
// Whether the callback T finds is declared below Component.
template <class T, class M>
constexpr bool overrides(M) {
    // The type of &T::onFrame names the class that declares the function, not T. If neither T nor
    // a base between it and Component declares the callback, that class is Component and the
    // result is false.
    return !std::is_same_v<typename MemberOf<M>::type, Component>;
}
template <class T>
constexpr int typeOrder() {
    // Found by name lookup at compile time, so an order declared in T hides an inherited one.
    return T::order;
}
}  // namespace detail

template <class T>
Component* SceneObject::cloneAs(const Component& c) {
    // A component type that cannot be copied still compiles and can be added; cloning it yields
    // null.
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(c));
    } else {
        return nullptr;
    }
}

// Creates the component and records what is known only while T is a static type: how to clone it,
// its order and which callbacks it declares.
template <class T, class... Args>
T& SceneObject::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be added");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Component& c = ref;
    // The cast in cloneAs<T> relies on this pairing: the stored function is called for an object
    // that really is a T.
    c.cloner_ = &SceneObject::cloneAs<T>;
    c.order_ = detail::typeOrder<T>();
    // One bit per callback declared below Component. A type that declares only onFrame gets
    // kCbFrame alone, and one that inherits onFrame from an intermediate base gets the bit too.
    c.callbacks_ = (detail::overrides<T>(&T::onFrame) ? kCbFrame : 0u) |
                   (detail::overrides<T>(&T::onLateFrame) ? kCbLateFrame : 0u) |
                   (detail::overrides<T>(&T::onPhysicsStep) ? kCbPhysicsStep : 0u) |
                   (detail::overrides<T>(&T::onContactBegin) ? kCbContactBegin : 0u) |
                   (detail::overrides<T>(&T::onContactStay) ? kCbContactStay : 0u) |
                   (detail::overrides<T>(&T::onContactEnd) ? kCbContactEnd : 0u) |
                   (detail::overrides<T>(&T::onTriggerBegin) ? kCbTriggerBegin : 0u) |
                   (detail::overrides<T>(&T::onTriggerStay) ? kCbTriggerStay : 0u) |
                   (detail::overrides<T>(&T::onTriggerEnd) ? kCbTriggerEnd : 0u);
    // Comes after the fields are filled, since attaching can pass the component to the World. The
    // reference stays valid because only the owning pointer moves.
    attachComponent(std::move(owned));
    return ref;
}

template <class T>
T* SceneObject::get() const {
    // Components are tried in the order they were attached, and those no longer alive are passed
    // over.
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = detail::componentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = detail::componentCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void SceneObject::forEachComponent(F&& f) const {
    // Iterates over the live list, so f must not add components to this object: growing the vector
    // would invalidate the loop. getAll() returns a separate list for such cases.
    for (auto& c : components_)
        if (c->alive())
            if (auto* t = detail::componentCast<T>(c.get())) f(*t);
}

// Visits depth-first, parent before children. When f returns false the children of that object are
// skipped, but its siblings are still visited.
template <class F>
void SceneObject::walk(Inactive inactive, F&& f) {
    if (!alive()) return;
    // An inactive object hides its whole subtree. Templates are let through despite not being
    // active in the scene.
    if (inactive == Inactive::Exclude && !activeInScene_ && !template_) return;
    if (!f(*this)) return;
    // Indexes and rereads the size at each turn, so children appended by f are visited as well.
    for (size_t i = 0; i < childViews_.size(); ++i) childViews_[i]->walk(inactive, f);
}

template <class T>
T* SceneObject::findInChildren(Inactive inactive) {
    T* found = nullptr;
    // Once something is found the remaining visits return false without searching, so the first
    // match in depth-first order is kept.
    walk(inactive, [&](SceneObject& o) {
        if (!found) found = o.get<T>();
        return !found;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::findAllInChildren(Inactive inactive) {
    std::vector<T*> out;
    walk(inactive, [&](SceneObject& o) {
        for (T* t : o.getAll<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <class T>
T* SceneObject::findInParents() {
    // Starts with this object itself and does not look at active flags.
    for (SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

}  // namespace engine
