/*
 * Answers debug questions from the scene's instance. Each answer needs an instance, the master
 * switch and its own switch, so the coin spawner reads as off until isDebugEnabled is set.
 */
#include "core/debug/DebugManager.h"

#include "engine/scene/Singleton.h"

DebugManager* DebugManager::Instance() { return engine::Singleton<DebugManager>::get(); }

bool DebugManager::IsRushHourUIDebugDisabled() {
    const DebugManager* m = Instance();
    return m && m->isDebugEnabled && m->isRushHourUIDisabled;
}

bool DebugManager::IsCoinSpawnerEnabled() {
    const DebugManager* m = Instance();
    return m && m->isDebugEnabled && m->isCoinSpawnerEnabled;
}

void DebugManager::onCreated() {
    if (!engine::Singleton<DebugManager>::claim(*this)) return;
    // The label starts empty, so the claimed instance fills it in here.
    UpdateRushHourUIButton();
}

void DebugManager::OnRushHourUIButton() {
    isRushHourUIDisabled = !isRushHourUIDisabled;
    UpdateRushHourUIButton();
}

void DebugManager::UpdateRushHourUIButton() { debugRushHourText = isRushHourUIDisabled ? kTextHidden : kTextVisible; }
