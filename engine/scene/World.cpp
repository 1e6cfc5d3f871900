/*
 * Runs a tree of scene objects from creation to teardown. Newly active components pass through
 * activate() and runPasses(), which call onCreated and then onEnabled; they join the per-frame
 * callback lists once onFirstFrame has run. frame() walks those lists in a set order, between
 * hooks, routines and timed calls. Destroying marks an object dead and queues it; sweep() later
 * runs the closing callbacks and frees the memory, so a pointer held during a callback outlives a
 * destroy() made there. Activation is held back while batch_ is above 0, which is how a whole
 * scene gets attached before its first callback.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/CallRegistry.h"
#include "engine/scene/SceneClock.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Shared by all worlds in the process. A reader that kept an old value can tell from a different
// one that the tree or a component's running state has changed.
uint64_t g_structureClock = 0;

// The newest world. current() dereferences it unchecked, so ask exists() first where there may be
// none.
World* g_world = nullptr;

// Built on the first call, so a scene registered during static initialization finds the map ready.
// The map's sorted keys give sceneNames() its order.
std::map<std::string, std::function<void(World&)>>& sceneFactories() {
    static std::map<std::string, std::function<void(World&)>> f;
    return f;
}

// Visits obj before its children. The size is read again on each round, so children that f appends
// are visited too; f must not free obj, whose children are read afterwards.
template <class F>
void forSubtree(SceneObject& obj, F&& f) {
    f(obj);
    for (size_t i = 0; i < obj.children().size(); ++i) forSubtree(*obj.children()[i], f);
}

}  // namespace

uint64_t structureClock() {
    return g_structureClock;
}

void noteStructureChange() {
    ++g_structureClock;
}

// ---- callback lists ----

void World::CallbackList::add(Component* c) {
    // Inserting now would shift the entries under forEach's index. The component waits until the
    // walk ends and gets its first call in the next one.
    if (iterating_) {
        pendingAdds_.push_back(c);
        return;
    }
    ListEntry e{c->order_, c->id(), c};
    // Entries stay sorted by order, then id, so equal orders still have one fixed sequence: with
    // (0, 5) and (10, 2) held, (0, 7) goes between them.
    auto it = std::lower_bound(items_.begin(), items_.end(), e, [](const ListEntry& a, const ListEntry& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    items_.insert(it, e);
}

void World::CallbackList::remove(Component* c) {
    // The search uses the order_ the component has now, so order_ must not change while it is
    // listed.
    ListEntry key{c->order_, c->id(), c};
    auto it = std::lower_bound(items_.begin(), items_.end(), key, [](const ListEntry& a, const ListEntry& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    if (it != items_.end() && it->c == c) {
        if (iterating_) {
            // Erasing here would make the running walk skip the entry that follows. The hole keeps
            // its order and id, so later searches still work, and forEach drops it at the end.
            it->c = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
        return;
    }
    // Reached when c is not in items_ or its place is already a hole: it may have been added
    // during this walk and still be waiting.
    std::erase(pendingAdds_, c);
}

// ---- construction ----

World::World() {
    if (g_world) Log::warning("A second World was created; the newest one is current.");
    g_world = this;
}

World::~World() {
    // After quit() the objects are already gone. Without it, onDisabled and onDestroyed still run
    // here, but onQuit does not.
    if (!tornDown_) {
        for (size_t i = 0; i < roots_.size(); ++i) destroy(*roots_[i]);
        sweep();
    }
    routines_.stopAll();
    routines_.cleanup();
    // Objects go first so their components can still unregister from the systems.
    roots_.clear();
    // Templates hold components too, so they also go before the systems. Those are then removed
    // newest first, the reverse of the order they were made in.
    templates_.clear();
    while (!systems_.empty()) systems_.pop_back();
    if (g_world == this) g_world = nullptr;
}

World& World::current() { return *g_world; }
bool World::exists() { return g_world != nullptr; }

void World::start() {
    if (started_) return;
    started_ = true;
    // batch_ begins at 1, so this close brings it to 0 and runs the passes for what was attached
    // before the start, as one sorted group.
    endBatch();
}

// ---- lifecycle ----

template <class F>
void World::invoke(Component& c, const char* what, F&& f) {
    // An exception ends here, so one failing component does not cut short the pass over the others
    // or the state changes that follow the call.
    try {
        f();
    } catch (const std::exception& e) {
        Log::error(std::string(what) + " of " + c.typeName() + " on \"" + c.object().name() +
                   "\" threw: " + e.what());
    } catch (...) {
        Log::error(std::string(what) + " of " + c.typeName() + " on \"" + c.object().name() +
                   "\" threw an unknown exception");
    }
}

void World::onComponentAttached(Component& c) {
    // A component on an inactive object gets its passes later, when objectActivityChanged finds
    // the object active.
    if (c.object_->template_ || !c.object_->activeInScene_) return;
    activate({&c});
}

void World::endBatch() {
    // Batches nest, and the outermost close does the draining.
    if (--batch_ > 0) return;
    drainBatch();
}

void World::drainBatch() {
    // Callbacks in runPasses may activate more components, which land in batchQueue_ again, so
    // this repeats until a round adds none.
    while (!batchQueue_.empty()) {
        auto queue = std::move(batchQueue_);
        batchQueue_.clear();
        runPasses(std::move(queue));
    }
}

void World::activate(std::vector<Component*> comps) {
    if (batch_ > 0) {
        batchQueue_.insert(batchQueue_.end(), comps.begin(), comps.end());
        return;
    }
    runPasses(std::move(comps));
    // Picks up what the callbacks of this pass queued while runPasses held batch_ up.
    drainBatch();
}

void World::runPasses(std::vector<Component*> comps) {
    std::stable_sort(comps.begin(), comps.end(), [](const Component* a, const Component* b) {
        return a->order_ != b->order_ ? a->order_ < b->order_ : a->id() < b->id();
    });
    // Every onCreated of the pass runs before any onEnabled; components added meanwhile queue up.
    ++batch_;
    // A callback may destroy a component that comes later in the same pass; its handle then gives
    // null and it is skipped.
    std::vector<Handle<Component>> handles(comps.begin(), comps.end());
    for (auto& h : handles) {
        Component* c = h.get();
        // A component created earlier goes straight on to the enabling loop. One whose object was
        // switched off by an earlier callback keeps its onCreated for the next activation.
        if (!c || c->created_ || !c->object_->activeInScene_) continue;
        // Set before the call, so an onCreated that throws is not repeated and is still paired
        // with an onDestroyed.
        c->created_ = true;
        invoke(*c, "onCreated", [c] { c->onCreated(); });
    }
    for (auto& h : handles)
        if (Component* c = h.get()) refreshRunning(*c);
    --batch_;
}

void World::refreshRunning(Component& c) {
    // running_ is worked out from these four flags, and the callbacks run just on a change, so
    // calling this again with nothing altered does nothing.
    bool want = c.enabled_ && c.created_ && !c.destroyed_ && c.object_->activeInScene_;
    if (want == c.running_) return;
    // Stored before the callback, so a component that disables itself inside onEnabled is seen as
    // running and gets its onDisabled.
    c.running_ = want;
    noteStructureChange();
    if (want) {
        invoke(c, "onEnabled", [&c] { c.onEnabled(); });
        // onEnabled may have disabled or destroyed the component; listing it now would undo that.
        if (!c.running_ || c.destroyed_) return;
        // A component that had its onFirstFrame goes back on the lists at once; a new one waits
        // for flushFirstFrames.
        if (c.started_) {
            list(c);
        } else {
            pendingFirst_.emplace_back(&c);
        }
    } else {
        unlist(c);
        invoke(c, "onDisabled", [&c] { c.onDisabled(); });
    }
}

void World::list(Component& c) {
    // Keeps a component to one entry per list. callbacks_ must stay the same while it is listed,
    // or unlist() would miss a list it was put on.
    if (c.listed_) return;
    c.listed_ = true;
    if (c.callbacks_ & kCbFrame) frameList_.add(&c);
    if (c.callbacks_ & kCbLateFrame) lateList_.add(&c);
    if (c.callbacks_ & kCbPhysicsStep) stepList_.add(&c);
}

void World::unlist(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    if (c.callbacks_ & kCbFrame) frameList_.remove(&c);
    if (c.callbacks_ & kCbLateFrame) lateList_.remove(&c);
    if (c.callbacks_ & kCbPhysicsStep) stepList_.remove(&c);
}

void World::flushFirstFrames() {
    // An onFirstFrame may enable further components. They get theirs in this same flush, ahead of
    // the callbacks that follow it.
    while (!pendingFirst_.empty()) {
        auto pending = std::move(pendingFirst_);
        pendingFirst_.clear();
        std::stable_sort(pending.begin(), pending.end(), [](const Handle<Component>& a, const Handle<Component>& b) {
            Component* x = a.get();
            Component* y = b.get();
            // Dead handles sort behind live ones and count as equal to each other, which keeps the
            // ordering consistent for the sort.
            if (!x || !y) return x != nullptr && y == nullptr;
            return x->order_ != y->order_ ? x->order_ < y->order_ : x->id() < y->id();
        });
        for (auto& h : pending) {
            Component* c = h.get();
            // A component enabled, disabled and enabled again before its first frame is queued
            // twice; started_ lets the second entry pass without a call.
            if (!c || !c->running_ || c->started_) continue;
            c->started_ = true;
            invoke(*c, "onFirstFrame", [c] { c->onFirstFrame(); });
            if (c->running_ && !c->destroyed_) list(*c);
        }
    }
}

void World::objectActivityChanged(SceneObject& obj) {
    noteStructureChange();
    // Recompute the cached flags, then run the passes on what changed.
    std::vector<Component*> activated;
    std::vector<Component*> deactivated;
    bool parentActive = obj.parent_ ? obj.parent_->activeInScene_ : true;
    std::function<void(SceneObject&, bool)> update = [&](SceneObject& o, bool parentOn) {
        // Active means switched on itself and under an active parent. With the parent off, a child
        // that is on has activeInScene_ false; switching the parent on turns both true.
        bool now = parentOn && o.activeOwn_ && !o.template_;
        if (now != o.activeInScene_) {
            o.activeInScene_ = now;
            for (auto& c : o.components_) {
                if (c->destroyed_) continue;
                (now ? activated : deactivated).push_back(c.get());
            }
        }
        for (size_t i = 0; i < o.childViews_.size(); ++i) update(*o.childViews_[i], now);
    };
    // The flags of the whole subtree are settled before the first callback, so none of them sees a
    // half-updated tree.
    update(obj, parentActive);
    for (Component* c : deactivated) {
        // Routines end when the object goes inactive. refreshRunning does not stop them, so
        // disabling just the component leaves them alone here.
        routines_.stopAllOf(*c);
        refreshRunning(*c);
    }
    if (!activated.empty()) activate(std::move(activated));
}

// ---- objects ----

void World::attach(std::unique_ptr<SceneObject> obj, SceneObject* parent) {
    SceneObject* raw = obj.get();
    raw->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(obj));
        parent->childViews_.push_back(raw);
    } else {
        roots_.push_back(std::move(obj));
    }
    // Must follow the change of parent_, because the world pose is derived from the parent's.
    raw->transform_.markDirty();
    noteStructureChange();
}

std::unique_ptr<SceneObject> World::detach(SceneObject& obj) {
    // Ownership passes to the caller, and letting the result go frees the whole subtree. It stays
    // null if neither list holds obj.
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* p = obj.parent_) {
        auto it = std::find_if(p->children_.begin(), p->children_.end(), [&](auto& u) { return u.get() == &obj; });
        if (it != p->children_.end()) {
            owned = std::move(*it);
            p->children_.erase(it);
        }
        std::erase(p->childViews_, &obj);
    } else {
        auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& u) { return u.get() == &obj; });
        if (it != roots_.end()) {
            owned = std::move(*it);
            roots_.erase(it);
        }
    }
    obj.parent_ = nullptr;
    noteStructureChange();
    return owned;
}

SceneObject& World::create(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject& ref = *obj;
    // With a dead parent the object becomes a root; attached there, it would be freed along with
    // the parent in the next sweep.
    if (parent && !parent->alive()) parent = nullptr;
    ref.template_ = parent && parent->template_;
    attach(std::move(obj), parent);
    ref.activeInScene_ = !ref.template_ && (!parent || parent->activeInScene_);
    return ref;
}

void World::killComponent(Component& c) {
    if (c.destroyed_) return;
    // running_ and created_ are left as they are: sweep() reads them to decide whether onDisabled
    // and onDestroyed are still owed.
    c.destroyed_ = true;
    noteStructureChange();
    c.markDead();
    unlist(c);
    routines_.stopAllOf(c);
}

void World::killObject(SceneObject& obj) {
    forSubtree(obj, [this](SceneObject& o) {
        o.markDead();
        noteStructureChange();
        for (auto& c : o.components_) killComponent(*c);
    });
}

void World::destroy(SceneObject& obj) {
    // Keeps a target from being queued twice and so freed twice. Children are marked dead with
    // their parent and need no entry of their own.
    if (!obj.alive() || obj.template_) return;
    killObject(obj);
    destroyQueue_.push_back(&obj);
}

void World::destroy(Component& c) {
    if (c.destroyed_ || c.object_->template_) return;
    killComponent(c);
    destroyQueue_.push_back(&c);
}

void World::sweepObject(SceneObject& obj) {
    forSubtree(obj, [this](SceneObject& o) {
        for (auto& c : o.components_) {
            Component* comp = c.get();
            if (comp->running_) {
                // Cleared before the call, so a component reached both by its own queue entry and
                // through its object gets the callback once.
                comp->running_ = false;
                invoke(*comp, "onDisabled", [comp] { comp->onDisabled(); });
            }
            if (comp->created_) {
                comp->created_ = false;
                invoke(*comp, "onDestroyed", [comp] { comp->onDestroyed(); });
            }
        }
    });
}

void World::freeComponent(Component& c) {
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::sweep() {
    routines_.cleanup();
    // Goes by index because onDisabled and onDestroyed may destroy more, which is appended and
    // handled in this same loop.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* target = destroyQueue_[i];
        if (auto* obj = dynamic_cast<SceneObject*>(target)) {
            sweepObject(*obj);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            if (c->running_) {
                c->running_ = false;
                invoke(*c, "onDisabled", [c] { c->onDisabled(); });
            }
            if (c->created_) {
                c->created_ = false;
                invoke(*c, "onDestroyed", [c] { c->onDestroyed(); });
            }
        }
    }
    // Free only after every callback ran, so no onDestroyed meets freed memory.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    // A child destroyed before its parent comes first here and is detached before the parent goes.
    // In the other order it was already dead and never queued.
    for (Object* target : queue) {
        if (auto* obj = dynamic_cast<SceneObject*>(target)) {
            // The subtree is freed as owned leaves scope.
            auto owned = detach(*obj);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            freeComponent(*c);
        }
    }
    // Destructors run while freeing may have queued further targets.
    if (!destroyQueue_.empty()) sweep();
}

// The flag goes on the root because a scene load looks at roots alone, so the whole tree around
// obj is kept.
void World::keepAcrossScenes(SceneObject& obj) { obj.root().kept_ = true; }

size_t World::objectCount() const {
    size_t n = 0;
    std::function<void(const SceneObject&)> count = [&](const SceneObject& o) {
        if (o.alive()) ++n;
        for (auto* c : o.children()) count(*c);
    };
    for (auto& r : roots_) count(*r);
    return n;
}

// ---- templates ----

void World::setTemplateFlag(SceneObject& obj) {
    forSubtree(obj, [](SceneObject& o) {
        o.template_ = true;
        o.activeInScene_ = false;
    });
}

SceneObject& World::registerTemplate(const std::string& name, const std::function<void(SceneObject&)>& build) {
    auto root = std::make_unique<SceneObject>(name);
    SceneObject& ref = *root;
    // Set before build runs: children created under it inherit the flag, and components attached
    // to it get no passes.
    ref.template_ = true;
    // Registering a name again frees the template held under it, so pointers to the old one must
    // not be kept.
    templates_[name] = std::move(root);
    build(ref);
    setTemplateFlag(ref);
    return ref;
}

SceneObject* World::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

std::unique_ptr<SceneObject> World::cloneTree(const SceneObject& src,
                                              std::unordered_map<uint32_t, detail::Identity>& ids) {
    // Hands the object constructed next the identity reserved for its source. at() throws if none
    // was reserved, so instantiate() must have covered each live object and component.
    detail::g_nextIdentity = &ids.at(src.identity_.slot);
    auto copy = std::make_unique<SceneObject>(src.name_);
    copy->layer_ = src.layer_;
    copy->activeOwn_ = src.activeOwn_;
    copy->transform_.copyLocalFrom(src.transform_);
    for (auto& c : src.components_) {
        if (!c->alive()) continue;
        detail::g_nextIdentity = &ids.at(c->identity_.slot);
        Component* cc = c->cloner_ ? c->cloner_(*c) : nullptr;
        // Cleared even when nothing was copied, or an unrelated object made later could take this
        // identity.
        detail::g_nextIdentity = nullptr;
        if (!cc) {
            Log::error("Cannot copy " + c->typeName() + " of template object \"" + src.name_ +
                       "\": the type is not copyable.");
            continue;
        }
        cc->object_ = copy.get();
        cc->cloner_ = c->cloner_;
        cc->callbacks_ = c->callbacks_;
        cc->order_ = c->order_;
        cc->enabled_ = c->enabled_;
        copy->components_.emplace_back(cc);
    }
    for (SceneObject* child : src.childViews_) {
        // Dead children have no reserved identity, so copying one would throw.
        if (!child->alive()) continue;
        auto cc = cloneTree(*child, ids);
        cc->parent_ = copy.get();
        copy->childViews_.push_back(cc.get());
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

SceneObject& World::instantiate(SceneObject& templ, SceneObject* parent, bool active) {
    // Reserve every copy's identity first, so handles into the template can be remapped as fields are copied.
    std::unordered_map<uint32_t, detail::Identity> ids;
    forSubtree(templ, [&](SceneObject& o) {
        if (!o.alive()) return;
        ids[o.identity_.slot] = detail::reserveIdentity();
        for (auto& c : o.components_)
            if (c->alive()) ids[c->identity_.slot] = detail::reserveIdentity();
    });
    detail::g_handleRemap = &ids;
    std::unique_ptr<SceneObject> copy;
    try {
        copy = cloneTree(templ, ids);
    } catch (...) {
        // Both pointers are global. Left set after a throw, they would refer to the local map once
        // it is gone.
        detail::g_handleRemap = nullptr;
        detail::g_nextIdentity = nullptr;
        throw;
    }
    detail::g_handleRemap = nullptr;
    SceneObject& ref = *copy;
    if (!active) ref.activeOwn_ = false;
    if (parent && !parent->alive()) parent = nullptr;
    attach(std::move(copy), parent);
    forSubtree(ref, [](SceneObject& o) { o.template_ = false; });
    // Runs the passes, so it comes after the copy is complete and attached: the parent's state
    // decides whether the copy is active.
    objectActivityChanged(ref);
    return ref;
}

SceneObject& World::instantiate(SceneObject& templ, const glm::vec3& pos, const glm::quat& rot, SceneObject* parent,
                                bool active) {
    // Place before activation so onCreated sees the final pose.
    SceneObject& ref = instantiate(templ, parent, false);
    // The pose is in world space; under a parent, setPose converts it to local values, which is
    // why the parent is attached first.
    ref.transform_.setPose(pos, rot);
    // The copy was made switched off, so the template's own switch is asked: a template that is
    // off gives a copy that is off, even with active true.
    if (active && templ.activeOwn_) ref.setActive(true);
    return ref;
}

// ---- scenes ----

void World::registerScene(const std::string& name, std::function<void(World&)> build) {
    sceneFactories()[name] = std::move(build);
}

bool World::hasScene(const std::string& name) { return sceneFactories().count(name) > 0; }

std::vector<std::string> World::sceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, build] : sceneFactories()) names.push_back(name);
    return names;
}

void World::loadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '" + name + "' couldn't be loaded: no scene has that name.");
        return;
    }
    // Only noted here; the current scene runs on until applySceneLoad. A later request in the same
    // frame replaces this one.
    pendingScene_ = name;
}

void World::applySceneLoad() {
    if (pendingScene_.empty()) return;
    // Taken out first, so a loadScene made by a closing callback or by the builder is kept for the
    // next frame.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    for (auto& r : roots_)
        if (!r->kept_) destroy(*r);
    // The old scene's onDestroyed calls finish before the new scene's builder starts.
    sweep();
    activeScene_ = name;
    beginBatch();
    try {
        sceneFactories()[name](*this);
    } catch (const std::exception& e) {
        Log::error("Building scene '" + name + "' failed: " + e.what());
    }
    // Also reached after a failed build: the objects made up to the exception stay and get their
    // passes.
    endBatch();
}

// ---- timed calls ----

void World::callLater(Component& c, std::string_view name, float delay, std::function<void()> bound) {
    // The name is looked up now, so an unknown one is reported at the request and not when the
    // call falls due.
    if (!bound) {
        detail::InvokeFn fn = CallRegistry::findCallable(c, name);
        if (!fn) {
            Log::error("Trying to Invoke method: " + c.typeName() + "." + std::string(name) +
                       " couldn't be called.");
            return;
        }
        Component* raw = &c;
        Handle<Component> h(raw);
        bound = [h, fn] {
            if (Component* p = h.get()) fn(*p);
        };
    }
    Timed t{Timed::Call, Handle<Component>(&c), {}, std::string(name), std::move(bound), 0, Time::frameCount()};
    // The sequence number keeps keys unique and runs calls with equal deadlines in the order they
    // were requested.
    timed_.emplace(TimedKey{Time::frameStamp() + delay, ++timedSeq_}, std::move(t));
}

void World::callRepeating(Component& c, std::string_view name, float first, float rate) {
    detail::InvokeFn fn = CallRegistry::findCallable(c, name);
    if (!fn) {
        Log::error("Trying to Invoke method: " + c.typeName() + "." + std::string(name) + " couldn't be called.");
        return;
    }
    Handle<Component> h(&c);
    auto bound = [h, fn] {
        if (Component* p = h.get()) fn(*p);
    };
    // Such a rate cannot move the deadline forward, so it becomes one plain call.
    if (rate <= 0) {
        Log::warning("InvokeRepeating of " + std::string(name) + " with a rate of 0 or less runs once.");
        callLater(c, name, first, bound);
        return;
    }
    Timed t{Timed::Repeat, h, {}, std::string(name), bound, rate, Time::frameCount()};
    timed_.emplace(TimedKey{Time::frameStamp() + first, ++timedSeq_}, std::move(t));
}

void World::cancelCalls(Component& c, std::string_view name, bool all) {
    std::erase_if(timed_, [&](auto& kv) {
        const Timed& t = kv.second;
        // Timed destroys share this map and are left alone; with all set, the name is ignored.
        return (t.kind == Timed::Call || t.kind == Timed::Repeat) && t.owner.id() == c.id() &&
               (all || t.name == name);
    });
}

bool World::isCallPending(const Component& c, std::string_view name) const {
    // The owner must also be alive, because entries of a destroyed component stay in the map until
    // they fall due or are cancelled.
    return std::any_of(timed_.begin(), timed_.end(), [&](auto& kv) {
        const Timed& t = kv.second;
        return (t.kind == Timed::Call || t.kind == Timed::Repeat) && t.owner.id() == c.id() && t.name == name &&
               t.owner;
    });
}

void World::scheduleDestroy(Timed::Kind kind, Component* owner, SceneObject* target, float seconds) {
    int32_t targetId = owner ? owner->id() : target->id();
    for (auto it = timed_.begin(); it != timed_.end(); ++it) {
        const Timed& t = it->second;
        bool same = t.kind == kind && (kind == Timed::DestroyComponent ? t.owner.id() : t.target.id()) == targetId;
        if (!same) continue;
        // One deadline is kept per target, the earliest. At stamp 10 with a destroy due at 15,
        // asking for 8 seconds (18) changes nothing, while 2 seconds (12) replaces it.
        if (it->first.first <= Time::frameStamp() + seconds) return;  // the earlier deadline stays
        timed_.erase(it);
        break;
    }
    Timed t{kind, Handle<Component>(owner), Handle<SceneObject>(target), {}, {}, 0, Time::frameCount()};
    timed_.emplace(TimedKey{Time::frameStamp() + seconds, ++timedSeq_}, std::move(t));
}

void World::destroyAfter(SceneObject& obj, float seconds) {
    // Marks the object dead right away, without waiting for the timed step.
    if (seconds <= 0) return destroy(obj);
    scheduleDestroy(Timed::DestroyObject, nullptr, &obj, seconds);
}

void World::destroyAfter(Component& c, float seconds) {
    if (seconds <= 0) return destroy(c);
    scheduleDestroy(Timed::DestroyComponent, &c, nullptr, seconds);
}

void World::runTimed() {
    const double stamp = Time::frameStamp();
    const int64_t frame = Time::frameCount();
    // Each pass takes the earliest eligible entry, so a call may cancel ones due later in this step.
    for (;;) {
        // Entries made in this frame are passed over even when due: a call with delay 0 requested
        // in frame 7 runs in frame 8.
        auto it = timed_.begin();
        while (it != timed_.end() && it->first.first <= stamp && it->second.frame >= frame) ++it;
        if (it == timed_.end() || it->first.first > stamp) return;
        // Taken out of the map before it runs, so the call is free to add or cancel entries.
        Timed t = std::move(it->second);
        double due = it->first.first;
        timed_.erase(it);
        switch (t.kind) {
            case Timed::Call:
            case Timed::Repeat: {
                Component* owner = t.owner.get();
                if (!owner) break;
                if (t.kind == Timed::Repeat) {
                    // Queued before the call, so a call that cancels itself finds the next round.
                    // The deadline counts from the last one, not from now: due at 1.0 with rate
                    // 0.5 and run at 1.25, it is next due at 1.5. After a long frame, missed
                    // rounds are made up one per frame.
                    Timed next = t;
                    next.frame = frame;
                    timed_.emplace(TimedKey{due + t.rate, ++timedSeq_}, std::move(next));
                }
                // running_ is not asked, so timed calls reach disabled components too.
                invoke(*owner, t.name.c_str(), t.bound);
                break;
            }
            case Timed::DestroyObject:
                if (SceneObject* o = t.target.get()) destroy(*o);
                break;
            case Timed::DestroyComponent:
                if (Component* c = t.owner.get()) destroy(*c);
                break;
        }
    }
}

// ---- frame loop ----

int World::addHook(FramePhase phase, std::function<void()> fn) {
    int id = nextHook_++;
    hooks_.push_back({id, {phase, std::move(fn)}});
    return id;
}

void World::removeHook(int id) {
    std::erase_if(hooks_, [id](auto& h) { return h.first == id; });
}

void World::runHooks(FramePhase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].second.first == phase) {
            // A copy, because the hook may add or remove hooks, which can move or destroy the
            // stored function while it runs.
            auto fn = hooks_[i].second.second;
            fn();
        }
}

void World::physicsSteps() {
    for (;;) {
        const float step = Time::fixedStep();
        // Time short of a whole step carries over. From 0 with a step of 0.25 and a stamp of 0.6,
        // steps run at 0.25 and 0.5; 0.75 is too late and waits for a later frame.
        if (fixedClock_ + step > Time::frameStamp()) break;
        fixedClock_ += step;
        Time::beginPhysicsStep(fixedClock_, step);
        // Gives waiting components their onFirstFrame before their first onPhysicsStep.
        flushFirstFrames();
        stepList_.forEach([this](Component& c) {
            if (c.running_) invoke(c, "onPhysicsStep", [&c] { c.onPhysicsStep(); });
        });
        routines_.resumePhysicsStepWaiters();
        runHooks(FramePhase::PhysicsWorld);
        Time::endPhysicsStep();
    }
}

void World::frame(double realDt) {
    if (!started_) start();
    runHooks(FramePhase::SampleInput);
    Time::beginFrame(realDt);
    physicsSteps();
    // Needed again for components enabled during the physics steps, and for frames in which no
    // step was due.
    flushFirstFrames();
    runHooks(FramePhase::Pointer);
    frameList_.forEach([this](Component& c) {
        if (c.running_) invoke(c, "onFrame", [&c] { c.onFrame(); });
    });
    routines_.resumeDue();
    runHooks(FramePhase::Animate);
    lateList_.forEach([this](Component& c) {
        if (c.running_) invoke(c, "onLateFrame", [&c] { c.onLateFrame(); });
    });
    runTimed();
    // Comes after the callbacks and timed calls, so what they destroyed is gone before Render.
    sweep();
    // The new scene has had onCreated and onEnabled by the time it is first rendered; its
    // onFirstFrame comes in the next frame.
    applySceneLoad();
    runHooks(FramePhase::Render);
    routines_.resumeEndOfFrame();
    runHooks(FramePhase::Present);
    routines_.cleanup();
}

void World::runFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

void World::runSeconds(double seconds, double dt) {
    // The half step absorbs rounding. Ten additions of 0.1 give slightly less than 1, so a plain t
    // < 1 would run an eleventh frame. dt must be above 0 for the loop to end.
    for (double t = 0; t + dt * 0.5 < seconds; t += dt) frame(dt);
}

void World::quit() {
    if (tornDown_) return;
    std::function<void(SceneObject&)> callQuit = [&](SceneObject& o) {
        if (!o.alive()) return;
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            // Disabled components are told as well, as long as they were created.
            if (c->alive() && c->created_) invoke(*c, "onQuit", [c] { c->onQuit(); });
        }
        for (size_t i = 0; i < o.childViews_.size(); ++i) callQuit(*o.childViews_[i]);
    };
    // All onQuit calls finish before the first destroy, so they still find the other objects in
    // place.
    for (size_t i = 0; i < roots_.size(); ++i) callQuit(*roots_[i]);
    for (auto& r : roots_) destroy(*r);
    sweep();
    // Makes a second quit() do nothing and lets the destructor skip its own destroy pass.
    tornDown_ = true;
}

}  // namespace engine
