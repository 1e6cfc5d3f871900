// The slot of a wearable item; IT_Coin marks a coin prize on the prize screen and is never worn.
#pragma once

enum class ItemType : int {
    IT_None = 0,
    IT_Prop = 1,
    IT_Hat = 2,
    IT_Outfit = 3,
    IT_Coin = 4,
};
