"""Road centrelines from turtle steps, and the static boxes that pave them.

A path starts at a point with a heading (degrees, 0 along +z, 90 along +x) and is built from
straights and arcs. Arcs are paved as short chords so the corners stay wide and smooth; the
road's top sits a few centimetres above the ground plane, so a vehicle leaving it rolls back on.
"""
import math

from scenekit import obj, mesh, box_collider, LAYER_MAP, LAYER_GROUND

ROAD_TOP = 0.05      # the paved surface, just above the ground plane at 0
ROAD_DEPTH = 0.5


class Path:
    def __init__(self, x, z, heading, y=0.0):
        self.pts = [(x, y, z, heading)]     # x, y, z, heading in degrees
        self.pieces = []                    # (start index, end index, kind)

    @property
    def end(self):
        return self.pts[-1]

    def straight(self, length, rise=0.0, step=None):
        """A straight, optionally climbing `rise` metres over its length (a gentle slope)."""
        x, y, z, h = self.end
        n = 1 if step is None else max(1, int(math.ceil(length / step)))
        i0 = len(self.pts) - 1
        for k in range(1, n + 1):
            t = k / n
            a = math.radians(h)
            self.pts.append((x + math.sin(a) * length * t, y + rise * t, z + math.cos(a) * length * t, h))
        self.pieces.append((i0, len(self.pts) - 1, "straight"))
        return self

    def arc(self, angle, radius, chord_deg=10.0):
        """Turns by `angle` degrees (positive to the right) on a circle of `radius` metres."""
        x, y, z, h = self.end
        n = max(1, int(math.ceil(abs(angle) / chord_deg)))
        side = 1 if angle > 0 else -1
        a = math.radians(h)
        # Centre of the turning circle, to the right (or left) of the heading.
        cx = x + math.cos(a) * radius * side
        cz = z - math.sin(a) * radius * side
        i0 = len(self.pts) - 1
        for k in range(1, n + 1):
            hk = h + angle * k / n
            ak = math.radians(hk)
            px = cx - math.cos(ak) * radius * side
            pz = cz + math.sin(ak) * radius * side
            self.pts.append((px, y, pz, hk))
        self.pieces.append((i0, len(self.pts) - 1, "arc"))
        return self

    def right(self, angle, radius, chord_deg=10.0):
        return self.arc(abs(angle), radius, chord_deg)

    def left(self, angle, radius, chord_deg=10.0):
        return self.arc(-abs(angle), radius, chord_deg)

    # ---- measuring ----

    def length(self):
        return sum(_dist(self.pts[i], self.pts[i + 1]) for i in range(len(self.pts) - 1))

    def at(self, d):
        """(x, y, z, heading) at distance d along the path (clamped to its ends)."""
        if d <= 0:
            return self.pts[0]
        for i in range(len(self.pts) - 1):
            p, q = self.pts[i], self.pts[i + 1]
            seg = _dist(p, q)
            if d <= seg and seg > 0:
                t = d / seg
                hd = math.degrees(math.atan2(q[0] - p[0], q[2] - p[2]))
                return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t, p[2] + (q[2] - p[2]) * t, hd)
            d -= seg
        return self.pts[-1]

    def nearest(self, x, z):
        """Distance from (x, z) to the centreline, in the ground plane."""
        best = 1e18
        for i in range(len(self.pts) - 1):
            best = min(best, seg_dist((x, z), (self.pts[i][0], self.pts[i][2]),
                                      (self.pts[i + 1][0], self.pts[i + 1][2])))
        return best

    def nearest_bend(self, x, z):
        """Distance from (x, z) to the centreline of the bends only (inf without bends)."""
        best = float("inf")
        for i0, i1, kind in self.pieces:
            if kind != "arc":
                continue
            for i in range(i0, i1):
                best = min(best, seg_dist((x, z), (self.pts[i][0], self.pts[i][2]),
                                          (self.pts[i + 1][0], self.pts[i + 1][2])))
        return best

    def bounds(self):
        xs = [p[0] for p in self.pts]
        zs = [p[2] for p in self.pts]
        return min(xs), min(zs), max(xs), max(zs)


def _dist(p, q):
    return math.sqrt((q[0] - p[0]) ** 2 + (q[1] - p[1]) ** 2 + (q[2] - p[2]) ** 2)


def seg_dist(p, a, b):
    ax, az = a
    bx, bz = b
    px, pz = p
    dx, dz = bx - ax, bz - az
    ll = dx * dx + dz * dz
    t = 0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / ll))
    return math.hypot(px - (ax + dx * t), pz - (az + dz * t))


