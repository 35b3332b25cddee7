// Ray and overlap queries.
#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"
#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

namespace {

// The "& 31" keeps the shift within the 32 bits of an int. Layer 3 gives 1 << 3 = 8, so mask 12 (8
// + 4) lets it through and mask 4 does not; layer 33 wraps round to bit 1.
bool layerPasses(const ColliderRec& c, int mask) { return (mask & (1 << (c.object->layer() & 31))) != 0; }

// Queries see bodies and static solids, and body triggers when asked; static triggers live in
// the grid and are tested apart.
bool seenByQuery(const btBroadphaseProxy* proxy, bool triggers) {
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const int tag = co->getUserIndex();
    // An object with another tag is refused, so a new kind of object put into the Bullet world
    // stays invisible to queries until its tag is listed here.
    if (tag != TagBody && tag != TagStaticSolid && tag != TagBodyTrigger) return false;
    return triggers || tag != TagBodyTrigger;
}

// Collects every hit along a ray that passes the filter; the caller sorts.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const Physics::Impl& im;
    int mask;
    bool triggers;
    btVector3 from, to;
    std::vector<RaycastHit> hits;
    // needsCollision is overridden below and goes by the tag alone, so the group and mask set here
    // do not narrow the result. Layers are tested per hit instead, because the colliders of one
    // body can sit on different layers.
    RayCollector(const Physics::Impl& i, int m, bool t, btVector3 f, btVector3 e)
        : im(i), mask(m), triggers(t), from(f), to(e) {
        m_collisionFilterGroup = kQueryGroup;
        m_collisionFilterMask = -1;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return seenByQuery(proxy, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet puts the number of the child that was hit in
        // m_triangleIndex; -1 stands for a hit that carries no such detail.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const int slot = im.colliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction drops the hit without shortening the ray, so colliders
        // behind a filtered one are still found.
        if (slot < 0) return m_closestHitFraction;
        const ColliderRec& c = im.colliders[std::size_t(slot)];
        if (!layerPasses(c, mask)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit h;
        h.point = toVt(from.lerp(to, r.m_hitFraction));
        h.normal = toVt(n.normalized());
        // The fraction runs from 0 at the start to 1 at the end: 0.25 on a ray 40 long gives a
        // distance of 10.
        h.distance = r.m_hitFraction * (to - from).length();
        h.collider = c.comp;
        h.rigidbody = im.bodyComp(c.body);
        hits.push_back(h);
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep going: every hit is wanted
    }
};

// Exact hits on static triggers, which Bullet never sees. Rare (picking, asked-for queries), so
// a walk over the grid's boxes is fine.
void rayTriggers(const Physics::Impl& im, const btVector3& from, const btVector3& to, int mask,
                 std::vector<RaycastHit>& hits) {
    // Kept at full length rather than normalized, so the slab parameters below are fractions of
    // the ray, and 0 to 1 covers exactly the part being asked about.
    const btVector3 dir = to - from;
    btCollisionObject probe;
    // A return inside the lambda skips just this trigger; the walk goes on with the next one.
    im.grid.forEach([&](int slot, Vec3 mn, Vec3 mx) {
        // Slab test against the box first.
        float t0 = 0, t1 = 1;
        for (int a = 0; a < 3; ++a) {
            float o = from[a], d = dir[a], lo = (&mn.x)[a], hi = (&mx.x)[a];
            // A ray parallel to this pair of faces would divide by almost zero. It either runs
            // between them for its whole length or misses the box.
            if (std::fabs(d) < 1e-12f) {
                if (o < lo || o > hi) return;
                continue;
            }
            float ta = (lo - o) / d, tb = (hi - o) / d;
            // A ray running towards the negative side meets the high face first, so the two are
            // put in order. With o = 2, d = 4 and a box from 4 to 6, ta is 0.5 and tb is 1, so the
            // ray is inside this slab over its second half.
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) return;
        }
        const ColliderRec& c = im.colliders[std::size_t(slot)];
        if (!layerPasses(c, mask)) return;
        // A fresh callback for each trigger, so a near hit on one does not cut the ray short for
        // the next. Each trigger gives at most one hit, its nearest.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        probe.setCollisionShape(c.shape.get());
        probe.setWorldTransform(c.world);
        btTransform tf, tt;
        tf.setIdentity();
        tt.setIdentity();
        tf.setOrigin(from);
        tt.setOrigin(to);
        btCollisionWorld::rayTestSingle(tf, tt, &probe, c.shape.get(), c.world, cb);
        if (!cb.hasHit()) return;
        RaycastHit h;
        h.point = toVt(cb.m_hitPointWorld);
        h.normal = toVt(cb.m_hitNormalWorld.normalized());
        h.distance = cb.m_closestHitFraction * dir.length();
        h.collider = c.comp;
        hits.push_back(h);
    });
}

}  // namespace

