// The player's options that change how the traffic behaves, as plain values: which cars lose
// patience, and whether a tap stops a driving car.
#pragma once

enum class PatienceSetting { PS_ALL = 0, PS_TAXI = 1, PS_NONE = 2, PS_5050 = 3 };
enum class StopCarsSetting { SCS_ON = 0, SCS_OFF = 1 };
