// Colliders and bodies entering and leaving the Bullet world and the trigger grid. Changes are
// recorded at once and built at the next flush, so a scene that activates many components at a
// time builds each body once.
#include <algorithm>
#include <cmath>

#include "platform/core/FreeSlots.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

namespace {

// A cleared record for a component, in a freed slot when there is one.
template <class Rec, class Comp>
int claimSlot(std::vector<Rec>& recs, std::vector<int>& freeSlots, Comp& comp, std::uint64_t order) {
    // Without a freed slot the vector has to grow, so references into recs taken before this call
    // must not be used after it.
    const int slot = takeFreeSlot(recs, freeSlots);
    Rec& r = recs[slot];
    // Clears what the slot's previous owner left behind, such as pair lists and version numbers.
    r = Rec{};
    r.comp = &comp;
    r.handle = comp.handleId();
    r.object = &comp.object();
    r.order = order;
    r.live = true;
    return slot;
}

}  // namespace

Physics::Impl::Impl(World& w)
    : world(w), dispatcher(&config), dynamics(&dispatcher, &broadphase, &solver, &config) {
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    // Sleeping and static objects keep their boxes; only what moves is refreshed.
    dynamics.setForceUpdateAllAabbs(false);
    world.takeTransformChanges();  // starts the recording
}

// The Bullet world holds plain pointers to objects owned by these records, so they are taken out
// before the records free them. An object that was never added has no broadphase handle and is
// passed over.
Physics::Impl::~Impl() {
    for (auto& b : bodies)
        if (b.rb && b.inWorld) dynamics.removeRigidBody(b.rb.get());
    for (auto& c : colliders)
        if (c.bulletObject && c.bulletObject->getBroadphaseHandle()) dynamics.removeCollisionObject(c.bulletObject.get());
}

// The difference stays the same when part and root advance together: versions 12 and 9 give 3, and
// so do 13 and 10. A changed result therefore means the part moved relative to its body, not that
// the whole body moved.
std::uint64_t Physics::Impl::relativeVersion(const Object& part, const Object& root) {
    return part.transform().poseVersion() - root.transform().poseVersion();
}

// Walks from the object itself up through its parents, so the nearest live body wins. Entries that
// hold just colliders have a negative body and are stepped over.
int Physics::Impl::findBodyFor(const Object& o) const {
    for (const Object* x = &o; x; x = x->parent()) {
        auto it = byObject.find(x->handleId().index);
        if (it != byObject.end() && it->second.body >= 0 && bodies[it->second.body].live) return it->second.body;
    }
    return -1;
}

// A collider of a body is represented by the body, so several colliders of one body touching the
// same thing count as a single pair.
SideKey Physics::Impl::sideOf(int slot) const {
    const ColliderRec& c = colliders[slot];
    return c.body >= 0 ? bodySide(c.body) : colliderSide(slot);
}

btTransform Physics::Impl::bodyPose(const BodyRec& b) const {
    const Transform& t = b.object->transform();
    Quat q = t.rotation();
    // Bullet places a body by its centre of mass, so the offset is turned with the object and
    // added. An unrotated object at (0, 1, 0) with com (0, 0.5, 0) gets its Bullet origin at (0,
    // 1.5, 0).
    return toBt(t.position() + q * b.com, q);
}

btTransform Physics::Impl::colliderWorld(const ColliderRec& c) const {
    const Transform& t = c.object->transform();
    return toBt(t.transformPoint(c.desc.center), t.rotation());
}

// ---- colliders ---------------------------------------------------------------------------

int Physics::Impl::addCollider(Collider& comp) {
    const int slot = claimSlot(colliders, freeColliders, comp, nextOrder++);
    ColliderRec& c = colliders[slot];
    byObject[c.object->handleId().index].colliders.push_back(slot);
    markColliderDirty(slot);
    return slot;
}

void Physics::Impl::markColliderDirty(int slot) {
    // A slot marked twice is listed twice in dirtyColliders; the flag, which buildCollider clears,
    // shows whether work is still due.
    colliders[slot].rebuild = true;
    dirtyColliders.push_back(slot);
}

