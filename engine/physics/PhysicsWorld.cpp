#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btTransformUtil.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FilteredDynamicsWorld.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsRecords.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

using detail::BodyRec;
using detail::ColliderRec;
using detail::JointRec;
using detail::Placement;

constexpr float kMinInertia = 1e-12f;
constexpr size_t kNoTouch = static_cast<size_t>(-1);

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

btTransform objectPose(const SceneObject& o) {
    return bt::pose(o.transform().position(), o.transform().rotation());
}

btTransform shapeToWorld(const ColliderRec& c) {
    return objectPose(c.collider->object()) *
           btTransform(btQuaternion::getIdentity(), bt::vec(c.geom.origin()));
}

uint64_t pairKey(int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

int depthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

template <class R>
void insertById(std::vector<std::unique_ptr<R>>& list, std::unique_ptr<R> rec) {
    auto it = std::lower_bound(list.begin(), list.end(), rec->id,
                               [](const auto& r, int32_t id) { return r->id < id; });
    list.insert(it, std::move(rec));
}

template <class R>
void eraseRec(std::vector<std::unique_ptr<R>>& list, const R* rec) {
    std::erase_if(list, [&](const auto& r) { return r.get() == rec; });
}

ColliderRec* colliderOf(const btCollisionObject* obj, int childIndex) {
    if (obj->getUserIndex() == detail::kColliderTag) return static_cast<ColliderRec*>(obj->getUserPointer());
    if (obj->getUserIndex() != detail::kBodyTag) return nullptr;
    auto* b = static_cast<BodyRec*>(obj->getUserPointer());
    // A body that is its one collider's own shape reports contacts on it as the whole object's.
    if (childIndex < 0 && !b->shape && b->children.size() == 1) return b->children.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return nullptr;
    return b->children[static_cast<size_t>(childIndex)];
}

const BodyRec* bodyOf(const btCollisionObject* obj) {
    if (obj->getUserIndex() == detail::kBodyTag) return static_cast<const BodyRec*>(obj->getUserPointer());
    if (obj->getUserIndex() == detail::kColliderTag)
        return static_cast<const ColliderRec*>(obj->getUserPointer())->owner;
    return nullptr;
}

// Pairs where neither side has a body never meet, nor a body and its own triggers.
struct BroadphaseFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const BodyRec* a = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const BodyRec* b = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return (a || b) && a != b;
    }
};

// The contact rules that follow from the two colliders alone (ignored pairs aside).
bool rulesAllow(const ColliderRec& a, const ColliderRec& b) {
    if (a.owner && a.owner == b.owner) return false;
    if (!Layers::collides(a.collider->object().layer(), b.collider->object().layer())) return false;
    if (a.collider->trigger() || b.collider->trigger()) return a.owner || b.owner;
    return (a.owner && !a.owner->kinematic) || (b.owner && !b.owner->kinematic);
}

// The colliders a broadphase object stands for: its own, or its body's solid children.
std::span<ColliderRec* const> collidersOf(const btCollisionObject* obj, ColliderRec*& single) {
    if (obj->getUserIndex() == detail::kColliderTag) {
        single = static_cast<ColliderRec*>(obj->getUserPointer());
        return {&single, 1};
    }
    if (obj->getUserIndex() == detail::kBodyTag) return static_cast<const BodyRec*>(obj->getUserPointer())->children;
    return {};
}

struct GatedDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    size_t narrowPairs = 0;
    const std::unordered_set<uint64_t>* ignored = nullptr;

    bool allows(const ColliderRec& a, const ColliderRec& b) const {
        return rulesAllow(a, b) && (ignored->empty() || !ignored->count(pairKey(a.id, b.id)));
    }
};

// Two objects of which no pair of colliders may touch skip the narrow phase: kinematic pieces lying
// against each other, triggers riding past layers they never meet, the overlapping limbs of a figure
// whose own pairs are ignored. The rules are read every step, so a layer, kinematic or ignore change
// applies at once; points left from before are dropped by the filter.
void gatedNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    ColliderRec* oneA = nullptr;
    ColliderRec* oneB = nullptr;
    const auto as = collidersOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject), oneA);
    const auto bs = collidersOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject), oneB);
    for (const ColliderRec* a : as)
        for (const ColliderRec* b : bs)
            if (static_cast<const GatedDispatcher&>(dispatcher).allows(*a, *b)) {
                ++static_cast<GatedDispatcher&>(dispatcher).narrowPairs;
                return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
            }
}

struct RayCandidates : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>& objects;
    RayCandidates(const btVector3& from, const btVector3& to, std::vector<const btCollisionObject*>& out)
        : objects(out) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Every object whose bounds meet a box: for a ray, its box holds every object the ray meets.
struct BoxCandidates : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& objects;
    explicit BoxCandidates(std::vector<const btCollisionObject*>& out) : objects(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The order of a ray's hits: nearest first, ties by collider.
bool nearerHit(const RaycastHit& x, const RaycastHit& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.collider.id() < y.collider.id();
}

Placement placementFor(const ColliderRec& c, const BodyRec* owner) {
    if (!c.shape) return Placement::None;
    if (!owner) return Placement::Static;
    return c.collider->trigger() ? Placement::Trigger : Placement::Child;
}

btVector3 factors(uint32_t freeze, uint32_t firstBit) {
    return btVector3(freeze & firstBit ? 0.0f : 1.0f, freeze & (firstBit << 1) ? 0.0f : 1.0f,
                     freeze & (firstBit << 2) ? 0.0f : 1.0f);
}

}  // namespace

