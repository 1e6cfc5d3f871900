// Owns every started routine and resumes them at the frame loop's points.
#pragma once
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;

    static RoutineScheduler& current();

    RoutineHandle start(Component& owner, Routine routine, std::string_view name);
    void stop(uint64_t id);
    void stopNamed(const Component& owner, std::string_view name);
    void stopAllOf(const Component& owner);
    bool running(uint64_t id) const;
    size_t liveCount() const;

    // Step 5: waits on time, frames and conditions, FIFO by when each began waiting.
    void resumeDue();
    void resumePhysicsStepWaiters();
    void resumeEndOfFrame();
    // Frees finished and stopped routines; only between resumptions.
    void cleanup();
    void stopAll();

    // Awaiter hooks.
    void wait(detail::RoutineState& s, detail::WaitKind kind, double duration, std::function<bool()> poll);
    bool startChild(detail::RoutineState& parent, Routine&& child);
    void finished(detail::RoutineState& s);
    void failed(detail::RoutineState& s);

private:
    detail::RoutineState* adopt(Routine routine, Component& owner, std::string_view name);
    void resume(detail::RoutineState& s);
    void stopState(detail::RoutineState& s);

    std::unordered_map<uint64_t, std::unique_ptr<detail::RoutineState>> states_;
    std::vector<detail::RoutineState*> frameWaiters_;
    std::vector<detail::RoutineState*> stepWaiters_;
    std::vector<detail::RoutineState*> endWaiters_;
    uint64_t nextId_ = 1;
    uint64_t nextSeq_ = 1;
    int depth_ = 0;
    bool inEndOfFrame_ = false;
    bool anyDead_ = false;
};

}  // namespace engine