LINED = ("Asphalt", "SnowPacked", "Road")


def pave(path, width, material, prefix="Road", map_every=3, kerb="Kerb"):
    """Static boxes along the path: one per straight, one per chord of an arc. Each chord runs
    a little long so the outer edges of a bend close up. A lined road gets a `kerb` strip along
    each edge (None for none: a country lane). Returns the road objects and the map strips
    (coarser, on the map layer)."""
    road, strips = [], []
    n = 0
    for i in range(len(path.pts) - 1):
        p, q = path.pts[i], path.pts[i + 1]
        seg = math.hypot(q[0] - p[0], q[2] - p[2])
        if seg < 1e-6:
            continue
        run = _dist(p, q)
        yaw = math.degrees(math.atan2(q[0] - p[0], q[2] - p[2]))
        pitch = -math.degrees(math.atan2(q[1] - p[1], seg))
        overlap = min(width * 0.3, 4.0)
        length = run + overlap
        # The top face runs through both ends: the centre sits half the depth below it.
        mx, my, mz = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2 + ROAD_TOP, (p[2] + q[2]) / 2
        tilt = math.radians(-pitch)
        cy = my - math.cos(tilt) * ROAD_DEPTH / 2
        back = math.sin(tilt) * ROAD_DEPTH / 2
        a = math.radians(yaw)
        cx, cz = mx + math.sin(a) * back, mz + math.cos(a) * back
        road.append(obj(f"{prefix}{n}", layer=LAYER_GROUND, pos=[cx, cy, cz], rot=[pitch, yaw, 0],
                        scale=[width, ROAD_DEPTH, length],
                        comps=[mesh("Box", material, shadows=False), box_collider()]))
        if material in LINED:
            # The centre line: a thin strip on the surface, drawn only.
            road.append(obj(f"{prefix}Line{n}", pos=[mx, my + 0.012, mz], rot=[pitch, yaw, 0],
                            scale=[0.22, 0.02, run * (0.55 if run < 30 else 0.97)],
                            comps=[mesh("Box", "RoadLine", shadows=False)]))
            # Edge lines just inside each side, and a kerb strip flush along the edge; drawn
            # only, so a wheel that runs wide rolls over them as over paint.
            for side, s in ((-1, "L"), (1, "R")):
                ex, ez = mx + math.cos(a) * side * (width / 2 - 0.6), mz - math.sin(a) * side * (width / 2 - 0.6)
                road.append(obj(f"{prefix}Edge{n}{s}", pos=[ex, my + 0.012, ez], rot=[pitch, yaw, 0],
                                scale=[0.15, 0.02, run + overlap * 0.5],
                                comps=[mesh("Box", "RoadLine", shadows=False)]))
                if not kerb:
                    continue
                kx, kz = mx + math.cos(a) * side * (width / 2 - 0.2), mz - math.sin(a) * side * (width / 2 - 0.2)
                road.append(obj(f"{prefix}Kerb{n}{s}", pos=[kx, my + 0.015, kz], rot=[pitch, yaw, 0],
                                scale=[0.4, 0.03, run + overlap * 0.5],
                                comps=[mesh("Box", kerb, shadows=False)]))
        n += 1
    # Map strips: every `map_every` points, a flat bar on the map layer.
    idx = list(range(0, len(path.pts), map_every))
    if idx[-1] != len(path.pts) - 1:
        idx.append(len(path.pts) - 1)
    for k in range(len(idx) - 1):
        p, q = path.pts[idx[k]], path.pts[idx[k + 1]]
        seg = math.hypot(q[0] - p[0], q[2] - p[2])
        if seg < 1e-6:
            continue
        yaw = math.degrees(math.atan2(q[0] - p[0], q[2] - p[2]))
        strips.append(obj(f"{prefix}Map{k}", layer=LAYER_MAP,
                          pos=[(p[0] + q[0]) / 2, 2, (p[2] + q[2]) / 2], rot=[0, yaw, 0],
                          scale=[width * 1.6, 0.1, seg + width * 1.6],
                          comps=[mesh("Box", "MapRoad", shadows=False)]))
    return road, strips


def offset(point, side, ahead=0.0):
    """A point `side` metres to the right of (x, y, z, heading) and `ahead` along it."""
    x, y, z, h = point
    a = math.radians(h)
    return (x + math.cos(a) * side + math.sin(a) * ahead, y, z - math.sin(a) * side + math.cos(a) * ahead)
