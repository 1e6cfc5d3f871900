// Multicast callback owned by an interface element (a button's click, a scroll's valueChanged).
#pragma once
#include "engine/scene/Multicast.h"

namespace engine::ui {

template <class... Args>
class UiEvent : public Multicast<Args...> {
public:
    UiEvent() : Multicast<Args...>("[ UI ] interface event") {}
};

}  // namespace engine::ui
