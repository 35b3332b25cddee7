#pragma once
// Private to the physics module: the Bullet side of Physics. Never include from a public header.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/physics/BulletAccess.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/detail/TriggerGrid.hpp"

namespace vt {

// Bullet shape for a collider's primitive at a world scale; null (and a reason) when it cannot be
// built. Collision filter groups of our own (Bullet's defaults would mix statics and kinematics).
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& desc, Vec3 scale, const char** reason);
bool convexOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb);
enum FilterGroup : int {
    GroupStatic = 1 << 6,
    GroupDynamic = 1 << 7,
    GroupKinematic = 1 << 8,
    GroupTrigger = 1 << 9,
};
constexpr int kMaskStatic = GroupDynamic | GroupTrigger;
constexpr int kMaskDynamic = GroupStatic | GroupDynamic | GroupKinematic | GroupTrigger;
constexpr int kMaskKinematic = GroupDynamic | GroupTrigger;
constexpr int kMaskTrigger = GroupStatic | GroupDynamic | GroupKinematic | GroupTrigger;
constexpr int kQueryGroup = GroupDynamic;  // queries pass every object's mask

// How a collider takes part.
enum class ColliderRole : std::uint8_t {
    None,           // not built yet, or left out (bad shape)
    StaticSolid,    // a Bullet collision object of its own
    StaticTrigger,  // in the trigger grid only, never in Bullet
    BodySolid,      // a child shape of its body
    BodyTrigger,    // a Bullet collision object without response, following its body
};

// User index of Bullet collision objects, to find our records from contacts.
enum BulletTag : int { TagBody = 1, TagStaticSolid = 2, TagBodyTrigger = 3 };

// A side of a contact: a body, or a collider without one.
using SideKey = std::uint32_t;
inline SideKey bodySide(int body) { return (std::uint32_t(body) << 1) | 1u; }
inline SideKey colliderSide(int collider) { return std::uint32_t(collider) << 1; }
inline std::uint64_t pairKey(SideKey a, SideKey b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

struct ColliderRec {
    Collider* comp = nullptr;  // valid while registered
    HandleId handle;
    Object* object = nullptr;
    std::uint64_t order = 0;  // registration order, for stable iteration
    ColliderRole role = ColliderRole::None;
    bool live = false;
    bool rebuild = true;  // shape or role must be worked out again
    bool poseDirty = false;
    bool isTrigger = false;
    int body = -1;
    int childIndex = -1;  // in the body's compound
    ColliderShape desc;
    Vec3 scale = Vec3::one();
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> bulletObject;  // StaticSolid, BodyTrigger
    btTransform local = btTransform::getIdentity();   // body parts: relative to the body's centre of mass
    btTransform world = btTransform::getIdentity();   // static colliders
    std::uint64_t seenVersion = 0;                    // static: pose version; body part: relative version
    Vec3 aabbMin, aabbMax;                            // static triggers
    std::vector<int> inside;                          // static triggers: bodies overlapping it
};

struct GridPair {
    int trigger;   // static trigger collider slot
    int rep;       // the body's collider that touches it
};

struct BodyRec {
    Rigidbody* comp = nullptr;
    HandleId handle;
    Object* object = nullptr;
    std::uint64_t order = 0;
    bool live = false;
    bool rebuild = true;
    bool poseDirty = false;
    bool moved = false;    // moved this step: queries the trigger grid
    bool recheck = false;  // its colliders changed: query the grid even if asleep
    Vec3 objectScale = Vec3::one();
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    bool inWorld = false;
    std::vector<int> solids;    // collider slots, in compound order
    std::vector<int> triggers;  // body triggers
    // Settings as applied to Bullet, to notice plain writes of the component's fields.
    float mass = 1, drag = 0, angularDrag = 0.05f;
    bool kinematic = false, gravity = true, freeze = false;
    Vec3 com{};
    std::uint64_t syncedVersion = 0;
    btVector3 preVelocity{0, 0, 0}, preAngular{0, 0, 0};
    std::vector<GridPair> gridPairs;  // sorted by trigger slot
};

struct PairRec {
    SideKey a, b;
    HandleId colliderA, colliderB;  // the colliders that first touched
    int slotA = -1, slotB = -1;
};

struct PendingEvent {
    enum class Kind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter } kind;
    HandleId self, other;           // colliders
    HandleId selfBody, otherBody;   // bodies, may be null
    Vec3 relativeVelocity, point, normal;
};

