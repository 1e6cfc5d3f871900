// A multicast event held in a static field: emptied by the static reset between tests.
#pragma once
#include <string>

#include "engine/scene/Multicast.h"
#include "engine/core/StaticReset.h"

namespace engine {

template <class... Args>
class StaticEvent : public Multicast<Args...> {
public:
    explicit StaticEvent(std::string name = {}) : Multicast<Args...>(std::move(name)) {
        registerStaticReset([this] { this->clear(); });
    }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;
};

}  // namespace engine
