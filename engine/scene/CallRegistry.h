// Methods callable by name: delayed calls (ENGINE_CALLABLE) and routine methods (ENGINE_ROUTINE).
#pragma once
#include <string_view>

#include "engine/core/StaticReset.h"
#include "engine/scene/Routine.h"

namespace engine {

class Component;

namespace detail {
using MatchFn = bool (*)(Component&);
using InvokeFn = void (*)(Component&);
using RoutineFn = Routine (*)(Component&);
int registerCallable(const char* name, MatchFn matches, InvokeFn invoke);
int registerRoutineMethod(const char* name, MatchFn matches, RoutineFn make);
}  // namespace detail

class CallRegistry {
public:
    // The method registered under name for c's type (or a base of it); nullptr when none.
    static detail::InvokeFn findCallable(Component& c, std::string_view name);
    static detail::RoutineFn findRoutine(Component& c, std::string_view name);
};

}  // namespace engine

// At namespace scope in the class's source file; Method must be public.
#define ENGINE_CALLABLE(Type, Method)                                                                     \
    [[maybe_unused]] static const int ENGINE_CONCAT(engineCallable_, __LINE__) =                          \
        ::engine::detail::registerCallable(                                                               \
            #Method, [](::engine::Component& c) { return dynamic_cast<Type*>(&c) != nullptr; },           \
            [](::engine::Component& c) { dynamic_cast<Type&>(c).Method(); })

#define ENGINE_ROUTINE(Type, Method)                                                                      \
    [[maybe_unused]] static const int ENGINE_CONCAT(engineRoutine_, __LINE__) =                           \
        ::engine::detail::registerRoutineMethod(                                                          \
            #Method, [](::engine::Component& c) { return dynamic_cast<Type*>(&c) != nullptr; },           \
            [](::engine::Component& c) { return dynamic_cast<Type&>(c).Method(); })
