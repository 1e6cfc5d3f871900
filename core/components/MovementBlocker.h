// A marker on objects that block movement; it carries no behaviour of its own.
#pragma once
#include "engine/scene/Component.h"

class MovementBlocker : public engine::Component {};
