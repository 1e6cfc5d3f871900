/*
 * Accepts any line and returns at once, with no effect.
 */
#include "core/ConductorVO.h"

void ConductorVO::Play(Line) {}
