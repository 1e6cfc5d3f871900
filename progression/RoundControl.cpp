/*
 * Current() runs the installed lookup on each call, so no round pointer is kept here.
 */
#include "progression/RoundControl.h"

namespace {
RoundControl* (*g_lookup)() = nullptr;
}

RoundControl* RoundControl::Current() { return g_lookup ? g_lookup() : nullptr; }

void RoundControl::SetLookup(RoundControl* (*lookup)()) { g_lookup = lookup; }
