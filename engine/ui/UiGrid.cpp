/*
 * Places active children that have a rect into equal cells by rewriting their anchors and offsets.
 * apply() first fits the own height if asked, then derives the column count and walks the
 * children; the sizing methods share the same cell, spacing and padding values.
 */
#include "engine/ui/UiGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

int UiGrid::cellCount() const {
    int n = 0;
    for (SceneObject* c : object().children())
        if (c->alive() && c->activeOwn() && c->get<UiRect>()) ++n;
    return n;
}

int UiGrid::columnsUsed() {
    if (columns_ > 0) return columns_;
    UiRect* own = object().get<UiRect>();
    const float inner = (own ? own->size().x : 0.0f) - padding_.x - padding_.z;
    // n cells need only n - 1 gaps, so one spacing is added to the width first: inner 320, cell
    // 100, spacing 10 gives 330 / 110 = 3. The small bias keeps rounding from losing a column that
    // fits exactly.
    const int fit = math::checkedCast<int>(std::floor((inner + spacing_.x) / (cell_.x + spacing_.x) + 1e-4f), 1);
    return std::max(1, fit);
}

Vec2 UiGrid::preferredSize() {
    const int n = cellCount();
    const int cols = std::max(1, std::min(columnsUsed(), std::max(n, 1)));
    // Rounds up: 7 cells in 3 columns make 3 rows.
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float w = static_cast<float>(cols) * cell_.x + static_cast<float>(cols - 1) * spacing_.x;
    const float h =
        rows == 0 ? 0.0f : static_cast<float>(rows) * cell_.y + static_cast<float>(rows - 1) * spacing_.y;
    return Vec2(w + padding_.x + padding_.z, h + padding_.y + padding_.w);
}

void UiGrid::apply() {
    // The own rect's size is read below, which may ask this grid again through a parent grid.
    if (applying_) return;
    applying_ = true;
    UiRect* own = object().get<UiRect>();
    if (own && fitHeight_) {
        const float want = preferredSize().y;
        const Vec2 s = own->size();
        // The tolerance keeps rounding noise from counting as an edit on every pass.
        if (std::abs(s.y - want) > 1e-4f) own->setSize(Vec2(s.x, want));
    }
    const int cols = columnsUsed();
    const float blockW = static_cast<float>(cols) * cell_.x + static_cast<float>(cols - 1) * spacing_.x;
    const float innerW = (own ? own->size().x : blockW) - padding_.x - padding_.z;
    const float startX = padding_.x + std::max(0.0f, innerW - blockW) * alignX_;
    int i = 0;
    for (SceneObject* c : object().children()) {
        UiRect* r = c->alive() && c->activeOwn() ? c->get<UiRect>() : nullptr;
        if (!r) continue;
        const int col = i % cols, row = i / cols;
        const float x = startX + static_cast<float>(col) * (cell_.x + spacing_.x);
        const float y = padding_.w + static_cast<float>(row) * (cell_.y + spacing_.y);
        // Anchored to the top-left corner, so y offsets go negative downwards: cell 100, spacing
        // 10 and no top padding put row 1 at -210 to -110.
        r->setAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
        r->setOffsets(Vec2(x, -y - cell_.y), Vec2(x + cell_.x, -y));
        ++i;
    }
    applying_ = false;
}

}  // namespace engine::ui
