/*
 * Holds the one process-wide backend, a LocalGameServices until another is installed and again
 * after a static reset, so there is always one to return.
 */
#include "engine/platform/GameServices.h"

#include "engine/core/StaticReset.h"
#include "engine/platform/LocalGameServices.h"

namespace engine {
namespace {

std::unique_ptr<GameServicesBackend>& current() {
    static std::unique_ptr<GameServicesBackend> s = std::make_unique<LocalGameServices>();
    return s;
}

ENGINE_STATIC_RESET([] { current() = std::make_unique<LocalGameServices>(); });

}  // namespace

GameServicesBackend& GameServices::service() {
    return *current();
}

void GameServices::install(std::unique_ptr<GameServicesBackend> service) {
    // The replaced backend is destroyed here, so references taken earlier from service must not be
    // kept.
    current() = service ? std::move(service) : std::make_unique<LocalGameServices>();
}

}  // namespace engine
