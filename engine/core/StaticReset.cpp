#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

int registerStaticReset(std::function<void()> fn) {
    resets().push_back(std::move(fn));
    return static_cast<int>(resets().size());
}

void resetStatics() {
    // Copy: a reset may register a further reset the first time it runs.
    auto list = resets();
    for (auto& fn : list) fn();
}

}  // namespace engine
