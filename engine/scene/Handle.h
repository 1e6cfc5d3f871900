// A weak reference to a scene object or component: reads empty once the target is destroyed,
// and compares, orders and hashes by the target's id so it stays a valid map key afterwards.
#pragma once
#include <cassert>
#include <cstdlib>
#include <functional>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

[[noreturn]] void handleDereferenceFailed(int32_t id);

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { assign(target); }
    Handle(T& target) { assign(&target); }
    Handle(const Handle& other) { copyFrom(other.id_); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) {
        copyFrom(other.id_);
    }
    Handle& operator=(const Handle& other) {
        copyFrom(other.id_);
        return *this;
    }

    T* get() const {
        Object* o = detail::resolveSlot(id_.slot, id_.gen);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    // Was set once, and its target is gone ("destroyed", as opposed to "never set").
    bool expired() const { return id_.id != 0 && get() == nullptr; }
    // The id captured at assignment; 0 when never set.
    int32_t id() const { return id_.id; }
    void reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_.id == b.id_.id; }
    friend auto operator<=>(const Handle& a, const Handle& b) { return a.id_.id <=> b.id_.id; }

private:
    template <class U>
    friend class Handle;

    void assign(T* target) {
        if (target) id_ = static_cast<const Object*>(target)->identity_;
    }
    void copyFrom(const detail::Identity& src) {
        id_ = src;
        if (detail::g_handleRemap && src.id != 0) {
            auto it = detail::g_handleRemap->find(src.slot);
            if (it != detail::g_handleRemap->end()) id_ = it->second;
        }
    }
    T* checked() const {
        T* p = get();
        if (!p) handleDereferenceFailed(id_.id);
        return p;
    }

    detail::Identity id_{};
};

// Handle to a derived type, empty when the target is not a U.
template <class U, class T>
Handle<U> handleCast(const Handle<T>& h) {
    return Handle<U>(dynamic_cast<U*>(h.get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    size_t operator()(const engine::Handle<T>& h) const noexcept { return std::hash<int32_t>{}(h.id()); }
};
