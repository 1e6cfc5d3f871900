// Registry of reset functions for static state, so tests start each case from launch state.
#pragma once
#include <functional>

namespace engine {

// Registers fn; returns a dummy value so it can initialise a namespace-scope variable.
int registerStaticReset(std::function<void()> fn);
// Runs every registered reset in registration order.
void resetStatics();

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// At namespace scope: ENGINE_STATIC_RESET([] { counter = 0; });
#define ENGINE_STATIC_RESET(fn) \
    [[maybe_unused]] static const int ENGINE_CONCAT(engineStaticReset_, __LINE__) = ::engine::registerStaticReset(fn)