void Physics::Impl::removeCollider(int slot, bool raiseExits) {
    ColliderRec& c = colliders[slot];
    if (!c.live) return;
    // Must run while the handle, body and role are still set, as ending or passing on the pairs
    // reads them.
    if (c.role != ColliderRole::None) detachCollider(slot, raiseExits);
    auto it = byObject.find(c.object->handleId().index);
    if (it != byObject.end()) {
        std::erase(it->second.colliders, slot);
        // The entry is shared with a body on the same object, so it goes once neither is left.
        if (it->second.colliders.empty() && it->second.body < 0) byObject.erase(it);
    }
    // Parked rather than freed, because a body's compound can still point at this shape until that
    // body is rebuilt.
    if (c.shape) graveyard.push_back(std::move(c.shape));
    c.live = false;
    c.comp = nullptr;
    c.object = nullptr;
    c.bulletObject.reset();
    freeColliders.push_back(slot);
}

// Takes a collider out of wherever it is. Pairs it stood for end (with exits when asked), or
// pass to another collider of the same body.
void Physics::Impl::detachCollider(int slot, bool raiseExits) {
    ColliderRec& c = colliders[slot];
    switch (c.role) {
        case ColliderRole::StaticSolid:
            // Removal comes before the reset, since the Bullet world would otherwise be left with
            // a pointer to a freed object.
            dynamics.removeCollisionObject(c.bulletObject.get());
            c.bulletObject.reset();
            dropPairsOf(colliderSide(slot), slot);
            break;
        case ColliderRole::StaticTrigger: {
            grid.remove(slot);
            // The trigger's inside list and the body's gridPairs mirror each other. The list is
            // taken over whole here, and the loop then erases the matching entry from each body,
            // keeping gridPairCount in step.
            std::vector<int> inside = std::move(c.inside);
            c.inside.clear();
            for (int b : inside) {
                BodyRec& body = bodies[b];
                auto pos = std::find_if(body.gridPairs.begin(), body.gridPairs.end(),
                                        [&](const GridPair& g) { return g.trigger == slot; });
                if (pos == body.gridPairs.end()) continue;
                if (raiseExits) {
                    PairRec p{colliderSide(slot), bodySide(b), c.handle, colliders[pos->rep].handle, slot, pos->rep};
                    queueTrigger(PendingEvent::Kind::TriggerExit, p);
                }
                body.gridPairs.erase(pos);
                --gridPairCount;
            }
            break;
        }
        case ColliderRole::BodySolid:
        case ColliderRole::BodyTrigger: {
            BodyRec& body = bodies[c.body];
            if (c.bulletObject) {
                dynamics.removeCollisionObject(c.bulletObject.get());
                c.bulletObject.reset();
            }
            std::erase(body.solids, slot);
            std::erase(body.triggers, slot);
            // The slot has already left the body's lists, and c.body is still valid because it is
            // cleared at the end of this method.
            replaceRep(bodySide(c.body), slot);
            // Solids make up the body's collision shape and inertia, so losing one calls for a
            // rebuild; losing a trigger does not.
            if (c.role == ColliderRole::BodySolid) markBodyDirty(c.body);
            body.recheck = true;
            break;
        }
        case ColliderRole::None:
            break;
    }
    c.role = ColliderRole::None;
    c.body = -1;
    c.childIndex = -1;
}

// A body lost one of its colliders: pairs that it stood for pass to another of the body's
// colliders, or end when none is left.
void Physics::Impl::replaceRep(SideKey side, int slot) {
    // Gives back the body index from its side key, since the lowest bit is not part of the index:
    // 6 and 7 both give 3. The key passed in must therefore be a body's.
    const int b = int(side >> 1);
    BodyRec& body = bodies[b];
    int other = -1;
    // Solids are preferred over triggers, and both lists are kept in order of creation, so the
    // replacement is the oldest suitable collider.
    for (int s : body.solids)
        if (s != slot) { other = s; break; }
    if (other < 0)
        for (int s : body.triggers)
            if (s != slot) { other = s; break; }
    for (auto it = body.gridPairs.begin(); it != body.gridPairs.end();) {
        if (it->rep != slot) { ++it; continue; }
        if (other >= 0) {
            it->rep = other;
            ++it;
            continue;
        }
        PairRec p{colliderSide(it->trigger), side, colliders[it->trigger].handle, colliders[slot].handle, it->trigger,
                  slot};
        queueTrigger(PendingEvent::Kind::TriggerExit, p);
        std::erase(colliders[it->trigger].inside, b);
        it = body.gridPairs.erase(it);
        --gridPairCount;
    }
    for (auto* table : {&bulletTriggerPairs, &contactPairs}) {
        for (auto it = table->begin(); it != table->end();) {
            PairRec& p = it->second;
            // The body can be on either side of the pair, and the slot has to match too: pairs
            // represented by another of its colliders are left alone.
            bool a = p.a == side && p.slotA == slot, bb = p.b == side && p.slotB == slot;
            if (!a && !bb) { ++it; continue; }
            if (other >= 0) {
                if (a) { p.slotA = other; p.colliderA = colliders[other].handle; }
                if (bb) { p.slotB = other; p.colliderB = colliders[other].handle; }
                ++it;
                continue;
            }
            // Trigger pairs announce their end; contact pairs are dropped here without an event.
            if (table == &bulletTriggerPairs) queueTrigger(PendingEvent::Kind::TriggerExit, p);
            it = table->erase(it);
        }
    }
}