// ---- construction ----

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<GatedDispatcher>(config_.get());
    dispatcher_->setNearCallback(gatedNearCallback);
    static_cast<GatedDispatcher&>(*dispatcher_).ignored = &ignored_;
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<FilteredDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get());
    // Gravity and damping are ours; Bullet only solves and integrates.
    dynamics_->setGravity(btVector3(0, 0, 0));
    dynamics_->setForceUpdateAllAabbs(false);
    // Bounds are kept current by the step itself (below), so Bullet's own pass before detection is
    // skipped; without sub-steps or continuous collision, bounds swept to the predicted pose would only
    // bring pairs that find no points this step.
    dynamics_->getDispatchInfo().m_useContinuous = false;
    dynamics_->setBoundsCurrent(true);
    broadphaseFilter_ = std::make_unique<BroadphaseFilter>();
    dynamics_->getPairCache()->setOverlapFilterCallback(broadphaseFilter_.get());
    dynamics_->setContactFilter([this] { filterContacts(); });
    dynamics_->setApart([](const btCollisionObject& o) {
        return o.getUserIndex() == detail::kBodyTag &&
               static_cast<const BodyRec*>(o.getUserPointer())->body->restsApart();
    });
    hook_ = world_.addHook(FramePhase::PhysicsWorld, [this] { step(Time::delta()); });
}

PhysicsWorld::~PhysicsWorld() {
    world_.removeHook(hook_);
    while (!joints_.empty()) remove(*joints_.back()->joint);
    while (!bodies_.empty()) remove(*bodies_.back()->body);
    while (!colliders_.empty()) remove(*colliders_.back()->collider);
    retired_.clear();
    dynamics_.reset();
}

size_t PhysicsWorld::narrowPhasePairs() const {
    return static_cast<const GatedDispatcher&>(*dispatcher_).narrowPairs;
}

PhysicsWorld& PhysicsWorld::current() {
    return World::current().system<PhysicsWorld>();
}

void PhysicsWorld::setGravity(const Vec3& g) {
    if (!finite(g)) {
        Log::error("[Physics] setGravity refused a non-finite value.");
        return;
    }
    gravity_ = g;
    for (auto& b : bodies_)
        if (b->inWorld) b->rb->activate(true);
}

// ---- registration ----

void PhysicsWorld::add(Collider& c) {
    if (c.rec_) return;
    auto rec = std::make_unique<Rec>();
    rec->collider = &c;
    rec->id = c.id();
    Rec& ref = *rec;
    c.rec_ = &ref;
    c.world_ = this;
    insertById(colliders_, std::move(rec));
    syncCollider(ref, true);
    structureDirty_ = true;
}

void PhysicsWorld::remove(Collider& c) {
    Rec* r = c.rec_;
    if (!r) return;
    unplace(*r);
    contacts_.forget(r->id);
    if (!c.alive()) {
        const uint32_t id = static_cast<uint32_t>(r->id);
        std::erase_if(ignored_, [id](uint64_t k) {
            return static_cast<uint32_t>(k >> 32) == id || static_cast<uint32_t>(k) == id;
        });
    }
    retire(std::move(r->shape));
    c.rec_ = nullptr;
    c.world_ = nullptr;
    eraseRec(colliders_, r);
    structureDirty_ = true;
}

void PhysicsWorld::add(Body& b) {
    if (b.rec_) return;
    auto rec = std::make_unique<BRec>();
    rec->body = &b;
    rec->id = b.id();
    rec->shape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, rec->shape.get(), btVector3(0, 0, 0));
    rec->rb = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *rec->rb;
    rb.setUserPointer(rec.get());
    rb.setUserIndex(detail::kBodyTag);
    rb.setDamping(0.0f, 0.0f);
    rb.setSleepingThresholds(b.sleepSpeed_, b.sleepSpin_);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!b.kinematic_) {
        rb.setLinearVelocity(bt::vec(b.velocity_));
        rb.setAngularVelocity(bt::vec(b.angularVelocity_));
    }
    if (!bodyObjects_.emplace(&b.object(), rec.get()).second)
        Log::warning("[Physics] \"" + b.object().name() +
                     "\" has two bodies; its colliders follow the first.");
    b.rec_ = rec.get();
    b.world_ = this;
    insertById(bodies_, std::move(rec));
    ownersDirty_ = structureDirty_ = true;
}

void PhysicsWorld::remove(Body& b) {
    BRec* r = b.rec_;
    if (!r) return;
    for (auto& j : joints_)
        if (j->owner == r || j->connected == r) {
            dropConstraint(*j);
            j->recreate = true;
        }
    if (!r->kinematic) {
        b.velocity_ = bt::vec(r->rb->getLinearVelocity());
        b.angularVelocity_ = bt::vec(r->rb->getAngularVelocity());
    }
    if (r->inWorld) {
        wakeTouching(r->rb.get());
        dynamics_->removeRigidBody(r->rb.get());
    }
    for (auto& c : colliders_)
        if (c->owner == r) unplace(*c);
    auto it = bodyObjects_.find(&b.object());
    if (it != bodyObjects_.end() && it->second == r) {
        bodyObjects_.erase(it);
        for (auto& other : bodies_)
            if (other.get() != r && &other->body->object() == &b.object()) {
                bodyObjects_[&b.object()] = other.get();
                break;
            }
    }
    retire(std::move(r->shape));
    b.rec_ = nullptr;
    b.world_ = nullptr;
    eraseRec(bodies_, r);
    ownersDirty_ = structureDirty_ = true;
}

void PhysicsWorld::add(Joint& j) {
    if (j.rec_) return;
    auto rec = std::make_unique<JRec>();
    rec->joint = &j;
    rec->id = j.id();
    j.rec_ = rec.get();
    j.world_ = this;
    insertById(joints_, std::move(rec));
    structureDirty_ = true;
}

void PhysicsWorld::remove(Joint& j) {
    JRec* r = j.rec_;
    if (!r) return;
    dropConstraint(*r);
    j.rec_ = nullptr;
    j.world_ = nullptr;
    eraseRec(joints_, r);
}

