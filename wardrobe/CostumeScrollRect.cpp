/*
 * Turns drags, wheel notches and short edge taps on a row into calls on the costume screen. Drags
 * go through the base scroll view first and then tell the screen when they begin and end. Wheel
 * and taps both end in MoveRow, which picks the screen's method for this row. A tap is tracked
 * across frames by onFrame, and onEnabled or OnItemChange cancels it.
 */
#include "wardrobe/CostumeScrollRect.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/ScreenSize.h"
#include "wardrobe/CostumeScreen.h"

void CostumeScrollRect::onEnabled() {
    UiScroll::onEnabled();
    _timer = 0.0f;
    _attemptingPress = false;
    _interactedSection = CSR_Section::None;
}

void CostumeScrollRect::onDragBegin(const engine::ui::UiPointer& p) {
    UiScroll::onDragBegin(p);
    engine::Log::info("Started dragging " + object().name());
    if (CostumeScreen* s = _costumeScreen.get()) s->OnScrollBegin();
}

void CostumeScrollRect::onDragEnd(const engine::ui::UiPointer& p) {
    UiScroll::onDragEnd(p);
    engine::Log::info("Stopped dragging " + object().name());
    if (CostumeScreen* s = _costumeScreen.get()) s->OnScrollRelease();
}

// A wheel notch is one entry, as a tap on the row's edge is.
void CostumeScrollRect::onScrollWheel(engine::Vec2 delta) {
    // The vertical axis wins and its sign is flipped: delta.y = 1 steps by -1, while delta.y = 0
    // with delta.x = 3 steps by +1. The size of the delta is ignored.
    const float d = delta.y != 0.0f ? -delta.y : delta.x;
    if (d == 0.0f) return;
    MoveRow(d > 0.0f ? 1 : -1);
}

void CostumeScrollRect::OnItemChange() {
    _attemptingPress = false;
    _timer = 0.0f;
}

CostumeScrollRect::CSR_Section CostumeScrollRect::GetSelectedArea(engine::Vec2 screenPoint) const {
    // The edges are measured on the screen, not on the row: at 0.4 and a width of 1000, x below
    // 400 is Left, above 600 is Right, and 400 to 600 is None.
    const float width = engine::ui::screenSize().x;
    if (screenPoint.x < _widthThreshold * width) return CSR_Section::Left;
    if (screenPoint.x > width - _widthThreshold * width) return CSR_Section::Right;
    return CSR_Section::None;
}

bool CostumeScrollRect::_ContainsInputPosition(engine::Vec2 screenPoint) {
    auto* rect = object().get<engine::ui::UiRect>();
    return rect && rect->containsScreenPoint(screenPoint);
}

void CostumeScrollRect::MoveRow(int direction) {
    CostumeScreen* s = _costumeScreen.get();
    if (!s) return;
    if (isTopSection) {
        s->TopButton(direction, true, false);
    } else if (isMidSection) {
        s->MidButton(direction, true, false);
    } else if (isBottomSection) {
        s->BotButton(direction, true, false);
    }
}

void CostumeScrollRect::onFrame() {
    const engine::Vec2 at = engine::Input::pointerPosition();
    if (engine::Input::pointerPressed() && !_attemptingPress && _ContainsInputPosition(at)) {
        _interactedSection = GetSelectedArea(at);
        if (_interactedSection == CSR_Section::None) return;
        _attemptingPress = true;
        _timer = 0.0f;
        return;
    }
    if (!_attemptingPress) return;
    if (!engine::Input::pointerReleased()) {
        // Unscaled time keeps the tap limit in real seconds even if game time is slowed or paused.
        _timer += engine::Time::unscaledDelta();
        if (_timer > _timeBeforeNonPress) _attemptingPress = false;
        return;
    }
    _attemptingPress = false;
    // The release must still be inside the row and on the edge where the press began; sliding
    // across to the other edge moves nothing.
    if (_ContainsInputPosition(at) && GetSelectedArea(at) == _interactedSection)
        MoveRow(_interactedSection == CSR_Section::Left ? -1 : 1);
}
