// Contacts after the step: static triggers against the bodies that moved, Bullet's own pairs,
// and the delivery of the events, resolved through handles so a destroyed object gets nothing.
#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

namespace {
// Bounds are inclusive: boxes that only share a face count as touching, and the convex test
// decides.
bool boxesTouch(const btVector3& amin, const btVector3& amax, Vec3 bmin, Vec3 bmax) {
    return amin.x() <= bmax.x && amax.x() >= bmin.x && amin.y() <= bmax.y && amax.y() >= bmin.y &&
           amin.z() <= bmax.z && amax.z() >= bmin.z;
}
}  // namespace

// Empty for a static collider or a body that is no longer live; deliverOne takes an empty handle
// as no body.
HandleId Physics::Impl::bodyHandleOf(int slot) const {
    if (slot < 0) return {};
    const ColliderRec& c = colliders[slot];
    return c.body >= 0 && bodies[c.body].live ? bodies[c.body].handle : HandleId{};
}

// Queues the event twice with the sides swapped, so the behaviours on each side are told of the
// other.
void Physics::Impl::queueTrigger(PendingEvent::Kind kind, const PairRec& p) {
    PendingEvent e{};
    e.kind = kind;
    e.self = p.colliderA;
    e.other = p.colliderB;
    e.selfBody = bodyHandleOf(p.slotA);
    e.otherBody = bodyHandleOf(p.slotB);
    events.push_back(e);
    std::swap(e.self, e.other);
    std::swap(e.selfBody, e.otherBody);
    events.push_back(e);
}

// ---- static triggers ---------------------------------------------------------------------

void Physics::Impl::computeParts(int bi) {
    // Fills the shared parts buffer with the body's colliders at its current Bullet pose, each
    // with its world box. The previous contents are lost, and b.rb must exist.
    const BodyRec& b = bodies[bi];
    const btTransform& pose = b.rb->getWorldTransform();
    parts.clear();
    auto add = [&](int cs) {
        const ColliderRec& c = colliders[cs];
        Part p{cs, pose * c.local, {}, {}};
        c.shape->getAabb(p.world, p.min, p.max);
        parts.push_back(p);
    };
    // Solids come first, so when a solid and a trigger of the body both overlap, the solid
    // represents the pair.
    for (int cs : b.solids) add(cs);
    for (int cs : b.triggers) add(cs);
}

// Works in two stages: the grid is asked once with a box around the whole body, then each
// candidate is tested part by part, box first and convex shape second. A trigger gives one pair
// however many parts are inside it, so a body of several colliders enters it once.
void Physics::Impl::testBodyAgainstGrid(int bi) {
    computeParts(bi);
    nowPairs.clear();
    if (!parts.empty()) {
        btVector3 mn = parts[0].min, mx = parts[0].max;
        for (const Part& p : parts) {
            mn.setMin(p.min);
            mx.setMax(p.max);
        }
        candidates.clear();
        // The merge in setGridPairs goes by ascending trigger index, so the candidates have to
        // arrive in that order.
        grid.query(toVt(mn), toVt(mx), candidates);
        for (int t : candidates) {
            const ColliderRec& tr = colliders[t];
            for (const Part& p : parts) {
                if (!boxesTouch(p.min, p.max, tr.aabbMin, tr.aabbMax)) continue;
                if (!convexOverlap(colliders[p.slot].shape.get(), p.world, tr.shape.get(), tr.world)) continue;
                nowPairs.push_back({t, p.slot});
                break;
            }
        }
    }
    setGridPairs(bi);
}

// The same test for a single trigger, giving the slot of the first overlapping part or -1. It
// overwrites parts but leaves nowPairs alone.
int Physics::Impl::touchingPart(int bi, int t) {
    computeParts(bi);
    const ColliderRec& tr = colliders[t];
    for (const Part& p : parts)
        if (boxesTouch(p.min, p.max, tr.aabbMin, tr.aabbMax) &&
            convexOverlap(colliders[p.slot].shape.get(), p.world, tr.shape.get(), tr.world))
            return p.slot;
    return -1;
}

