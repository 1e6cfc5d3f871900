// What the conductor wears, as the rest of the game asks it. There are no items to wear yet, so no
// full costume is ever worn.
#pragma once
#include "wardrobe/CostumeFlag.h"

class ItemManagement {
  public:
    static CostumeFlag GetCurrentCostumeFlag();
    static bool IsUsingCostume(CostumeFlag costume) { return GetCurrentCostumeFlag() == costume; }
};
