// The components of one kind a renderer draws, in the order they started running; each component
// keeps its place in a RenderSlot, which a copy (template instance) never inherits.
#pragma once
#include <vector>

namespace engine {

struct RenderSlot {
    int index = -1;
    RenderSlot() = default;
    RenderSlot(const RenderSlot&) {}
    RenderSlot& operator=(const RenderSlot&) { return *this; }
    bool listed() const { return index >= 0; }
};

template <class T>
class RenderList {
public:
    void add(T& item, RenderSlot& slot) {
        if (slot.listed()) return;
        slot.index = static_cast<int>(items_.size());
        items_.push_back(&item);
        slots_.push_back(&slot);
    }
    void remove(RenderSlot& slot) {
        if (!slot.listed() || slot.index >= static_cast<int>(items_.size()) || slots_[slot.index] != &slot) return;
        const auto at = static_cast<size_t>(slot.index);
        items_.erase(items_.begin() + static_cast<long>(at));
        slots_.erase(slots_.begin() + static_cast<long>(at));
        for (size_t i = at; i < slots_.size(); ++i) slots_[i]->index = static_cast<int>(i);
        slot.index = -1;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    std::vector<RenderSlot*> slots_;
};

}  // namespace engine
