/*
 * Copies the anchors into a list on creation, which Get then indexes.
 */
#include "core/CentralUILocators.h"

void CentralUILocators::onCreated() {
    // Must follow the order of MainUILocator: Left = 1 reads leftLocator.
    _locators = {centerLocator, leftLocator, rightLocator, upLocator, downLocator};
}

engine::SceneObject* CentralUILocators::Get(MainUILocator locator) const {
    const auto i = static_cast<size_t>(locator);
    return i < _locators.size() ? _locators[i].get() : nullptr;
}