void Physics::Impl::dropPairsOf(SideKey side, int /*slot*/) {
    std::vector<std::pair<std::uint64_t, PairRec>> ended;
    for (auto it = bulletTriggerPairs.begin(); it != bulletTriggerPairs.end();) {
        if (it->second.a == side || it->second.b == side) {
            ended.emplace_back(it->first, it->second);
            it = bulletTriggerPairs.erase(it);
        } else {
            ++it;
        }
    }
    // Sorted by key so the exits are queued in an order that does not depend on how the table is
    // iterated.
    std::sort(ended.begin(), ended.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [k, p] : ended) queueTrigger(PendingEvent::Kind::TriggerExit, p);
    std::erase_if(contactPairs, [&](const auto& kv) { return kv.second.a == side || kv.second.b == side; });
}

void Physics::Impl::buildCollider(int slot) {
    ColliderRec& c = colliders[slot];
    c.rebuild = false;
    Collider& comp = *c.comp;
    ColliderShape desc = comp.shape();
    desc.center = desc.center + comp.center;
    const Vec3 scale = c.object->transform().lossyScale();
    // Looked up afresh on each build, since a body may have been added or removed at or above this
    // object since the last one.
    const int body = findBodyFor(*c.object);
    const bool trigger = comp.isTrigger;
    ColliderRole role = body >= 0 ? (trigger ? ColliderRole::BodyTrigger : ColliderRole::BodySolid)
                                  : (trigger ? ColliderRole::StaticTrigger : ColliderRole::StaticSolid);
    if (desc.kind == ColliderShape::Kind::Plane) {
        if (body >= 0) {
            Log::warning("PlaneCollider on " + c.object->path() + " is below a rigid body; a plane can only be static");
            role = ColliderRole::None;
        } else if (trigger) {
            Log::warning("PlaneCollider on " + c.object->path() + " cannot be a trigger; it stays solid");
            role = ColliderRole::StaticSolid;
        }
    }
    const char* reason = "";
    std::unique_ptr<btCollisionShape> shape = role == ColliderRole::None ? nullptr : makeShape(desc, scale, &reason);
    if (role != ColliderRole::None && !shape) {
        Log::warning(comp.type().name + " on " + c.object->path() + " " + reason + "; it is left out of physics");
        // With no role the collider keeps its record but is attached to nothing; marking it dirty
        // again gives it another try.
        role = ColliderRole::None;
    }
    c.desc = desc;
    c.scale = scale;
    c.isTrigger = trigger;
    // Same place, new shape: swapping it in leaves the collider's pairs alone, whereas detaching
    // and attaching would end them.
    if (role == c.role && body == c.body && role != ColliderRole::None) {
        replaceColliderShape(slot, std::move(shape));
        return;
    }
    // Uses the old role and body to undo the old attachment, so it has to come before the new
    // values are stored below.
    if (c.role != ColliderRole::None) detachCollider(slot, true);
    if (c.shape) graveyard.push_back(std::move(c.shape));
    c.shape = std::move(shape);
    c.role = role;
    c.body = body;
    attachCollider(slot);
}