void PhysicsWorld::colliderChanged(Rec& c) {
    c.shapeDirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::bodyChanged(BRec& b) {
    b.dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::jointChanged(JRec& j, bool recreate) {
    (recreate ? j.recreate : j.configDirty) = true;
    structureDirty_ = true;
}

void PhysicsWorld::retire(std::unique_ptr<btCollisionShape> shape) {
    // A compound may still point at it until the owner is rebuilt in the next sync.
    if (shape) retired_.push_back(std::move(shape));
}

// ---- structure ----

void PhysicsWorld::syncStructure() {
    purgeDead();
    const bool all = ownersDirty_;
    ownersDirty_ = false;
    for (auto& c : colliders_) syncCollider(*c, all);
    for (auto& b : bodies_)
        if (b->dirty) rebuild(*b);
    retired_.clear();
    syncJoints();
    structureDirty_ = false;
}

// Destroyed things leave Bullet before the next step even though their memory lives to the sweep.
void PhysicsWorld::purgeDead() {
    for (size_t i = joints_.size(); i-- > 0;)
        if (!joints_[i]->joint->alive()) remove(*joints_[i]->joint);
    for (size_t i = bodies_.size(); i-- > 0;)
        if (!bodies_[i]->body->alive()) remove(*bodies_[i]->body);
    for (size_t i = colliders_.size(); i-- > 0;)
        if (!colliders_[i]->collider->alive()) remove(*colliders_[i]->collider);
}

void PhysicsWorld::syncCollider(Rec& c, bool force) {
    const Transform& t = c.collider->transform();
    const uint64_t version = t.poseVersion();
    const bool moved = version > c.seenVersion;
    if (!force && !c.shapeDirty && !moved) return;
    c.seenVersion = version;
    const Vec3 scale = t.lossyScale();
    const bool reshaped = c.shapeDirty || scale != c.scale;
    if (reshaped) reshape(c, scale);
    BRec* owner = findOwner(*c.collider);
    if (reshaped || owner != c.owner || placementFor(c, owner) != c.placement) {
        unplace(c);
        place(c, owner);
        return;
    }
    if (c.placement == Placement::Child) {
        btTransform rel = poseInOwner(c);
        if (!(rel.getOrigin() == c.inOwner.getOrigin() && rel.getBasis() == c.inOwner.getBasis())) {
            c.inOwner = rel;
            c.owner->dirty = true;
        }
    } else if (c.object && moved) {
        if (c.owner) c.inOwner = poseInOwner(c);
        // Only a real move wakes what rests on it: bodies come and go all the time elsewhere.
        wakeTouching(c.object.get());
        c.object->setWorldTransform(shapeToWorld(c));
        dynamics_->updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::reshape(Rec& c, const Vec3& scale) {
    unplace(c);
    c.geom = ShapeGeometry::make(*c.collider, scale);
    c.scale = scale;
    c.shapeDirty = false;
    retire(std::move(c.shape));
    c.shape = c.geom.makeBulletShape();
    if (c.shape) c.shape->setUserPointer(&c);
}

void PhysicsWorld::place(Rec& c, BRec* owner) {
    c.owner = owner;
    c.placement = placementFor(c, owner);
    if (c.placement == Placement::None) return;
    if (owner) c.inOwner = poseInOwner(c);
    if (c.placement == Placement::Child) {
        owner->dirty = true;
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape.get());
    obj->setUserPointer(&c);
    obj->setUserIndex(detail::kColliderTag);
    int flags = obj->getCollisionFlags();
    flags |= c.placement == Placement::Static ? btCollisionObject::CF_STATIC_OBJECT
                                              : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.collider->trigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setWorldTransform(shapeToWorld(c));
    obj->forceActivationState(c.placement == Placement::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    dynamics_->addCollisionObject(obj.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Bullet adds bare bounds and pads them only on an update: padded from the start, a ray that ends
    // exactly on a face finds it whatever happened in the world before.
    dynamics_->updateSingleAabb(obj.get());
    c.object = std::move(obj);
}

// Sleeping bodies resting on something that moves or goes would otherwise float where they were;
// a pinned one counts as sleeping, not as the static thing Bullet takes it for.
void PhysicsWorld::wakeTouching(const btCollisionObject* obj) {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == obj   ? m->getBody1()
                                         : m->getBody1() == obj ? m->getBody0()
                                                                : nullptr;
        if (!other) continue;
        const bool pinned = other->getUserIndex() == detail::kBodyTag &&
                            static_cast<const BRec*>(other->getUserPointer())->pinned;
        if (pinned || !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void PhysicsWorld::unplace(Rec& c) {
    if (c.object) {
        wakeTouching(c.object.get());
        dynamics_->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (c.placement == Placement::Child && c.owner) c.owner->dirty = true;
    c.owner = nullptr;
    c.placement = Placement::None;
}

// The nearest body on the object or an ancestor: a child with its own body ends the walk.
PhysicsWorld::BRec* PhysicsWorld::findOwner(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o; o = o->parent()) {
        auto it = bodyObjects_.find(o);
        if (it != bodyObjects_.end()) return it->second;
    }
    return nullptr;
}

// Built from local values only, so an unchanged hierarchy gives the same bits whatever the body does.
btTransform PhysicsWorld::poseInOwner(const Rec& c) const {
    const SceneObject* ownerObj = &c.owner->body->object();
    Vec3 p(0.0f);
    Quat q(1.0f, 0.0f, 0.0f, 0.0f);
    for (const SceneObject* o = &c.collider->object(); o && o != ownerObj; o = o->parent()) {
        const Transform& t = o->transform();
        p = t.localPosition() + t.localRotation() * (t.localScale() * p);
        q = t.localRotation() * q;
    }
    p = ownerObj->transform().lossyScale() * p;
    return bt::pose(p, q);
}

namespace {

struct MassFrame {
    std::unique_ptr<btCollisionShape> shape;             // none: the body is its one collider's shape
    btTransform principal = btTransform::getIdentity();  // centre-of-mass frame in the object's frame
    btVector3 inertia;
};

// The compound of the children at uniform density, laid out around its principal frame. Without
// children: an empty shape and the inertia of a ball 1 m across. One convex collider about its own
// centre is its own principal frame (box, ball, capsule and hull axes are principal axes), and the
// body takes its shape as it is: a compound of one would only add its own pass to every pair.
MassFrame massFrame(const std::vector<ColliderRec*>& children, float mass, bool ownCentre) {
    MassFrame f;
    const size_t n = children.size();
    f.inertia = btVector3(0.1f * mass, 0.1f * mass, 0.1f * mass);
    if (n == 0) {
        f.shape = std::make_unique<btEmptyShape>();
        return f;
    }
    if (n == 1 && !ownCentre && children[0]->shape->isConvex()) {
        const ColliderRec& c = *children[0];
        f.principal = c.inOwner * btTransform(btQuaternion::getIdentity(), bt::vec(c.geom.origin()));
        c.shape->calculateLocalInertia(std::max(mass, Body::kMinMass), f.inertia);
        return f;
    }
    std::vector<btTransform> local(n);
    std::vector<btScalar> masses(n);
    btCompoundShape probe(false, static_cast<int>(n));
    float total = 0.0f;
    for (const ColliderRec* c : children) total += c->geom.volume();
    for (size_t i = 0; i < n; ++i) {
        const ColliderRec& c = *children[i];
        local[i] = c.inOwner * btTransform(btQuaternion::getIdentity(), bt::vec(c.geom.origin()));
        masses[i] = total > 0.0f ? mass * c.geom.volume() / total : mass / static_cast<float>(n);
        masses[i] = std::max(masses[i], Body::kMinMass / static_cast<float>(n));
        probe.addChildShape(local[i], c.shape.get());
    }
    probe.calculatePrincipalAxisTransform(masses.data(), f.principal, f.inertia);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(n));
    const btTransform toPrincipal = f.principal.inverse();
    for (size_t i = 0; i < n; ++i) compound->addChildShape(toPrincipal * local[i], children[i]->shape.get());
    f.shape = std::move(compound);
    return f;
}

}  // namespace

// Compound, centre of mass and inertia from the enabled solid colliders; the object stays put.
void PhysicsWorld::rebuild(BRec& b) {
    b.dirty = false;
    ++rebuilds_;
    b.children.clear();
    for (auto& c : colliders_)
        if (c->owner == &b && c->placement == Placement::Child) b.children.push_back(c.get());
    const Body& body = *b.body;
    btRigidBody& rb = *b.rb;
    const btTransform objPose =
        b.inWorld ? rb.getWorldTransform() * b.principal.inverse() : objectPose(body.object());
    if (b.inWorld) {
        wakeTouching(&rb);
        dynamics_->removeRigidBody(&rb);
    }

    MassFrame f = massFrame(b.children, body.mass_, body.comOverridden_);
    if (body.comOverridden_) f.principal.setOrigin(bt::vec(body.localCom_));
    retire(std::move(b.shape));
    b.shape = std::move(f.shape);
    rb.setCollisionShape(b.shape ? b.shape.get() : b.children.front()->shape.get());
    b.principal = f.principal;
    b.principalInverse = f.principal.inverse();
    applyMassProperties(b, f.inertia);

    const btTransform t = objPose * b.principal;
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    rb.updateInertiaTensor();
    dynamics_->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    rb.setDeactivationTime(0.0f);
    b.inWorld = true;
    b.settled = false;
    refreshJointFrames(b);
}

// Kinematic bodies are infinitely heavy to Bullet but must not count as static, or Bullet would
// neither move them nor derive their velocity.
void PhysicsWorld::applyMassProperties(BRec& b, btVector3 inertia) {
    const Body& body = *b.body;
    btRigidBody& rb = *b.rb;
    for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], kMinInertia);
    b.inertia = bt::vec(inertia);
    b.kinematic = body.kinematic_;
    b.pinned = false;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        rb.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        rb.setMassProps(body.mass_, inertia);
    }
    rb.setCollisionFlags(flags);
    rb.setLinearFactor(factors(body.freeze_, FreezePositionX));
    rb.setAngularFactor(factors(body.freeze_, FreezeRotationX));
    // Turning about one world axis at most, the spin never tips (the gyroscopic term is across it).
    const uint32_t freeTurns = ~body.freeze_ & FreezeRotation;
    const bool tumbles = (freeTurns & (freeTurns - 1)) != 0;
    const int gyro = rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    rb.setFlags(tumbles ? gyro | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY : gyro);
}

// ---- joints ----

namespace {

btTransform connectedFrame(const JointRec& j) {
    return j.connected ? j.connected->principal.inverse() * j.frameConnected : j.frameConnected;
}

btTransform ownerFrame(const JointRec& j) {
    return j.owner->principal.inverse() * j.frameOwner;
}

// (axis, secondary, axis x secondary) as a proper rotation; a secondary along the axis is replaced.
btMatrix3x3 jointBasis(const Vec3& axis, const Vec3& secondary) {
    Vec3 x = math::normalized(axis);
    if (x == Vec3(0.0f)) x = Vec3(1, 0, 0);
    Vec3 y = math::normalized(secondary - x * glm::dot(secondary, x));
    if (y == Vec3(0.0f)) y = math::normalized(glm::cross(Vec3(0, 0, 1), x));
    if (y == Vec3(0.0f)) y = math::normalized(glm::cross(x, Vec3(1, 0, 0)));
    Vec3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

void PhysicsWorld::syncJoints() {
    for (auto& jp : joints_) {
        JRec& j = *jp;
        Joint& joint = *j.joint;
        auto it = bodyObjects_.find(&joint.object());
        BRec* owner = it != bodyObjects_.end() && it->second->inWorld ? it->second : nullptr;
        Body* conn = joint.connected_.get();
        BRec* connRec = conn ? conn->rec_ : nullptr;
        const bool lost = joint.disconnected_ || joint.connected_.expired();
        if (j.constraint && (j.recreate || lost || owner != j.owner || connRec != j.connected))
            dropConstraint(j);
        if (!j.constraint && !lost) {
            if (!owner) {
                if (!j.warned)
                    Log::error("[Physics] " + joint.typeName() + " on \"" + joint.object().name() +
                               "\" needs a running Body on its object.");
                j.warned = true;
                continue;
            }
            if (conn && (!connRec || !connRec->inWorld || connRec == owner)) continue;
            createConstraint(j, *owner, connRec);
        }
        if (j.constraint && j.configDirty) {
            joint.configure(*j.constraint);
            j.configDirty = false;
        }
    }
}

// The frame is fixed now, in both objects' unscaled frames, so the joint starts satisfied.
void PhysicsWorld::createConstraint(JRec& j, BRec& owner, BRec* connected) {
    const Joint& joint = *j.joint;
    const SceneObject& obj = joint.object();
    j.frameOwner = btTransform(jointBasis(joint.axis_, joint.secondary_),
                               bt::vec(obj.transform().lossyScale() * joint.anchor_));
    const btTransform world = objectPose(obj) * j.frameOwner;
    j.owner = &owner;
    j.connected = connected;
    j.frameConnected = connected ? objectPose(connected->body->object()).inverse() * world : world;
    btRigidBody& a = connected ? *connected->rb : btTypedConstraint::getFixedBody();
    j.constraint = joint.makeConstraint(a, *owner.rb, connectedFrame(j), ownerFrame(j));
    dynamics_->addConstraint(j.constraint.get(), true);
    j.recreate = false;
    j.configDirty = true;
    owner.rb->activate(true);
}

void PhysicsWorld::dropConstraint(JRec& j) {
    if (j.constraint) {
        dynamics_->removeConstraint(j.constraint.get());
        j.constraint.reset();
        if (j.owner && j.owner->inWorld) j.owner->rb->activate(true);
    }
    j.owner = nullptr;
    j.connected = nullptr;
}

void PhysicsWorld::refreshJointFrames(const BRec& b) {
    for (auto& j : joints_)
        if (j->constraint && (j->owner == &b || j->connected == &b))
            j->joint->setFrames(*j->constraint, connectedFrame(*j), ownerFrame(*j));
}

// ---- the step ----

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.0f) || stepping_) return;
    syncStructure();
    for (auto& b : bodies_)
        if (b->inWorld) {
            prepare(*b, dt);
            // Just woken: its bounds may not be where the last step left them.
            if (!b->kinematic && b->rb->isActive() && !b->boundsFresh)
                dynamics_->updateSingleAabb(b->rb.get());
        }
    stepDt_ = dt;
    pinResting();
    for (auto& j : joints_)
        if (j->constraint) j->joint->beforeStep(*j->constraint, dt);
    stepping_ = true;
    static_cast<GatedDispatcher&>(*dispatcher_).narrowPairs = 0;
    dynamics_->stepSimulation(dt, 0, dt);
    stepping_ = false;
    hurrySleep();
    writeBack();
    refreshBounds();
    deliverContacts();
}

// Bullet waits the same time at rest for every body before it sleeps: one with a shorter wait has
// its time at rest brought up to Bullet's once it has waited its own, so it sleeps two steps later.
void PhysicsWorld::hurrySleep() {
    for (auto& b : bodies_) {
        const float delay = b->body->sleepDelay_;
        if (delay >= Body::kSleepDelay || !b->inWorld || b->kinematic) continue;
        btRigidBody& rb = *b->rb;
        const float still = rb.getDeactivationTime();
        if (rb.getActivationState() == ACTIVE_TAG && still > 0.0f && still >= delay && still <= gDeactivationTime)
            rb.setDeactivationTime(gDeactivationTime);
    }
}

// A firm body that fell asleep becomes static to Bullet, so what rests on it or leans against it
// stays in an island of its own; one woken since (a force, a velocity or pose write, a joint
// change) takes its mass back with every body jointed to it before anything is solved.
void PhysicsWorld::pinResting() {
    anyPinned_ = false;
    for (auto& b : bodies_) {
        if (!b->inWorld || b->kinematic) continue;
        btRigidBody& rb = *b->rb;
        const bool asleep = rb.getActivationState() == ISLAND_SLEEPING;
        if (b->pinned && !asleep) unpinGroup(*b);
        if (!b->pinned && asleep && b->body->restsFirm_) {
            rb.setMassProps(0.0f, btVector3(0, 0, 0));
            rb.updateInertiaTensor();
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            b->pinned = true;
        }
        anyPinned_ = anyPinned_ || b->pinned;
    }
    if (!anyPinned_) return;
    // Woken at one end, a joint wakes its pinned other end (Bullet's islands no longer join them).
    for (auto& j : joints_) {
        if (!j->constraint || !j->connected) continue;
        BRec* ends[2] = {j->owner, j->connected};
        for (int e = 0; e < 2; ++e)
            if (ends[e]->pinned && ends[1 - e]->rb->isActive() && !ends[1 - e]->kinematic && !ends[1 - e]->pinned)
                unpinGroup(*ends[e]);
    }
}

void PhysicsWorld::unpinGroup(BRec& start) {
    std::vector<BRec*> group{&start};
    for (size_t k = 0; k < group.size(); ++k)
        for (auto& j : joints_) {
            if (!j->constraint || !j->connected) continue;
            BRec* other = j->owner == group[k] ? j->connected : j->connected == group[k] ? j->owner : nullptr;
            if (other && std::find(group.begin(), group.end(), other) == group.end()) group.push_back(other);
        }
    for (BRec* b : group) {
        if (b->pinned) {
            applyMassProperties(*b, bt::vec(b->inertia));
            b->rb->updateInertiaTensor();
        }
        b->rb->activate(true);
    }
}

// Something touching a pinned body wakes it when it moves against it or along it by more than a
// body held at rest would: one at rest shows between no velocity (held) and one step's fall.
bool PhysicsWorld::wakeFirm(const btCollisionObject& touched, const btCollisionObject& other,
                            const btManifoldPoint& pt, bool touchedIsA) {
    if (other.getUserIndex() != detail::kBodyTag || other.isStaticObject() || !other.isActive()) return false;
    auto* pinned = static_cast<BRec*>(touched.getUserPointer());
    const auto* mover = static_cast<const BRec*>(other.getUserPointer());
    if (!pinned->pinned) return true;
    // Per step, so a push or a drag that small still wakes it, also at the slow-motion step.
    constexpr float kWakeAcceleration = 0.5f;  // m/s^2
    const btRigidBody& rb = *mover->rb;
    const btVector3 at = touchedIsA ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
    const Vec3 v = bt::vec(rb.getVelocityInLocalPoint(at - rb.getCenterOfMassPosition()));
    const Vec3 fall = mover->body->useGravity_ && !mover->kinematic ? gravity_ * stepDt_ : Vec3(0.0f);
    const float fall2 = glm::dot(fall, fall);
    const float s = fall2 > 0.0f ? std::clamp(glm::dot(v, fall) / fall2, 0.0f, 1.0f) : 0.0f;
    const Vec3 excess = v - fall * s;
    // Bullet's normal on B points toward A: from the mover toward the pinned body when it is A.
    const Vec3 n = math::normalized(bt::vec(pt.m_normalWorldOnB)) * (touchedIsA ? 1.0f : -1.0f);
    const float against = glm::dot(excess, n);
    const float along = glm::length(excess - n * against);
    const float least = kWakeAcceleration * stepDt_;
    if (!(against > least || along > least)) return false;
    unpinGroup(*pinned);
    return true;
}

// Only what the step moved: awake dynamic bodies and the triggers riding on bodies written back.
// Kinematic bodies and static colliders got theirs when they were placed.
void PhysicsWorld::refreshBounds() {
    for (auto& b : bodies_) {
        b->boundsFresh = b->inWorld && b->rb->isActive();
        if (b->boundsFresh && !b->kinematic) dynamics_->updateSingleAabb(b->rb.get());
    }
    for (auto& c : colliders_)
        if (c->placement == Placement::Trigger && c->owner->written)
            dynamics_->updateSingleAabb(c->object.get());
}

void PhysicsWorld::teleport(BRec& b) {
    btRigidBody& rb = *b.rb;
    const btTransform t = objectPose(b.body->object()) * b.principal;
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    rb.updateInertiaTensor();
    dynamics_->updateSingleAabb(&rb);
    // A sleeper wakes; an awake body keeps its time at rest, or a game that nudges a resting body back
    // into place every frame (containment) would keep it awake for ever.
    if (!rb.isActive()) rb.activate(true);
    b.seenVersion = b.body->transform().poseVersion();
}

void PhysicsWorld::prepare(BRec& b, float dt) {
    if (b.kinematic) return followKinematic(b, dt);
    Body& body = *b.body;
    btRigidBody& rb = *b.rb;
    if (body.transform().poseVersion() > b.seenVersion) teleport(b);
    const bool pending = body.pending_;
    if (!rb.isActive() && !pending) {
        b.preVelocity = bt::vec(rb.getLinearVelocity());
        return;
    }
    // Held static, it has no inverse inertia to turn a torque with.
    if (b.pinned) unpinGroup(b);
    Vec3 v = bt::vec(rb.getLinearVelocity());
    Vec3 w = bt::vec(rb.getAngularVelocity());
    const float invMass = 1.0f / body.mass_;
    if (body.useGravity_) v += gravity_ * dt;
    const auto& f = body.forces_;
    v += f[0] * invMass * dt + f[1] * dt + f[2] * invMass + f[3];
    const auto& tq = body.torques_;
    const btMatrix3x3& invI = rb.getInvInertiaTensorWorld();
    w += bt::vec(invI * bt::vec(tq[0] * dt)) + tq[1] * dt + bt::vec(invI * bt::vec(tq[2])) + tq[3];
    v *= bt::vec(rb.getLinearFactor());
    w *= bt::vec(rb.getAngularFactor());
    v = v / (1.0f + body.drag_ * dt);
    w = w / (1.0f + body.angularDrag_ * dt);
    const float speed = glm::length(w);
    if (speed > body.maxAngularSpeed_ && speed > 0.0f) w *= body.maxAngularSpeed_ / speed;
    rb.setLinearVelocity(bt::vec(v));
    rb.setAngularVelocity(bt::vec(w));
    b.preVelocity = v;
    body.forces_.fill(Vec3(0.0f));
    body.torques_.fill(Vec3(0.0f));
    body.pending_ = false;
    if (pending) rb.activate(true);
}

// Bullet derives the same velocity from the move when it solves, so pushes match what we report.
void PhysicsWorld::followKinematic(BRec& b, float dt) {
    btRigidBody& rb = *b.rb;
    const uint64_t version = b.body->transform().poseVersion();
    if (b.settled && dt == b.settledStep && version <= b.seenVersion) {
        b.preVelocity = b.stepVelocity;
        return;
    }
    const btTransform target = objectPose(b.body->object()) * b.principal;
    btVector3 lin, ang;
    const btTransform& from = rb.getInterpolationWorldTransform();
    btTransformUtil::calculateVelocity(from, target, dt, lin, ang);
    // Bullet's step leaves the interpolation pose on the pose set here.
    b.settled = target.getOrigin() == from.getOrigin() && target.getBasis() == from.getBasis();
    b.settledStep = dt;
    const btTransform& now = rb.getWorldTransform();
    if (!(target.getOrigin() == now.getOrigin() && target.getBasis() == now.getBasis())) {
        rb.setWorldTransform(target);
        dynamics_->updateSingleAabb(&rb);
    }
    b.stepVelocity = bt::vec(lin);
    b.stepAngular = bt::vec(ang);
    b.preVelocity = b.stepVelocity;
    b.seenVersion = version;
}

// Parents first, so a dynamic child's world pose is the last word on it.
void PhysicsWorld::writeBack() {
    std::vector<std::pair<int, BRec*>>& order = writeOrder_;
    order.clear();
    for (auto& b : bodies_) {
        b->written = false;
        if (b->inWorld && !b->kinematic) order.emplace_back(depthOf(b->body->object()), b.get());
    }
    // Parents are mostly made first, so the list is mostly in order already and needs no sort buffer.
    const auto shallower = [](const auto& x, const auto& y) { return x.first < y.first; };
    if (!std::is_sorted(order.begin(), order.end(), shallower))
        std::stable_sort(order.begin(), order.end(), shallower);
    for (auto& [depth, b] : order) {
        Transform& t = b->body->transform();
        if (!b->rb->isActive() && t.poseVersion() <= b->seenVersion) continue;
        b->pose = b->rb->getWorldTransform() * b->principalInverse;
        t.setPose(bt::vec(b->pose.getOrigin()), bt::quat(b->pose.getRotation()));
        b->written = true;
    }
    // From the pose just written, not from the scene, which would recompute the hierarchy for it.
    for (auto& c : colliders_)
        if (c->placement == Placement::Trigger && c->owner->written) {
            const btTransform onBody = c->owner->pose * c->inOwner;
            const Vec3 centre = c->geom.origin();
            c->object->setWorldTransform(centre == Vec3(0.0f) ? onBody
                                                              : onBody * btTransform(btQuaternion::getIdentity(),
                                                                                     bt::vec(centre)));
        }
    // Nothing but the writes above moved an object since the step began, and versions only grow. A
    // kinematic body keeps what it saw: a parent written just now moves it at the next step.
    const uint64_t now = Transform::poseClock();
    for (auto& b : bodies_)
        if (!b->inWorld || !b->kinematic) b->seenVersion = now;
    for (auto& c : colliders_) c->seenVersion = now;
}

// Between detection and solving: rules the broadphase cannot know (layers, ignored pairs, which
// compound child touched) and the averaged pair materials.
void PhysicsWorld::filterContacts() {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (anyPinned_ && m->getNumContacts() > 0) {
            const btCollisionObject& a = *m->getBody0();
            const btCollisionObject& b = *m->getBody1();
            const bool pinnedA = a.isStaticObject() && a.getUserIndex() == detail::kBodyTag;
            const bool pinnedB = b.isStaticObject() && b.getUserIndex() == detail::kBodyTag;
            if (pinnedA != pinnedB)
                for (int k = 0; k < m->getNumContacts(); ++k)
                    if (wakeFirm(pinnedA ? a : b, pinnedA ? b : a, m->getContactPoint(k), pinnedA)) break;
        }
        const Rec* lastA = nullptr;
        const Rec* lastB = nullptr;
        bool lastAllowed = false;
        for (int k = m->getNumContacts() - 1; k >= 0; --k) {
            btManifoldPoint& pt = m->getContactPoint(k);
            const Rec* a = colliderOf(m->getBody0(), pt.m_index0);
            const Rec* b = colliderOf(m->getBody1(), pt.m_index1);
            if (a != lastA || b != lastB || k == m->getNumContacts() - 1) {
                lastA = a;
                lastB = b;
                lastAllowed = a && b && allowed(*a, *b);
            }
            if (!lastAllowed) {
                m->removeContactPoint(k);
                continue;
            }
            pt.m_combinedFriction = 0.5f * (a->collider->friction_ + b->collider->friction_);
            pt.m_combinedRestitution = 0.5f * (a->collider->bounciness_ + b->collider->bounciness_);
            pt.m_combinedRollingFriction = 0.0f;
            pt.m_combinedSpinningFriction = 0.0f;
        }
    }
}

bool PhysicsWorld::allowed(const Rec& a, const Rec& b) const {
    if (!rulesAllow(a, b)) return false;
    return ignored_.empty() || !ignored_.count(pairKey(a.id, b.id));
}

void PhysicsWorld::deliverContacts() {
    // The pool keeps its touches (and their point lists) from step to step.
    std::vector<ContactTracker::Touch> pool = std::move(touches_);
    size_t used = 0;
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // A manifold's points mostly belong to one collider pair: its rule is looked up and its touch
        // begun once. A pair met again later gets a touch of its own, which the tracker merges.
        const Rec* lastA = nullptr;
        const Rec* lastB = nullptr;
        bool lastAllowed = false;
        size_t lastTouch = kNoTouch;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kContactOffset) continue;
            const Rec* a = colliderOf(m->getBody0(), pt.m_index0);
            const Rec* b = colliderOf(m->getBody1(), pt.m_index1);
            if (a != lastA || b != lastB || lastTouch == kNoTouch) {
                lastA = a;
                lastB = b;
                lastAllowed = a && b && allowed(*a, *b);
                lastTouch = kNoTouch;
            }
            if (lastAllowed) lastTouch = addTouch(pool, used, *a, *b, pt, lastTouch);
        }
    }
    contacts_.update(std::span(pool.data(), used),
                     [this](const Collider& c, ContactTracker::Side& side) { return describe(c, side); });
    touches_ = std::move(pool);
}

