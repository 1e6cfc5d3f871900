/*
 * Stores name-to-function entries in two separate lists, one for delayed calls and one for
 * routines, and looks them up for a given component. The ENGINE_ macros fill the lists during
 * static initialisation; lookups then test the name and the component's dynamic type.
 */
#include "engine/scene/CallRegistry.h"

#include <string>
#include <vector>

namespace engine {
namespace {

template <class Fn>
struct Entry {
    std::string name;
    detail::MatchFn matches;
    Fn fn;
};

// A function-local static is built on first use, so registration works whatever order the source
// files are initialised in.
std::vector<Entry<detail::InvokeFn>>& callables() {
    static std::vector<Entry<detail::InvokeFn>> v;
    return v;
}
std::vector<Entry<detail::RoutineFn>>& routines() {
    static std::vector<Entry<detail::RoutineFn>> v;
    return v;
}

// The name is compared first, so the type test runs just for entries that share it. A method
// registered for a base class also matches derived components.
template <class Fn>
Fn find(std::vector<Entry<Fn>>& list, Component& c, std::string_view name) {
    // A name is meant once per class hierarchy; the newest registration wins if not.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->name == name && it->matches(c)) return it->fn;
    return nullptr;
}

}  // namespace

namespace detail {
int registerCallable(const char* name, MatchFn matches, InvokeFn invoke) {
    callables().push_back({name, matches, invoke});
    return static_cast<int>(callables().size());
}
int registerRoutineMethod(const char* name, MatchFn matches, RoutineFn make) {
    routines().push_back({name, matches, make});
    return static_cast<int>(routines().size());
}
}  // namespace detail

detail::InvokeFn CallRegistry::findCallable(Component& c, std::string_view name) {
    return find(callables(), c, name);
}
detail::RoutineFn CallRegistry::findRoutine(Component& c, std::string_view name) {
    return find(routines(), c, name);
}

}  // namespace engine
