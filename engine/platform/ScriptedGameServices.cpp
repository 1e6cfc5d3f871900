/*
 * Turns each request into a plan from the script of its kind, and counts it even when it will
 * never be answered.
 */
#include "engine/platform/ScriptedGameServices.h"

namespace engine {

void ScriptedGameServices::setNeverAnswers(bool on) {
    for (auto& s : scripts_) s.never = on;
}

void ScriptedGameServices::setLateFrames(int frames) {
    for (auto& s : scripts_) s.lateFrames = frames;
}

LocalGameServices::Plan ScriptedGameServices::plan(GameServiceOp op) {
    Script& s = at(op);
    ++s.calls;
    if (s.never) return {Plan::Kind::Never, 0};
    if (s.failNext > 0 || s.failing) {
        // Used up even while failing is set; a request that is never answered leaves the count
        // alone.
        if (s.failNext > 0) --s.failNext;
        return {Plan::Kind::Fail, s.lateFrames};
    }
    return {Plan::Kind::Answer, s.lateFrames};
}

}  // namespace engine
