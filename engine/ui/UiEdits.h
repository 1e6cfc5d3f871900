// A count of edits to the interface settings a tap's answer depends on (rects, grids, groups, canvases,
// tap targets); the hit test keeps its targets while it stands still.
#pragma once
#include <cstdint>

namespace engine::ui {

class UiEdits {
  public:
    static uint64_t count() { return count_; }
    static void note() { ++count_; }
    // Assigns, and counts an edit only when the value really changes: layout rewrites the same values
    // every pass.
    template <class T>
    static void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ++count_;
    }

  private:
    static inline uint64_t count_ = 0;
};

}  // namespace engine::ui
