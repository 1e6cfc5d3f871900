/*
 * Gives access to the scene's Game, which registers itself on creation; rootTransform returns
 * nullptr without a Game or root.
 */
#include "core/Game.h"

#include "engine/scene/Singleton.h"

Game* Game::Instance() { return engine::Singleton<Game>::cached(); }

engine::Transform* Game::rootTransform() {
    Game* g = Instance();
    if (!g) return nullptr;
    engine::SceneObject* root = g->_rootTransform.get();
    return root ? &root->transform() : nullptr;
}

void Game::onCreated() { engine::Singleton<Game>::claim(*this); }