void Physics::Impl::replaceColliderShape(int slot, std::unique_ptr<btCollisionShape> shape) {
    ColliderRec& c = colliders[slot];
    // Bullet may still point at the old shape until the cases below have switched over, and a
    // body's compound does so until buildBody runs.
    if (c.shape) graveyard.push_back(std::move(c.shape));
    c.shape = std::move(shape);
    switch (c.role) {
        case ColliderRole::StaticTrigger:
            c.world = colliderWorld(c);
            boxStaticTrigger(slot, false);
            c.seenVersion = c.object->transform().poseVersion();
            break;
        case ColliderRole::StaticSolid:
        case ColliderRole::BodyTrigger:
            // A body trigger gets its Bullet object in buildBody. Before that there is nothing to
            // update, and buildBody will pick up the new shape from the record.
            if (c.bulletObject) {
                c.bulletObject->setCollisionShape(c.shape.get());
                // Collision algorithms cached for this object's pairs were set up for the old
                // shape. Cleaning them makes Bullet create new ones while the pairs themselves
                // stay.
                if (auto* proxy = c.bulletObject->getBroadphaseHandle())
                    dynamics.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
                if (c.role == ColliderRole::StaticSolid) {
                    c.world = colliderWorld(c);
                    c.bulletObject->setWorldTransform(c.world);
                    c.seenVersion = c.object->transform().poseVersion();
                }
                // A static solid is marked asleep, so the step will not refresh its box; it has to
                // be done by hand after a change.
                dynamics.updateSingleAabb(c.bulletObject.get());
            }
            if (c.role == ColliderRole::BodyTrigger) bodies[c.body].recheck = true;
            break;
        case ColliderRole::BodySolid:
            // The shape sits inside the body's compound, or is the body's shape itself, and the
            // inertia depends on it, so the whole body is rebuilt.
            markBodyDirty(c.body);
            break;
        case ColliderRole::None:
            break;
    }
}

void Physics::Impl::boxStaticTrigger(int slot, bool entering) {
    ColliderRec& c = colliders[slot];
    btVector3 mn, mx;
    // Reads c.world, which callers must bring up to date first.
    c.shape->getAabb(c.world, mn, mx);
    c.aabbMin = toVt(mn);
    c.aabbMax = toVt(mx);
    if (entering)
        grid.insert(slot, c.aabbMin, c.aabbMax);
    else
        grid.update(slot, c.aabbMin, c.aabbMax);
    movedTriggers.push_back(slot);  // finds bodies already inside, sleeping or not
}

void Physics::Impl::attachCollider(int slot) {
    ColliderRec& c = colliders[slot];
    switch (c.role) {
        case ColliderRole::StaticSolid: {
            c.world = colliderWorld(c);
            c.bulletObject = std::make_unique<btCollisionObject>();
            btCollisionObject& co = *c.bulletObject;
            co.setCollisionShape(c.shape.get());
            co.setWorldTransform(c.world);
            co.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            co.setUserIndex(TagStaticSolid);
            // The slot is stored on the object itself, so it must match the record for as long as
            // the object is in the world.
            co.setUserIndex2(slot);
            co.setFriction(0.6f);
            dynamics.addCollisionObject(&co, GroupStatic, kMaskStatic);
            // Static objects never need their box refreshed by the step.
            co.setActivationState(ISLAND_SLEEPING);
            c.seenVersion = c.object->transform().poseVersion();
            break;
        }
        case ColliderRole::StaticTrigger:
            c.world = colliderWorld(c);
            boxStaticTrigger(slot, true);
            c.seenVersion = c.object->transform().poseVersion();
            break;
        case ColliderRole::BodySolid:
        case ColliderRole::BodyTrigger: {
            BodyRec& b = bodies[c.body];
            auto& list = c.role == ColliderRole::BodySolid ? b.solids : b.triggers;
            list.push_back(slot);
            // Dirty colliders may be built in a different order from the one they were added in.
            // Sorting keeps compound child numbers and the choice in replaceRep steady across
            // rebuilds.
            std::sort(list.begin(), list.end(), [&](int x, int y) { return colliders[x].order < colliders[y].order; });
            c.seenVersion = relativeVersion(*c.object, *b.object);
            // Just recorded here: buildBody works out the local pose and, for a trigger, creates
            // the Bullet object.
            markBodyDirty(c.body);
            break;
        }
        case ColliderRole::None:
            break;
    }
}

// ---- bodies ------------------------------------------------------------------------------

