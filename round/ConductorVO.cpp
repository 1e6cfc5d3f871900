/*
 * Play ignores the line it is given and returns at once.
 */
#include "round/ConductorVO.h"

void ConductorVO::Play(Line) {}
