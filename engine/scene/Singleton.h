// The one live instance of a scene component type: cached, looked up in the scene when the cache is empty.
#pragma once
#include "engine/core/StaticReset.h"
#include "engine/scene/Scene.h"

namespace engine {

enum class SingletonPolicy { DestroyObject, DestroyComponent, KeepBoth };

template <class T>
class Singleton {
public:
    static T* get() {
        if (T* t = cache().get()) return t;
        T* found = Scene::findFirst<T>(Inactive::Include);
        cache() = Handle<T>(found);
        return found;
    }
    // Reads the cache only: no scene lookup.
    static T* cached() { return cache().get(); }
    static void set(T* t) { cache() = Handle<T>(t); }

    // In onCreated: the first live claimant wins; a later copy is removed by policy. Returns true for the winner.
    static bool claim(T& self, SingletonPolicy policy = SingletonPolicy::DestroyObject) {
        T* current = cache().get();
        if (!current || current == &self) {
            cache() = Handle<T>(&self);
            return true;
        }
        switch (policy) {
            case SingletonPolicy::DestroyObject: destroy(self.object()); break;
            case SingletonPolicy::DestroyComponent: destroy(static_cast<Component&>(self)); break;
            case SingletonPolicy::KeepBoth: break;
        }
        return false;
    }

private:
    static Handle<T>& cache() {
        static Handle<T> h;
        static const int reset = registerStaticReset([] { h.reset(); });
        (void)reset;
        return h;
    }
};

}  // namespace engine