int Physics::Impl::addBody(Rigidbody& comp) {
    const int slot = claimSlot(bodies, freeBodies, comp, nextOrder++);
    BodyRec& b = bodies[slot];
    auto& entry = byObject[b.object->handleId().index];
    // The first live body keeps the entry, and findBodyFor goes by that entry, so colliders are
    // never assigned to the second one.
    if (entry.body >= 0 && entry.body != slot && bodies[entry.body].live)
        Log::warning("object " + b.object->path() + " has two rigid bodies; the second one is ignored");
    else
        entry.body = slot;
    markBodyDirty(slot);
    // Colliders here and below now belong to this body.
    std::vector<const Object*> stack{b.object};
    while (!stack.empty()) {
        const Object* o = stack.back();
        stack.pop_back();
        auto it = byObject.find(o->handleId().index);
        // Colliders under a nested body are marked as well. That does no harm: buildCollider finds
        // the same nearer body again and just replaces the shape.
        if (it != byObject.end())
            for (int cs : it->second.colliders) markColliderDirty(cs);
        for (const Object* ch : o->children()) stack.push_back(ch);
    }
    return slot;
}

void Physics::Impl::markBodyDirty(int slot) {
    bodies[slot].rebuild = true;
    dirtyBodies.push_back(slot);
}

void Physics::Impl::removeBody(int slot) {
    BodyRec& b = bodies[slot];
    if (!b.live) return;
    const SideKey side = bodySide(slot);
    // Exits are queued while the colliders still have their handles and the body its pairs. The
    // triggers' inside lists are trimmed too, or they would name a slot that may soon belong to
    // another body.
    for (const GridPair& g : b.gridPairs) {
        PairRec p{colliderSide(g.trigger), side, colliders[g.trigger].handle, colliders[g.rep].handle, g.trigger, g.rep};
        queueTrigger(PendingEvent::Kind::TriggerExit, p);
        std::erase(colliders[g.trigger].inside, slot);
        --gridPairCount;
    }
    b.gridPairs.clear();
    dropPairsOf(side, -1);
    // The parts are detached by hand instead of through detachCollider, which would pass pairs on
    // to siblings and mark this dying body for a rebuild.
    std::vector<int> parts = b.solids;
    parts.insert(parts.end(), b.triggers.begin(), b.triggers.end());
    for (int cs : parts) {
        ColliderRec& c = colliders[cs];
        if (c.bulletObject) {
            dynamics.removeCollisionObject(c.bulletObject.get());
            c.bulletObject.reset();
        }
        c.role = ColliderRole::None;
        c.body = -1;
        c.childIndex = -1;
        markColliderDirty(cs);  // they become static, or join a body further up
    }
    // The body has to leave the world before its shapes are parked and the object itself is freed.
    if (b.rb && b.inWorld) dynamics.removeRigidBody(b.rb.get());
    // Shapes of its parts stay with their colliders; the compound goes once nothing points at it.
    if (b.compound) graveyard.push_back(std::move(b.compound));
    if (b.empty) graveyard.push_back(std::move(b.empty));
    b.rb.reset();
    auto it = byObject.find(b.object->handleId().index);
    // A second, ignored body on the same object does not own the entry, and removing it must not
    // unregister the first.
    if (it != byObject.end() && it->second.body == slot) {
        it->second.body = -1;
        if (it->second.colliders.empty()) byObject.erase(it);
    }
    b.live = false;
    b.comp = nullptr;
    b.object = nullptr;
    freeBodies.push_back(slot);
}

void Physics::Impl::addBodyToWorld(BodyRec& b) {
    // The kinematic flag and gravity setting must already be up to date, which is why buildBody
    // calls applySettings first.
    const bool kin = b.kinematic;
    dynamics.addRigidBody(b.rb.get(), kin ? GroupKinematic : GroupDynamic, kin ? kMaskKinematic : kMaskDynamic);
    b.inWorld = true;
    // Adding a body can give it the world's gravity, so a body without gravity has it cleared
    // again afterwards.
    if (!b.gravity) b.rb->setGravity(btVector3(0, 0, 0));
}