size_t PhysicsWorld::addTouch(std::vector<ContactTracker::Touch>& pool, size_t& used, const Rec& a, const Rec& b,
                              const btManifoldPoint& pt, size_t known) {
    const bool trigger = a.collider->trigger() || b.collider->trigger();
    const bool aLow = a.id < b.id;
    const Rec& lo = aLow ? a : b;
    const Rec& hi = aLow ? b : a;
    size_t index = known;
    if (index == kNoTouch) {
        index = used;
        if (used == pool.size()) pool.emplace_back();
        ContactTracker::Touch& t = pool[used++];
        t.lo = lo.id;
        t.hi = hi.id;
        t.trigger = trigger;
        t.a = {};
        t.b = {};
        t.points.clear();
        describe(*lo.collider, t.a);
        describe(*hi.collider, t.b);
    }
    if (trigger) return index;
    // Bullet's normal on B points toward A, i.e. from B's collider toward A's.
    const Vec3 normalOnB = math::normalized(bt::vec(pt.m_normalWorldOnB));
    ContactPoint p;
    p.point = (bt::vec(pt.getPositionWorldOnA()) + bt::vec(pt.getPositionWorldOnB())) * 0.5f;
    p.normal = aLow ? normalOnB : -normalOnB;
    p.separation = pt.getDistance();
    pool[index].points.push_back(p);
    return index;
}

