/*
 * Keeps the owed coins as one saved integer, which reads 0 until something is stored.
 */
#include "wardrobe/UncollectedCoins.h"

#include "core/SaveManager.h"

int UncollectedCoins::Get() { return SaveManager::GetInt(kKey, 0); }

void UncollectedCoins::Set(int newTotal) { SaveManager::SetInt(kKey, newTotal); }

void UncollectedCoins::Increase(int increment) { Set(Get() + increment); }