// Replaces a body's pairs with nowPairs: what is new enters, what is gone exits, what stays
// keeps the collider it entered with.
void Physics::Impl::setGridPairs(int bi) {
    // Merges two lists ordered by trigger index. With old triggers 2, 5 and new ones 5, 7: 2
    // exits, 5 stays, 7 enters, and the body is left with 5, 7.
    BodyRec& b = bodies[bi];
    std::vector<GridPair>& old = b.gridPairs;
    if (old.empty() && nowPairs.empty()) return;
    std::vector<GridPair> result;
    result.reserve(nowPairs.size());
    std::size_t i = 0, j = 0;
    const SideKey side = bodySide(bi);
    // rep is the part recorded on entry, so an exit names the same collider as its enter did.
    auto exit = [&](const GridPair& g) {
        PairRec p{colliderSide(g.trigger), side, colliders[g.trigger].handle, colliders[g.rep].handle, g.trigger, g.rep};
        queueTrigger(PendingEvent::Kind::TriggerExit, p);
        // The trigger's inside list and the total count mirror gridPairs, so an enter or exit
        // changes them together.
        std::erase(colliders[g.trigger].inside, bi);
        --gridPairCount;
    };
    auto enter = [&](const GridPair& g) {
        PairRec p{colliderSide(g.trigger), side, colliders[g.trigger].handle, colliders[g.rep].handle, g.trigger, g.rep};
        queueTrigger(PendingEvent::Kind::TriggerEnter, p);
        colliders[g.trigger].inside.push_back(bi);
        ++gridPairCount;
        result.push_back(g);
    };
    while (i < old.size() || j < nowPairs.size()) {
        if (j == nowPairs.size() || (i < old.size() && old[i].trigger < nowPairs[j].trigger)) {
            exit(old[i++]);
        } else if (i == old.size() || nowPairs[j].trigger < old[i].trigger) {
            enter(nowPairs[j++]);
        } else {
            result.push_back(old[i]);
            ++i;
            ++j;
        }
    }
    old.swap(result);
}

// Retests one trigger and leaves the body's others as they were. Those are copied into nowPairs,
// since setGridPairs would take a pair missing there for an exit.
void Physics::Impl::testBodyAgainstTrigger(int bi, int t) {
    BodyRec& b = bodies[bi];
    const int part = touchingPart(bi, t);
    nowPairs.clear();
    for (const GridPair& g : b.gridPairs)
        if (g.trigger != t) nowPairs.push_back(g);
    if (part >= 0) {
        auto it = std::find_if(b.gridPairs.begin(), b.gridPairs.end(), [&](const GridPair& g) { return g.trigger == t; });
        nowPairs.push_back(it != b.gridPairs.end() ? *it : GridPair{t, part});
        // The pair was appended at the end; sorting restores the order the merge relies on.
        std::sort(nowPairs.begin(), nowPairs.end(), [](const GridPair& x, const GridPair& y) { return x.trigger < y.trigger; });
    }
    setGridPairs(bi);
}

void Physics::Impl::detectGridPairs() {
    // Open pairs keep the test going even when the grid has become empty, or their exits would not
    // be raised.
    const bool any = grid.size() > 0 || gridPairCount > 0;
    testedBodies.assign(bodies.size(), 0);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyRec& b = bodies[i];
        if (!b.live || !b.rb) continue;
        if (any && (b.moved || b.recheck)) {
            testBodyAgainstGrid(int(i));
            testedBodies[i] = 1;
        }
        b.moved = b.recheck = false;
    }
    if (movedTriggers.empty()) return;
    std::vector<int> moved;
    // The swap leaves the member list empty for the next step. A trigger may be listed more than
    // once, hence the sort and unique.
    moved.swap(movedTriggers);
    std::sort(moved.begin(), moved.end());
    moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
    // A trigger that moved may have come over a body at rest, which does not query by itself.
    struct Near : btBroadphaseAabbCallback {
        const Physics::Impl* im;
        std::vector<int> found;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // The second user index is a body slot for a body but a collider slot for a body's
            // trigger, which is mapped back to its body here.
            if (co->getUserIndex() == TagBody) found.push_back(co->getUserIndex2());
            else if (co->getUserIndex() == TagBodyTrigger) {
                int b = im->colliders[co->getUserIndex2()].body;
                if (b >= 0) found.push_back(b);
            }
            return true;
        }
    };
    for (int t : moved) {
        ColliderRec& c = colliders[t];
        if (!c.live || c.role != ColliderRole::StaticTrigger) continue;
        Near near;
        near.im = this;
        // Starts from the bodies already inside: the trigger may have moved away from them, and a
        // search at its new place would not find those.
        near.found = c.inside;
        broadphase.aabbTest(toBt(c.aabbMin), toBt(c.aabbMax), near);
        std::sort(near.found.begin(), near.found.end());
        near.found.erase(std::unique(near.found.begin(), near.found.end()), near.found.end());
        for (int bi : near.found) {
            if (bi < 0 || bi >= int(bodies.size()) || !bodies[bi].live || !bodies[bi].rb) continue;
            // A body that ran the full grid test this step needs no second look.
            if (testedBodies[std::size_t(bi)]) continue;
            testBodyAgainstTrigger(bi, t);
        }
    }
}