std::vector<RaycastHit> Physics::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            bool hitTriggers) {
    Impl& im = *impl_;
    // Recorded changes are built first; without this the ray would meet the colliders as they were
    // at the last flush.
    im.flush();
    const Vec3 d = direction.normalized();
    // The negated comparison also turns away a NaN distance, and one NaN or infinite coordinate is
    // enough to make the sum non-finite.
    if (d.sqrLength() == 0 || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z)) return {};
    // An infinite maxDistance is accepted but capped, since the end point has to be finite.
    const float reach = std::min(maxDistance, 1e6f);
    const btVector3 from = toBt(origin), to = toBt(origin + d * reach);
    RayCollector cb(im, layerMask, hitTriggers, from, to);
    im.dynamics.rayTest(from, to, cb);
    if (hitTriggers) rayTriggers(im, from, to, layerMask, cb.hits);
    // Stable, so hits at equal distance stay in the order they were found, with Bullet's hits
    // ahead of static triggers.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                      bool hitTriggers) {
    std::vector<RaycastHit> hits = raycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
    if (hits.empty()) return false;
    // Hits are sorted by distance, so the front one is nearest. On a miss the caller's hit is left
    // untouched.
    hit = hits.front();
    return true;
}

bool Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                         int layerMask) {
    Impl& im = *impl_;
    im.flush();
    const Vec3 d = direction.normalized();
    if (d.sqrLength() == 0 || !(maxDistance > 0) || !(radius > 0) || !std::isfinite(origin.x + origin.y + origin.z))
        return false;
    const float reach = std::min(maxDistance, 1e6f);
    // Keeps the collider slot that goes with the closest hit, because the base class remembers the
    // object but not which child of it was struck.
    struct Cb : btCollisionWorld::ClosestConvexResultCallback {
        const Physics::Impl& im;
        int mask;
        int slot = -1;
        Cb(const Physics::Impl& i, int m, const btVector3& f, const btVector3& t)
            : ClosestConvexResultCallback(f, t), im(i), mask(m) {
            m_collisionFilterGroup = kQueryGroup;
            m_collisionFilterMask = -1;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return seenByQuery(proxy, false); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int found = im.colliderOf(r.m_hitCollisionObject, child);
            // A hit on a filtered layer must not reach the base class, which would lower the
            // closest fraction and hide valid colliders further on.
            if (found < 0 || !layerPasses(im.colliders[std::size_t(found)], mask)) return m_closestHitFraction;
            slot = found;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
    };
    const btVector3 from = toBt(origin), to = toBt(origin + d * reach);
    Cb cb(im, layerMask, from, to);
    btSphereShape sphere(radius);
    im.dynamics.convexSweepTest(&sphere, toBt(origin, Quat{}), toBt(origin + d * reach, Quat{}), cb);
    if (!cb.hasHit() || cb.slot < 0) return false;
    const ColliderRec& c = im.colliders[std::size_t(cb.slot)];
    // This is how far the sphere's centre travels, not the distance to the contact point. A sphere
    // of radius 1 with a wall 5 ahead and a reach of 10 stops at fraction 0.4, giving 4.
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = toVt(cb.m_hitPointWorld);
    hit.normal = toVt(cb.m_hitNormalWorld.normalized());
    hit.collider = c.comp;
    hit.rigidbody = im.bodyComp(c.body);
    return true;
}

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, int layerMask, bool hitTriggers) {
    Impl& im = *impl_;
    im.flush();
    std::vector<Collider*> out;
    if (!(radius > 0) || !std::isfinite(center.x + center.y + center.z)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform at = toBt(center, Quat{});
    probe.setWorldTransform(at);
    std::vector<int> found;
    struct Cb : btCollisionWorld::ContactResultCallback {
        const Physics::Impl& im;
        const btCollisionObject* probe;
        bool triggers;
        std::vector<int>& found;
        Cb(const Physics::Impl& i, const btCollisionObject* p, bool t, std::vector<int>& f)
            : im(i), probe(p), triggers(t), found(f) {
            m_collisionFilterGroup = kQueryGroup;
            m_collisionFilterMask = -1;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return seenByQuery(proxy, triggers); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // A positive distance means a gap, as Bullet can report points that are close but not
            // yet touching.
            if (cp.getDistance() > 0) return 0;
            // The probe may come first or second.
            const bool probeFirst = w0->getCollisionObject() == probe;
            const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            int slot = im.colliderOf(other, probeFirst ? i1 : i0);
            if (slot >= 0) found.push_back(slot);
            return 0;
        }
    } cb(im, &probe, hitTriggers, found);
    im.dynamics.contactTest(&probe, cb);
    // Static triggers are not in the Bullet world: the grid offers candidates from the sphere's
    // bounding box, and convexOverlap then rejects those that merely share the box's corners.
    if (hitTriggers) {
        std::vector<int> near;
        im.grid.query(center - Vec3::one() * radius, center + Vec3::one() * radius, near);
        for (int t : near)
            if (convexOverlap(&sphere, at, im.colliders[std::size_t(t)].shape.get(), im.colliders[std::size_t(t)].world))
                found.push_back(t);
    }
    // One collider can be found through several contact points. Each record has its own order
    // number, so sorting by it puts repeats side by side for unique: slots 5, 2, 5 with orders 10
    // and 30 become 5, 5, 2 and then 5, 2. It also returns colliders in the order they were added.
    std::sort(found.begin(), found.end(),
              [&](int a, int b) { return im.colliders[std::size_t(a)].order < im.colliders[std::size_t(b)].order; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (int s : found) {
        const ColliderRec& c = im.colliders[std::size_t(s)];
        if (c.live && layerPasses(c, layerMask)) out.push_back(c.comp);
    }
    return out;
}

}  // namespace vt
