// The one object that outlives scene loads; remembers whether the start-up intro ran in this launch.
#pragma once
#include "engine/scene/Component.h"

namespace Managers {

class PersistentData : public engine::Component {
public:
    static PersistentData* Instance();
    static void OnPreFirstUpdate();

    bool IntroPlayed() const { return _introPlayed; }
    void SetIntroPlayed(bool played) { _introPlayed = played; }

    void onCreated() override;

private:
    bool _introPlayed = false;
};

}  // namespace Managers
