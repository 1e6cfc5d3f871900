// The two kinds of timed traffic episode of a round.
#pragma once

enum class TrafficEventType : int { TET_RushHour = 0, TET_Emergency = 1 };
