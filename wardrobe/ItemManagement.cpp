#include "wardrobe/ItemManagement.h"

CostumeFlag ItemManagement::GetCurrentCostumeFlag() {
    return CostumeFlag::NONE;
}