// ---- Bullet's pairs ----------------------------------------------------------------------

int Physics::Impl::colliderOf(const btCollisionObject* o, int child) const {
    // Maps a Bullet object to a collider slot. For a compound body the child index picks the
    // solid, so solids must keep the order of the compound's children; otherwise the first solid
    // stands for the body. A result of -1 makes the caller skip the pair.
    const int slot = o->getUserIndex2();
    switch (o->getUserIndex()) {
        case TagBody: {
            if (slot < 0 || slot >= int(bodies.size()) || !bodies[slot].live) return -1;
            const BodyRec& b = bodies[slot];
            if (b.solids.empty()) return -1;
            if (b.compound && child >= 0 && child < int(b.solids.size())) return b.solids[std::size_t(child)];
            return b.solids[0];
        }
        case TagStaticSolid:
        case TagBodyTrigger:
            return slot >= 0 && slot < int(colliders.size()) && colliders[slot].live ? slot : -1;
        default:
            return -1;
    }
}

// Rebuilds both pair maps from Bullet's manifolds and compares them with the last step's. Several
// manifolds may join the same two sides, so a key is kept once, and for a new pair the first
// manifold found supplies the colliders.
void Physics::Impl::detectBulletPairs() {
    nowTriggers.clear();
    nowContacts.clear();
    std::vector<std::pair<std::uint64_t, PendingEvent>> entered;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // The deepest point stands for the manifold. Distance is negative on penetration, so of
        // -0.01, 0.002 and -0.03 the third is taken.
        int deep = 0;
        for (int k = 1; k < np; ++k)
            if (m->getContactPoint(k).getDistance() < m->getContactPoint(deep).getDistance()) deep = k;
        const btManifoldPoint& pt = m->getContactPoint(deep);
        const int c0 = colliderOf(o0, pt.m_index0), c1 = colliderOf(o1, pt.m_index1);
        if (c0 < 0 || c1 < 0) continue;
        const SideKey s0 = sideOf(c0), s1 = sideOf(c1);
        if (s0 == s1) continue;
        const std::uint64_t key = pairKey(s0, s1);
        PairRec rec{s0, s1, colliders[c0].handle, colliders[c1].handle, c0, c1};
        const bool trigger = o0->getUserIndex() == TagBodyTrigger || o1->getUserIndex() == TagBodyTrigger;
        if (trigger) {
            // Triggers need real overlap: a point that is merely near, at zero or positive
            // distance, does not count. A pair already open keeps its old record, so its exit
            // names the collider that entered.
            if (pt.getDistance() < 0 && !nowTriggers.count(key)) {
                auto old = bulletTriggerPairs.find(key);
                nowTriggers.emplace(key, old != bulletTriggerPairs.end() ? old->second : rec);
            }
            continue;
        }
        // Bullet keeps points within its contact threshold, where its solver already acts, so
        // a pair touches from the first point on, with the velocities from before that step.
        const bool was = contactPairs.count(key) > 0;
        if (nowContacts.count(key)) continue;
        nowContacts.emplace(key, was ? contactPairs[key] : rec);
        if (was) continue;
        // A new contact: the velocities the two had as they met.
        auto velocityAt = [&](int slot, const btVector3& p) {
            const ColliderRec& c = colliders[slot];
            // A collider without a body counts as standing still. For a body the point's velocity
            // is v + w x r: moving at (4, 0, 0) and spinning at (0, 0, 2), a point at (0, -1, 0)
            // from its origin moves at (6, 0, 0). The values from before the step are used because
            // the solver may have changed the current ones.
            if (c.body < 0) return btVector3(0, 0, 0);
            const BodyRec& b = bodies[c.body];
            return b.preVelocity + b.preAngular.cross(p - b.rb->getWorldTransform().getOrigin());
        };
        const btVector3 pA = pt.getPositionWorldOnA(), pB = pt.getPositionWorldOnB();
        const btVector3 vA = velocityAt(c0, pA), vB = velocityAt(c1, pB);
        PendingEvent e{};
        e.kind = PendingEvent::Kind::CollisionEnter;
        e.self = rec.colliderA;
        e.other = rec.colliderB;
        e.selfBody = bodyHandleOf(c0);
        e.otherBody = bodyHandleOf(c1);
        e.relativeVelocity = toVt(vB - vA);
        e.point = toVt(pA);
        // Bullet's normal on B points towards A, so it fits A as self unchanged and is negated for
        // B.
        e.normal = toVt(pt.m_normalWorldOnB);
        entered.emplace_back(key, e);
        std::swap(e.self, e.other);
        std::swap(e.selfBody, e.otherBody);
        e.relativeVelocity = toVt(vA - vB);
        e.point = toVt(pB);
        e.normal = toVt(-pt.m_normalWorldOnB);
        entered.emplace_back(key, e);
    }
    // Exits first, in key order, then enters in the order Bullet found them.
    std::vector<std::pair<std::uint64_t, PairRec>> ended;
    for (auto& [k, p] : bulletTriggerPairs)
        if (!nowTriggers.count(k)) ended.emplace_back(k, p);
    // Sorting by key makes the event order independent of how the map iterates.
    std::sort(ended.begin(), ended.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [k, p] : ended) queueTrigger(PendingEvent::Kind::TriggerExit, p);
    std::vector<std::pair<std::uint64_t, PairRec>> started;
    for (auto& [k, p] : nowTriggers)
        if (!bulletTriggerPairs.count(k)) started.emplace_back(k, p);
    std::sort(started.begin(), started.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [k, p] : started) queueTrigger(PendingEvent::Kind::TriggerEnter, p);
    bulletTriggerPairs.swap(nowTriggers);
    // A contact that ended queues no event and just drops out here, so touching again later counts
    // as new and raises another CollisionEnter.
    contactPairs.swap(nowContacts);
    for (auto& [k, e] : entered) events.push_back(e);
}

