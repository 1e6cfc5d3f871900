// Settings for a whole interface subtree: alpha multiplies down, interactable and catchesTaps AND down.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiEdits.h"

namespace engine::ui {

class UiGroup : public Component {
  public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool catchesTaps() const { return catchesTaps_; }
    void setCatchesTaps(bool on) { UiEdits::set(catchesTaps_, on); }

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool catchesTaps_ = true;
};

}  // namespace engine::ui
