// Names one started routine so its owner can stop it later.
#pragma once
#include <cstdint>

namespace engine {

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    explicit operator bool() const { return id_ != 0; }
    uint64_t id() const { return id_; }
    // True while the routine has neither ended nor been stopped.
    bool running() const;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    uint64_t id_ = 0;
};

}  // namespace engine
