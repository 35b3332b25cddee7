// One physics step: pending changes, hand-made moves, the Bullet step and the way back to the
// transforms.
#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

namespace {
// Moves the queued slots into out, in registration order and without repeats. The list is left
// empty, so slots marked while the batch is worked through gather there for the next round. Equal
// slots share an order, so sorting puts them side by side for unique().
template <class Rec>
void takeSorted(std::vector<int>& list, std::vector<int>& out, const std::vector<Rec>& recs) {
    out.swap(list);
    list.clear();
    std::sort(out.begin(), out.end(), [&](int a, int b) { return recs[a].order < recs[b].order; });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}
}  // namespace

void Physics::Impl::flush() {
    followTransforms();
    std::vector<int> batch;
    // Each round builds colliders before bodies, because a body is assembled from its colliders'
    // shapes. Whatever a build marks dirty is taken by the next round. A slot may have been freed
    // or already built since it was queued, hence the live and rebuild tests.
    while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
        takeSorted(dirtyColliders, batch, colliders);
        for (int s : batch)
            if (colliders[s].live && colliders[s].rebuild) buildCollider(s);
        takeSorted(dirtyBodies, batch, bodies);
        for (int s : batch)
            if (bodies[s].live && bodies[s].rebuild) buildBody(s);
    }
    // A Bullet compound keeps plain pointers to its child shapes, so replaced shapes must outlive
    // the rebuild of the bodies that used them.
    graveyard.clear();
    batch.swap(poseBodies);
    poseBodies.clear();
    for (int s : batch)
        if (bodies[s].live && bodies[s].rb) updateBodyPose(s);
    batch.clear();
    batch.swap(poseColliders);
    poseColliders.clear();
    for (int s : batch)
        if (colliders[s].live && colliders[s].role != ColliderRole::None) updateColliderPose(s);
    // A pose update may have asked for a rebuild (reparenting, a part moved on its body).
    if (!dirtyColliders.empty() || !dirtyBodies.empty()) flush();
}

// Turns the world's list of changed transforms into pose work for the records below them.
void Physics::Impl::followTransforms() {
    std::vector<HandleId> changes = world.takeTransformChanges();
    if (changes.empty() || byObject.empty()) return;
    std::vector<const Object*> stack;
    std::vector<int> bodiesSeen;
    for (const HandleId& id : changes) {
        const Object* o = world.resolveObject(id.index, id.generation);
        if (!o) continue;
        // Children move with their parent, so the whole subtree below the changed object is
        // walked.
        stack.assign(1, o);
        bodiesSeen.clear();
        while (!stack.empty()) {
            const Object* x = stack.back();
            stack.pop_back();
            auto it = byObject.find(x->handleId().index);
            if (it != byObject.end()) {
                const ObjectEntry& e = it->second;
                if (e.body >= 0 && bodies[e.body].live) {
                    poseBodies.push_back(e.body);
                    // A parent is popped before its children, so a body is noted here before the
                    // parts below it are reached.
                    bodiesSeen.push_back(e.body);
                }
                for (int cs : e.colliders) {
                    const ColliderRec& c = colliders[cs];
                    // A part on its body's own object, or whose body sits at or below the changed
                    // object, moves with its body.
                    if (c.body >= 0 && bodies[c.body].object == x) continue;
                    if (c.body >= 0 && x != o &&
                        std::find(bodiesSeen.begin(), bodiesSeen.end(), c.body) != bodiesSeen.end())
                        continue;
                    poseColliders.push_back(cs);
                }
            }
            for (const Object* ch : x->children()) stack.push_back(ch);
        }
    }
}

// Carries a transform change made outside the step into the Bullet body, or queues a rebuild when
// the scale changed.
void Physics::Impl::updateBodyPose(int slot) {
    BodyRec& b = bodies[slot];
    const std::uint64_t v = b.object->transform().poseVersion();
    if (v == b.syncedVersion) return;  // our own write after the last step
    b.syncedVersion = v;
    // Scale is built into the shapes, so a new one cannot be applied by moving the body; its
    // solids and triggers have to be made again too.
    if (b.object->transform().lossyScale() != b.objectScale) {
        markBodyDirty(slot);
        for (int cs : b.solids) markColliderDirty(cs);
        for (int cs : b.triggers) markColliderDirty(cs);
        return;
    }
    btRigidBody& rb = *b.rb;
    const btTransform t = bodyPose(b);
    // The length is squared, so the limit is 10 units: a move of 8 gives 64 and is no jump, a move
    // of 12 gives 144 and is one.
    const bool jump = (t.getOrigin() - rb.getWorldTransform().getOrigin()).length2() > 100.0f;
    // Bullet works out a kinematic body's velocity from the gap between its interpolation
    // transform and this one.
    rb.setWorldTransform(t);
    // A kinematic body that follows its transform gets the velocity of the move, so it pushes;
    // a long jump is a teleport and pushes nothing.
    if (!b.kinematic || jump) rb.setInterpolationWorldTransform(t);
    if (!b.kinematic) rb.activate(true);
    dynamics.updateSingleAabb(&rb);
    // Body triggers are collision objects of their own, not children of the compound, so they have
    // to be moved separately.
    for (int cs : b.triggers) {
        ColliderRec& c = colliders[cs];
        if (!c.bulletObject) continue;
        c.bulletObject->setWorldTransform(t * c.local);
        dynamics.updateSingleAabb(c.bulletObject.get());
    }
    b.moved = true;
}

