// Component-to-type casts for the scene's lookups. A plain dynamic_cast walks the type's bases and
// compares their names one by one, and the interface's layout asks for canvases and grids on every
// node every frame; the answer (and the pointer offset) only depends on the component's dynamic
// type, so it is worked out once per dynamic type and kept.
#pragma once
#include <cstddef>
#include <typeinfo>
#include <type_traits>
#include <vector>

namespace engine {
class Component;

namespace detail {

template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        struct Entry {
            const std::type_info* type;
            std::ptrdiff_t offset;
            bool is;
        };
        // Per thread, so lookups from workers need no lock; a type_info seen twice under two addresses
        // just gets two entries.
        thread_local std::vector<Entry> known;
        const std::type_info* type = &typeid(*c);
        for (const Entry& e : known)
            if (e.type == type)
                return e.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
        T* t = dynamic_cast<T*>(c);
        known.push_back({type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr});
        return t;
    }
}

}  // namespace detail
}  // namespace engine
