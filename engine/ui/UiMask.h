// Clips everything below it to its rect, for drawing and for hits; its own graphic may stay hidden.
#pragma once
#include "engine/scene/Component.h"

namespace engine::ui {

class UiMask : public Component {
  public:
    // Whether the mask object's own graphic is drawn (it still defines the clip either way).
    bool showGraphic() const { return showGraphic_; }
    void setShowGraphic(bool on) { showGraphic_ = on; }

  private:
    bool showGraphic_ = true;
};

}  // namespace engine::ui