// ---- delivery ----------------------------------------------------------------------------

void Physics::Impl::deliver() {
    if (delivering) return;  // a hook raised more: the running loop picks them up
    delivering = true;
    std::size_t i = 0;
    while (i < events.size()) {
        // Copied out, because a hook may queue more events and the vector may then move its
        // storage.
        const PendingEvent e = events[i++];
        deliverOne(e);
    }
    events.clear();
    delivering = false;
}

// Resolves the handles, then calls the hooks of the self side: first the behaviours on the
// collider's object, then those on its body's object. If either collider is gone the event is
// dropped, exits included; a missing body only leaves that part null.
void Physics::Impl::deliverOne(const PendingEvent& e) {
    Component* selfComp = world.resolveComponent(e.self.index, e.self.generation);
    Component* otherComp = world.resolveComponent(e.other.index, e.other.generation);
    if (!selfComp || !otherComp) return;
    auto& self = static_cast<Collider&>(*selfComp);
    auto& other = static_cast<Collider&>(*otherComp);
    Component* selfBody = e.selfBody.world ? world.resolveComponent(e.selfBody.index, e.selfBody.generation) : nullptr;
    Component* otherBody = e.otherBody.world ? world.resolveComponent(e.otherBody.index, e.otherBody.generation) : nullptr;
    Collision collision;
    if (e.kind == PendingEvent::Kind::CollisionEnter) {
        collision.collider = &other;
        collision.rigidbody = static_cast<Rigidbody*>(otherBody);
        collision.gameObject = otherBody ? &otherBody->object() : &other.object();
        collision.relativeVelocity = e.relativeVelocity;
        collision.point = e.point;
        collision.normal = e.normal;
    }
    Object* targets[2] = {&self.object(), selfBody ? &selfBody->object() : nullptr};
    // A collider on the body's own object gives the same target twice; dropping the second keeps
    // its hooks from running twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    std::vector<HandleId> receivers;
    for (Object* o : targets) {
        if (!o || !o->activeInHierarchy() || o->isDestroying()) continue;
        receivers.clear();
        // Handles are gathered before the first call, because a hook may add or destroy components
        // while the list is being walked.
        for (Component* c : o->components())
            if (c->type().isBehaviour && !c->isDestroying()) receivers.push_back(c->handleId());
        for (const HandleId& id : receivers) {
            Component* c = world.resolveComponent(id.index, id.generation);
            // Checked again before each call, as an earlier hook may have destroyed this receiver
            // or switched its object off.
            if (!c || c->isDestroying() || !c->object().activeInHierarchy()) continue;
            // Both colliders must still be there for the hook to make sense.
            if (!world.resolveComponent(e.other.index, e.other.generation)) return;
            auto& b = static_cast<Behaviour&>(*c);
            switch (e.kind) {
                case PendingEvent::Kind::TriggerEnter: b.onTriggerEnter(other); break;
                case PendingEvent::Kind::TriggerExit: b.onTriggerExit(other); break;
                case PendingEvent::Kind::CollisionEnter: b.onCollisionEnter(collision); break;
            }
        }
    }
}

}  // namespace vt
