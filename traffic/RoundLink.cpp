/*
 * Holds one installed lookup function and runs it anew for each Current call.
 */
#include "traffic/RoundLink.h"

namespace {
RoundLink* (*g_lookup)() = nullptr;
}

RoundLink* RoundLink::Current() { return g_lookup ? g_lookup() : nullptr; }

void RoundLink::SetLookup(RoundLink* (*lookup)()) { g_lookup = lookup; }