bool PhysicsWorld::describe(const Collider& c, ContactTracker::Side& side) const {
    const Rec* r = c.rec_;
    if (!r || c.world_ != this) return false;
    Collider& mutableC = const_cast<Collider&>(c);
    side.collider = Handle<Collider>(&mutableC);
    side.object = Handle<SceneObject>(&mutableC.object());
    side.layer = c.object().layer();
    if (r->owner) {
        side.body = Handle<Body>(r->owner->body);
        side.bodyObject = Handle<SceneObject>(&r->owner->body->object());
        side.velocity = r->owner->preVelocity;
    }
    return true;
}

// ---- queries ----

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                uint32_t mask, QueryTriggers triggers) {
    auto hits = castRay(origin, dir, maxDistance, mask, triggers);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                 uint32_t mask, QueryTriggers triggers) {
    return castRay(origin, dir, maxDistance, mask, triggers);
}

bool PhysicsWorld::prepareRay(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask,
                              QueryTriggers triggers, Ray& ray) {
    if (!finite(origin) || !finite(dir) || std::isnan(maxDistance)) {
        Log::error("[Physics] raycast refused a non-finite origin, direction or distance.");
        return false;
    }
    const Vec3 d = math::normalized(dir);
    if (d == Vec3(0.0f) || !(maxDistance > 0.0f)) return false;
    ray = Ray{origin, d, std::min(maxDistance, kNoLimit), mask, triggers};
    if (structureDirty_ && !stepping_) syncStructure();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::castRay(const Vec3& origin, const Vec3& dir, float maxDistance,
                                              uint32_t mask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Ray ray{};
    if (!prepareRay(origin, dir, maxDistance, mask, triggers, ray)) return hits;
    const Vec3 d = ray.dir;

    const btVector3 from = bt::vec(origin);
    const btVector3 to = bt::vec(origin + d * ray.length);
    std::vector<const btCollisionObject*> objects;
    RayCandidates candidates(from, to, objects);
    broadphase_->rayTest(from, to, candidates);
    for (const btCollisionObject* obj : candidates.objects) testCandidate(ray, *obj, nullptr, hits);
    std::sort(hits.begin(), hits.end(), nearerHit);
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::raycastFirst(const Vec3& origin, const Vec3& dir, float maxDistance,
                                                     uint32_t mask, const Body* ignore, QueryTriggers triggers) {
    Ray ray{};
    if (!prepareRay(origin, dir, maxDistance, mask, triggers, ray)) return std::nullopt;
    const btVector3 from = bt::vec(origin);
    const btVector3 to = bt::vec(origin + ray.dir * ray.length);
    firstCandidates_.clear();
    firstHits_.clear();
    // A short ray's box meets few nodes, and the box walk is the cheaper one; a long ray's box would
    // meet most of the world. Either way the exact test below decides.
    constexpr float kShortRay = 10.0f;
    if (ray.length <= kShortRay) {
        btVector3 low = from, high = from;
        low.setMin(to);
        high.setMax(to);
        BoxCandidates candidates(firstCandidates_);
        broadphase_->aabbTest(low, high, candidates);
    } else {
        RayCandidates candidates(from, to, firstCandidates_);
        broadphase_->rayTest(from, to, candidates);
    }
    for (const btCollisionObject* obj : firstCandidates_) testCandidate(ray, *obj, ignore, firstHits_);
    // The order of raycastAll, without sorting what is not the first.
    const auto best = std::min_element(firstHits_.begin(), firstHits_.end(), nearerHit);
    if (best == firstHits_.end()) return std::nullopt;
    return *best;
}

void PhysicsWorld::testCandidate(const Ray& ray, const btCollisionObject& obj, const Body* ignore,
                                 std::vector<RaycastHit>& hits) const {
    if (obj.getUserIndex() == detail::kColliderTag) {
        const auto& c = *static_cast<const Rec*>(obj.getUserPointer());
        if (!ignore || !c.owner || c.owner->body != ignore) rayTest(ray, c, obj.getWorldTransform(), hits);
    } else if (obj.getUserIndex() == detail::kBodyTag) {
        const auto* b = static_cast<const BRec*>(obj.getUserPointer());
        if (ignore && b->body == ignore) return;
        if (!b->shape && b->children.size() == 1) {
            rayTest(ray, *b->children.front(), obj.getWorldTransform(), hits);
            return;
        }
        const auto* compound = dynamic_cast<const btCompoundShape*>(b->shape.get());
        for (size_t i = 0; compound && i < b->children.size(); ++i)
            rayTest(ray, *b->children[i], obj.getWorldTransform() * compound->getChildTransform(static_cast<int>(i)),
                    hits);
    }
}

// The exact shape, in its own frame, so distances and normals are the geometry's, not Bullet's.
void PhysicsWorld::rayTest(const Ray& ray, const Rec& c, const btTransform& toWorld,
                           std::vector<RaycastHit>& hits) const {
    if (!c.collider->alive() || !Layers::inMask(ray.mask, c.collider->object().layer())) return;
    if (c.collider->trigger() && ray.triggers == QueryTriggers::Ignore) return;
    const Vec3 o = bt::vec(toWorld.invXform(bt::vec(ray.origin)));
    const Vec3 d = bt::vec(toWorld.getBasis().transpose() * bt::vec(ray.dir));
    auto hit = c.geom.ray(o, d, ray.length);
    if (!hit) return;
    RaycastHit h;
    h.distance = hit->distance;
    h.point = ray.origin + ray.dir * hit->distance;
    h.normal = bt::vec(toWorld.getBasis() * bt::vec(hit->normal));
    h.collider = Handle<Collider>(c.collider);
    h.object = Handle<SceneObject>(&c.collider->object());
    if (c.owner) {
        h.body = Handle<Body>(c.owner->body);
        h.bodyObject = Handle<SceneObject>(&c.owner->body->object());
    }
    hits.push_back(h);
}

void PhysicsWorld::ignorePair(const Collider& a, const Collider& b, bool on) {
    if (!a.alive() || !b.alive()) return;
    const uint64_t key = pairKey(a.id(), b.id());
    if (on) {
        ignored_.insert(key);
    } else {
        ignored_.erase(key);
    }
    for (const Collider* c : {&a, &b})
        if (c->rec_ && c->rec_->owner && c->rec_->owner->inWorld) c->rec_->owner->rb->activate(true);
}

bool PhysicsWorld::pairIgnored(const Collider& a, const Collider& b) const {
    return ignored_.count(pairKey(a.id(), b.id())) > 0;
}

}  // namespace engine
