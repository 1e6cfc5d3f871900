// The running game world: scene objects, lifecycle passes, the frame loop, templates and scene loads.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

// Points of the frame loop where engine systems plug in.
enum class FramePhase {
    SampleInput,   // step 1
    PhysicsWorld,  // step 3, after the physics-step callbacks: one world step plus contacts
    Pointer,       // step 4, before the per-frame callbacks
    Animate,       // step 6
    Render,        // step 10, before end-of-frame waits
    Present,       // step 10, after end-of-frame waits
};

// An engine system that lives as long as its world (physics, renderer, audio, interface).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;

    static World& current();
    static bool exists();

    // Objects created before start() get their created/enabled passes inside it.
    void start();
    bool started() const { return started_; }
    // One whole frame with dt seconds of real time.
    void frame(double realDt);
    void runFrames(int n, double dt);
    void runSeconds(double seconds, double dt);

    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    void destroy(SceneObject& obj);
    void destroy(Component& c);
    void destroyAfter(SceneObject& obj, float seconds);
    void destroyAfter(Component& c, float seconds);
    void keepAcrossScenes(SceneObject& obj);

    // Templates: dormant object trees, copied by instantiate.
    SceneObject& registerTemplate(const std::string& name, const std::function<void(SceneObject&)>& build);
    SceneObject* findTemplate(const std::string& name) const;
    SceneObject& instantiate(SceneObject& templ, SceneObject* parent = nullptr, bool active = true);
    SceneObject& instantiate(SceneObject& templ, const glm::vec3& pos, const glm::quat& rot,
                             SceneObject* parent = nullptr, bool active = true);

    // Scenes by name, built by registered factories.
    static void registerScene(const std::string& name, std::function<void(World&)> build);
    static bool hasScene(const std::string& name);
    // Every registered scene's name, in alphabetical order.
    static std::vector<std::string> sceneNames();
    void loadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    template <class T>
    T* findFirst(Inactive inactive = Inactive::Exclude) const;
    template <class T>
    std::vector<T*> findAll(Inactive inactive = Inactive::Exclude) const;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

    // Window close, signals and App::quit() end here after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // onQuit on every created component, then teardown.
    void quit();

    int addHook(FramePhase phase, std::function<void()> fn);
    void removeHook(int id);

    RoutineScheduler& routines() { return routines_; }

    // The world's one S, made on first use with S(World&); destroyed after the objects at teardown.
    template <class S>
    S& system();
    template <class S>
    S* findSystem() const;

    // Delayed calls by name (Component forwards here).
    void callLater(Component& c, std::string_view name, float delay, std::function<void()> bound);
    void callRepeating(Component& c, std::string_view name, float first, float rate);
    void cancelCalls(Component& c, std::string_view name, bool all);
    bool isCallPending(const Component& c, std::string_view name) const;

    // Runs the destroy sweep now (tests; the loop does it in step 9).
    void sweep();
    size_t objectCount() const;

private:
    friend class SceneObject;
    friend class Component;

    struct ListEntry {
        int order;
        int32_t id;
        Component* c;
    };
    class CallbackList {
    public:
        void add(Component* c);
        void remove(Component* c);
        template <class F>
        void forEach(F&& f);
        size_t size() const { return items_.size(); }

    private:
        std::vector<ListEntry> items_;
        std::vector<Component*> pendingAdds_;
        bool iterating_ = false;
        bool holes_ = false;
    };

    struct Timed {
        enum Kind { Call, Repeat, DestroyObject, DestroyComponent } kind;
        Handle<Component> owner;
        Handle<SceneObject> target;
        std::string name;
        std::function<void()> bound;
        float rate = 0;
        int64_t frame = 0;  // eligible only in later frames
    };
    using TimedKey = std::pair<double, uint64_t>;

    // Lifecycle.
    void onComponentAttached(Component& c);
    void activate(std::vector<Component*> comps);
    void beginBatch() { ++batch_; }
    void endBatch();
    void drainBatch();
    void runPasses(std::vector<Component*> comps);
    void refreshRunning(Component& c);
    void list(Component& c);
    void unlist(Component& c);
    void flushFirstFrames();
    void objectActivityChanged(SceneObject& obj);
    void killObject(SceneObject& obj);
    void killComponent(Component& c);
    void sweepObject(SceneObject& obj);
    void freeObject(SceneObject& obj);
    void freeComponent(Component& c);
    void attach(std::unique_ptr<SceneObject> obj, SceneObject* parent);
    std::unique_ptr<SceneObject> detach(SceneObject& obj);
    std::unique_ptr<SceneObject> cloneTree(const SceneObject& src,
                                           std::unordered_map<uint32_t, detail::Identity>& ids);
    void runTimed();
    void scheduleDestroy(Timed::Kind kind, Component* owner, SceneObject* target, float seconds);
    void runHooks(FramePhase phase);
    void physicsSteps();
    void applySceneLoad();
    void setTemplateFlag(SceneObject& obj);
    template <class F>
    void invoke(Component& c, const char* what, F&& f);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::map<std::string, std::unique_ptr<SceneObject>> templates_;
    CallbackList frameList_, lateList_, stepList_;
    std::vector<Handle<Component>> pendingFirst_;
    std::vector<Component*> batchQueue_;
    std::vector<Object*> destroyQueue_;
    std::map<TimedKey, Timed> timed_;
    uint64_t timedSeq_ = 0;
    std::vector<std::pair<int, std::pair<FramePhase, std::function<void()>>>> hooks_;
    int nextHook_ = 1;
    RoutineScheduler routines_;
    double fixedClock_ = 0;
    int batch_ = 1;
    bool started_ = false;
    bool quitRequested_ = false;
    bool tornDown_ = false;
    std::string activeScene_;
    std::string pendingScene_;
    std::vector<std::pair<const std::type_info*, std::unique_ptr<WorldSystem>>> systems_;
};

template <class S>
S* World::findSystem() const {
    // The address matches within one binary; the name compare (a string compare for some types) is
    // for the rest, so it runs only once no address matched.
    for (auto& [type, sys] : systems_)
        if (type == &typeid(S)) return static_cast<S*>(sys.get());
    for (auto& [type, sys] : systems_)
        if (*type == typeid(S)) return static_cast<S*>(sys.get());
    return nullptr;
}

template <class S>
S& World::system() {
    if (S* s = findSystem<S>()) return *s;
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    systems_.emplace_back(&typeid(S), std::move(owned));
    return ref;
}

template <class T>
T* World::findFirst(Inactive inactive) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (T* t = roots_[i]->findInChildren<T>(inactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::findAll(Inactive inactive) const {
    std::vector<T*> out;
    for (size_t i = 0; i < roots_.size(); ++i)
        for (T* t : roots_[i]->findAllInChildren<T>(inactive)) out.push_back(t);
    return out;
}

template <class F>
void World::CallbackList::forEach(F&& f) {
    iterating_ = true;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = items_[i].c) f(*c);
    iterating_ = false;
    if (holes_) {
        std::erase_if(items_, [](const ListEntry& e) { return e.c == nullptr; });
        holes_ = false;
    }
    if (!pendingAdds_.empty()) {
        auto adds = std::move(pendingAdds_);
        pendingAdds_.clear();
        for (Component* c : adds) add(c);
    }
}

}  // namespace engine