// Chooses the cheapest answer to a moved collider: a rebuild if its body, its place on the body or
// its scale changed, otherwise just a new pose for a static one.
void Physics::Impl::updateColliderPose(int slot) {
    ColliderRec& c = colliders[slot];
    const int body = findBodyFor(*c.object);
    if (body != c.body) {
        markColliderDirty(slot);  // reparented into or out of a body
        return;
    }
    if (c.body >= 0) {
        const BodyRec& b = bodies[c.body];
        if (relativeVersion(*c.object, *b.object) != c.seenVersion) {
            markColliderDirty(slot);  // moved on its body: the body's shape changes
        }
        return;
    }
    const std::uint64_t v = c.object->transform().poseVersion();
    if (v == c.seenVersion) return;
    c.seenVersion = v;
    if (c.object->transform().lossyScale() != c.scale) {
        markColliderDirty(slot);
        return;
    }
    refreshStaticPose(slot);
}

// A static trigger has no Bullet object, so its box in the grid is moved instead.
void Physics::Impl::refreshStaticPose(int slot) {
    ColliderRec& c = colliders[slot];
    c.world = colliderWorld(c);
    if (c.role == ColliderRole::StaticTrigger) {
        boxStaticTrigger(slot, false);
    } else if (c.bulletObject) {
        c.bulletObject->setWorldTransform(c.world);
        dynamics.updateSingleAabb(c.bulletObject.get());
    }
}

// The last step moved the bodies but not their triggers, so these are brought along before the
// next one. No box update is needed here, as Bullet refreshes the boxes during the step.
void Physics::Impl::placeBodyTriggers() {
    for (BodyRec& b : bodies) {
        if (!b.live || !b.rb || b.triggers.empty()) continue;
        const btTransform& t = b.rb->getWorldTransform();
        for (int cs : b.triggers)
            if (colliders[cs].bulletObject) colliders[cs].bulletObject->setWorldTransform(t * colliders[cs].local);
    }
}

// Sleeping bodies have not moved, and kinematic ones take their pose from the transform, so
// neither is written back.
void Physics::Impl::syncTransformsBack() {
    for (BodyRec& b : bodies) {
        if (!b.live || !b.rb || b.kinematic || !b.rb->isActive()) continue;
        const btTransform& t = b.rb->getWorldTransform();
        const Quat q = toVt(t.getRotation());
        Transform& tr = b.object->transform();
        // Bullet's origin is the centre of mass, so the offset is turned and taken off: com (0, 1,
        // 0) with an unturned body at (0, 5, 0) puts the object at (0, 4, 0).
        tr.setPositionAndRotation(toVt(t.getOrigin()) - q * b.com, q);
        // Remembering the version of this write keeps updateBodyPose() from taking it for an
        // outside move and waking the body.
        b.syncedVersion = tr.poseVersion();
        b.moved = true;
    }
}

void Physics::Impl::step(float dt) {
    flush();
    // The loop runs over a copy, so a listener may change the list from inside its callback.
    for (StepListener* l : std::vector<StepListener*>(listeners)) l->beforeStep(dt);
    // Applies what the listeners just changed, so the step does not run on old poses or shapes.
    flush();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyRec& b = bodies[i];
        if (!b.live || !b.rb) continue;
        // Picks up fields that were written without a setter.
        applySettings(b, false);
        // The solver changes both velocities during the step, so the values from before contact
        // are kept.
        b.preVelocity = b.rb->getLinearVelocity();
        b.preAngular = b.rb->getAngularVelocity();
    }
    if (!dirtyBodies.empty()) flush();  // a centre of mass moved
    placeBodyTriggers();
    stepping = true;
    // With zero substeps Bullet advances by dt in one go instead of cutting it into fixed slices.
    dynamics.stepSimulation(dt, 0);
    stepping = false;
    syncTransformsBack();
    for (StepListener* l : std::vector<StepListener*>(listeners)) l->afterStep(dt);
    detectGridPairs();
    detectBulletPairs();
    deliver();
}

}  // namespace vt
