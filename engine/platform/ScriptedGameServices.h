// Game services test double: the local stand-in's behaviour, with scripted failures, requests that are
// never answered and answers that come late, per kind of request; counts every request.
#pragma once
#include <array>

#include "engine/platform/LocalGameServices.h"

namespace engine {

class ScriptedGameServices : public LocalGameServices {
  public:
    using LocalGameServices::LocalGameServices;

    // A failed request changes nothing and answers false.
    void failNext(GameServiceOp op, int times = 1) { at(op).failNext += times; }
    void setFailing(GameServiceOp op, bool on) { at(op).failing = on; }
    void setNeverAnswers(GameServiceOp op, bool on) { at(op).never = on; }
    void setNeverAnswers(bool on);
    void setLateFrames(GameServiceOp op, int frames) { at(op).lateFrames = frames; }
    void setLateFrames(int frames);

    int calls(GameServiceOp op) const { return scripts_[index(op)].calls; }

  protected:
    Plan plan(GameServiceOp op) override;

  private:
    struct Script {
        int failNext = 0;
        bool failing = false;
        bool never = false;
        int lateFrames = 0;
        int calls = 0;
    };
    static constexpr std::size_t opCount = static_cast<std::size_t>(GameServiceOp::ReportAchievement) + 1;
    static std::size_t index(GameServiceOp op) { return static_cast<std::size_t>(op); }
    Script& at(GameServiceOp op) { return scripts_[index(op)]; }

    std::array<Script, opCount> scripts_{};
};

}  // namespace engine
