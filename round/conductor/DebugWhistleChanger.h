// The debug menu's whistle dropdown: writes the chosen sound group into the conductor's whistleSfx.
// A tap still whistles with the worn prop's sound, so the choice only marks what a tester picked.
#pragma once
#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace QvLib {
class SFXGroup;
}
class Conductor_Static;

class DebugWhistleChanger : public engine::Component {
  public:
    using Sound = std::shared_ptr<const QvLib::SFXGroup>;
    static constexpr std::array<const char*, 7> kOptions{"Default", "Cat", "Dog", "Horn", "Laser", "Burp", "Yodel"};

    Sound defaultSFX, catSFX, dogSFX, hornSFX, laserSFX, burpSFX, yodelSFX;
    engine::Handle<Conductor_Static> conductor;
    int selected = 0;

    void onFirstFrame() override;
    // 0 to 6 pick default, cat, dog, horn, laser, burp or yodel; an unset group or another value changes nothing.
    void OnValueChanged(int value);

  private:
    Conductor_Static* Target();
};