struct Physics::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    TriggerGrid grid;

    std::vector<ColliderRec> colliders;
    std::vector<int> freeColliders;
    std::vector<BodyRec> bodies;
    std::vector<int> freeBodies;
    std::uint64_t nextOrder = 1;
    // Records per object slot index, for following transform changes.
    struct ObjectEntry {
        int body = -1;
        std::vector<int> colliders;
    };
    std::unordered_map<std::uint32_t, ObjectEntry> byObject;
    std::vector<int> dirtyColliders;
    std::vector<int> dirtyBodies;
    std::vector<int> poseColliders;  // transform changed since the last flush
    std::vector<int> poseBodies;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // freed once bodies are rebuilt
    std::vector<int> movedTriggers;  // static triggers moved since the last detection
    std::vector<StepListener*> listeners;

    std::unordered_map<std::uint64_t, PairRec> bulletTriggerPairs;
    std::unordered_map<std::uint64_t, PairRec> contactPairs;
    std::vector<PendingEvent> events;
    // Scratch space of the contact pass, kept to avoid allocating every step.
    struct Part {
        int slot;
        btTransform world;
        btVector3 min, max;
    };
    std::vector<Part> parts;
    std::vector<int> candidates;
    std::vector<GridPair> nowPairs;
    std::vector<char> testedBodies;
    std::unordered_map<std::uint64_t, PairRec> nowTriggers, nowContacts;
    bool delivering = false;
    bool stepping = false;
    std::size_t gridPairCount = 0;

    // Registration (PhysicsRegistry.cpp).
    int addCollider(Collider& c);
    void markColliderDirty(int slot);
    void removeCollider(int slot, bool raiseExits);
    int addBody(Rigidbody& b);
    void markBodyDirty(int slot);
    void removeBody(int slot);
    void buildCollider(int slot);
    void detachCollider(int slot, bool raiseExits);
    void attachCollider(int slot);
    // A static trigger's world box from its world pose, put in (or moved in) the grid.
    void boxStaticTrigger(int slot, bool entering);
    void replaceColliderShape(int slot, std::unique_ptr<btCollisionShape> shape);
    void buildBody(int slot);
    void applySettings(BodyRec& b, bool force);
    void addBodyToWorld(BodyRec& b);
    int findBodyFor(const Object& o) const;
    void flush();
    void followTransforms();
    void placeBodyTriggers();
    btTransform bodyPose(const BodyRec& b) const;  // object pose times centre of mass
    btTransform colliderWorld(const ColliderRec& c) const;
    static std::uint64_t relativeVersion(const Object& part, const Object& root);
    void refreshStaticPose(int slot);
    void updateBodyPose(int slot);
    void updateColliderPose(int slot);
    void replaceRep(SideKey side, int colliderSlot);

    // Stepping and contacts (PhysicsStep.cpp, PhysicsContacts.cpp).
    void step(float dt);
    void syncTransformsBack();
    void detectGridPairs();
    void testBodyAgainstGrid(int body);
    void testBodyAgainstTrigger(int body, int trigger);
    int touchingPart(int body, int trigger);  // the body's first collider touching it, or -1
    void computeParts(int body);
    void setGridPairs(int body);
    int colliderOf(const btCollisionObject* o, int childIndex) const;
    HandleId bodyHandleOf(int colliderSlot) const;
    void detectBulletPairs();
    void queueTrigger(PendingEvent::Kind kind, const PairRec& p);
    void dropPairsOf(SideKey side, int colliderSlot);
    void deliver();
    void deliverOne(const PendingEvent& e);

    // Helpers.
    // The Bullet body of a component, built and up to date; null while it is not in physics.
    btRigidBody* bulletBody(const Rigidbody& r) {
        flush();
        const int s = r.physicsSlot();
        return s >= 0 && bodies[std::size_t(s)].live ? bodies[std::size_t(s)].rb.get() : nullptr;
    }
    SideKey sideOf(int colliderSlot) const;
    Rigidbody* bodyComp(int slot) const { return slot >= 0 && bodies[slot].live ? bodies[slot].comp : nullptr; }
};

}  // namespace vt