void Physics::Impl::buildBody(int slot) {
    BodyRec& b = bodies[slot];
    b.rebuild = false;
    Rigidbody& comp = *b.comp;
    // Read before bodyPose, which uses it; the local poses below are measured from the resulting
    // centre of mass.
    b.com = comp.centerOfMass;
    b.objectScale = b.object->transform().lossyScale();
    const btTransform pose = bodyPose(b);
    const btTransform inv = pose.inverse();

    btCollisionShape* shape = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    for (int cs : b.solids) {
        ColliderRec& c = colliders[cs];
        // The pose relative to the body: with the body at (0, 1, 0) and the collider at (0, 3, 0),
        // both unrotated, the local offset is (0, 2, 0).
        c.local = inv * colliderWorld(c);
        c.seenVersion = relativeVersion(*c.object, *b.object);
    }
    for (int cs : b.triggers) {
        ColliderRec& c = colliders[cs];
        c.local = inv * colliderWorld(c);
        c.seenVersion = relativeVersion(*c.object, *b.object);
    }
    auto nearIdentity = [](const btTransform& t) {
        // The squared length limit means an offset under one millionth of a unit. The inner fabs
        // is there because a quaternion with w = -1 is the same rotation as one with w = 1.
        return t.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(t.getRotation().w()) - 1.0f) < 1e-7f;
    };
    // A single solid sitting exactly on the centre of mass can be used directly, without a
    // compound around it. With any real offset the compound is needed to carry the local pose.
    if (b.solids.size() == 1 && nearIdentity(colliders[b.solids[0]].local)) {
        shape = colliders[b.solids[0]].shape.get();
        colliders[b.solids[0]].childIndex = 0;
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(false, int(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRec& c = colliders[b.solids[i]];
            compound->addChildShape(c.local, c.shape.get());
            // Must equal the position in the compound, as hits are traced back to a collider by
            // child number.
            c.childIndex = int(i);
        }
        shape = compound.get();
    } else {
        // A body without solids still needs some shape to be in the world. The empty one is made
        // once and reused by later rebuilds.
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    }

    if (!b.rb) {
        // Mass and inertia are placeholders here; the forced applySettings below sets the real
        // ones.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(1, 1, 1));
        b.rb = std::make_unique<btRigidBody>(info);
        b.rb->setUserIndex(TagBody);
        b.rb->setUserIndex2(slot);
        b.rb->setSleepingThresholds(0.15f, 0.15f);
        b.rb->setFriction(0.6f);
    } else if (b.inWorld) {
        dynamics.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    b.rb->setCollisionShape(shape);
    // Parked after the rigid body has been given its new shape, so nothing in this body points at
    // the old compound by then.
    if (b.compound) graveyard.push_back(std::move(b.compound));
    b.compound = std::move(compound);
    b.rb->setWorldTransform(pose);
    b.rb->setInterpolationWorldTransform(pose);
    // Needs the new shape in place, because the inertia is computed from it, and has to come
    // before addBodyToWorld, which reads the kinematic and gravity values it stores.
    applySettings(b, true);
    addBodyToWorld(b);
    b.rb->activate(true);
    for (int cs : b.triggers) {
        ColliderRec& c = colliders[cs];
        if (!c.bulletObject) {
            c.bulletObject = std::make_unique<btCollisionObject>();
            btCollisionObject& co = *c.bulletObject;
            co.setCollisionShape(c.shape.get());
            co.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            co.setUserIndex(TagBodyTrigger);
            co.setUserIndex2(cs);
            co.setWorldTransform(pose * c.local);
            dynamics.addCollisionObject(&co, GroupTrigger, kMaskTrigger);
            // The trigger follows its body, so it is kept awake and the step goes on refreshing
            // its box.
            co.setActivationState(DISABLE_DEACTIVATION);
        }
        c.bulletObject->setIgnoreCollisionCheck(b.rb.get(), true);
        // Triggers of one body should not report each other. One that has no Bullet object yet is
        // skipped, but it ignores this one when its own turn comes, and one direction is enough
        // for Bullet to leave the pair out.
        for (int other : b.triggers)
            if (other != cs && colliders[other].bulletObject)
                c.bulletObject->setIgnoreCollisionCheck(colliders[other].bulletObject.get(), true);
        c.bulletObject->setWorldTransform(pose * c.local);
        dynamics.updateSingleAabb(c.bulletObject.get());
    }
    b.syncedVersion = b.object->transform().poseVersion();
    b.moved = true;
    b.recheck = true;
}

namespace {
// Unity-style drag (v' = v / (1 + dt drag)) as Bullet's damping ((1 - d)^dt) at the fixed step.
float dampingFor(float drag) {
    // Zero, negative and NaN drag give no damping.
    if (!(drag > 0)) return 0;
    const float dt = float(Time::kFixedStep);
    // With dt = 0.02 and drag 1 the speed should shrink by 1 / 1.02 = 0.980 a step. Raised to the
    // power 1 / 0.02 = 50 that is about 0.37, so d is about 0.63, and Bullet's (1 - d)^dt brings
    // it back to 0.980.
    return clampv(1.0f - std::pow(1.0f / (1.0f + dt * drag), 1.0f / dt), 0.0f, 1.0f);
}
}  // namespace

void Physics::Impl::applySettings(BodyRec& b, bool force) {
    Rigidbody& c = *b.comp;
    btRigidBody& rb = *b.rb;
    // The collider poses are measured from the centre of mass, so moving it takes a full rebuild.
    // Returning early loses nothing, as buildBody applies the other settings with force. The index
    // calculation requires b to be an element of bodies.
    if (c.centerOfMass != b.com && !force) {
        markBodyDirty(int(&b - bodies.data()));
        return;
    }
    // Zero, negative, NaN and infinite masses become 1e-4, because Bullet takes a mass of 0 to
    // mean an immovable body.
    const float mass = std::isfinite(c.mass) && c.mass > 1e-4f ? c.mass : 1e-4f;
    const bool massChanged = force || mass != b.mass || c.isKinematic != b.kinematic;
    if (force || c.isKinematic != b.kinematic) {
        int flags = rb.getCollisionFlags();
        if (c.isKinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.setCollisionFlags(flags);
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
            rb.setCollisionFlags(flags);
            // Forced because Bullet's plain setActivationState refuses to leave
            // DISABLE_DEACTIVATION, which the kinematic branch sets.
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
            // A forced call comes from a rebuild, which should keep the body's motion; a real
            // switch from kinematic starts at rest.
            if (!force) {
                rb.setLinearVelocity(btVector3(0, 0, 0));
                rb.setAngularVelocity(btVector3(0, 0, 0));
            }
        }
        // Switching in place keeps the body's pairs, so no exit or enter is raised.
        if (b.inWorld && rb.getBroadphaseHandle()) {
            rb.getBroadphaseHandle()->m_collisionFilterGroup = c.isKinematic ? GroupKinematic : GroupDynamic;
            rb.getBroadphaseHandle()->m_collisionFilterMask = c.isKinematic ? kMaskKinematic : kMaskDynamic;
        }
        b.kinematic = c.isKinematic;
    }
    if (massChanged) {
        b.mass = mass;
        // Goes by b.kinematic, which the block above has just updated, so a switch in either
        // direction gets the right mass.
        if (b.kinematic) {
            rb.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(1, 1, 1);
            const btCollisionShape* s = rb.getCollisionShape();
            // The empty shape has no volume to take an inertia from, so a tenth of the mass is
            // used on each axis: mass 2 gives 0.2.
            if (s && s->getShapeType() != EMPTY_SHAPE_PROXYTYPE) s->calculateLocalInertia(mass, inertia);
            else inertia = btVector3(1, 1, 1) * (0.1f * mass);
            rb.setMassProps(mass, inertia);
        }
        // The world-space inertia is derived from the values just set and would otherwise stay out
        // of date.
        rb.updateInertiaTensor();
    }
    if (force || c.freezeRotation != b.freeze) {
        rb.setAngularFactor(c.freezeRotation ? 0.0f : 1.0f);
        // The zero factor stops new torque from acting but leaves existing spin in place, so that
        // is cleared separately.
        if (c.freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
        b.freeze = c.freezeRotation;
    }
    if (force || c.drag != b.drag || c.angularDrag != b.angularDrag) {
        rb.setDamping(dampingFor(c.drag), dampingFor(c.angularDrag));
        b.drag = c.drag;
        b.angularDrag = c.angularDrag;
    }
    if (force || c.useGravity != b.gravity) {
        int f = rb.getFlags();
        // The flag keeps Bullet from handing world gravity to this body when it is added again;
        // the vector below changes what acts on it now.
        rb.setFlags(c.useGravity ? (f & ~BT_DISABLE_WORLD_GRAVITY) : (f | BT_DISABLE_WORLD_GRAVITY));
        rb.setGravity(c.useGravity ? dynamics.getGravity() : btVector3(0, 0, 0));
        b.gravity = c.useGravity;
        // A sleeping body would otherwise stay hanging in place after gravity is switched on.
        rb.activate(true);
    }
}

}  // namespace vt
