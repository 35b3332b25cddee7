"""Assembles one level object: start point, ground, paved roads with their map strips, props kept
clear of the roads and of the straight lines a driver takes between checkpoints, and the route.
"""
import math
import random

import route as routes
from props import footprint
from roads import ROAD_TOP, pave, offset, seg_dist
from scenekit import obj, comp, mesh, box_collider, LAYER_MAP, LAYER_GROUND

LEVELS_ROOT = "/Levels"


class Level:
    def __init__(self, index, title, ground="Ground", seed=None):
        self.index = index
        self.title = title
        self.ground = ground
        self.path = f"{LEVELS_ROOT}/Level{index}"
        self.roads = []          # (Path, width, material)
        self.props = []
        self.extra = []          # objects placed as they are (no clearance check)
        self.legs = []
        self.route_objs = []
        self.route_length = None
        self.cp_count = 0
        self.time = None
        self.rng = random.Random(seed if seed is not None else 1000 + index)
        self.start = None        # (Path, distance)
        self.supports = False
        self.fog = None          # (colour, start, end) to override the sky group's haze
        self.kerb = "Kerb"       # the lined roads' edge strip, None for none

    # The sky each index gets from the gameplay controller, and the haze and ambient light that
    # go with it (16 to 19 keep the scene's own sky).
    SKIES = {1: ("SkyBox1", "#d6ecff", "#8a93a6"), 2: ("SkyBox2", "#f0a070", "#9a8090"),
             3: ("SkyBox3", "#b9c3cc", "#8d949c"), 0: ("Sky", "#cfe6ff", "#8a93a6")}

    def sky_group(self):
        for group, indices in ((1, (0, 3, 6, 9, 12, 15)), (2, (1, 4, 7, 10, 13)), (3, (2, 5, 8, 11, 14))):
            if self.index in indices:
                return group
        return 0

    def render_settings(self):
        sky, horizon, ambient = self.SKIES[self.sky_group()]
        colour, start, end = self.fog or (horizon, 180.0, 900.0)
        return comp("SceneRenderSettings", sky=sky, fog=True, fogColor=colour, fogMode="Linear",
                    fogStart=float(start), fogEnd=float(end), ambientLight=ambient, sun="/Sun")

    # ---- building ----

    def road(self, path, width=12, material="Asphalt", start=False):
        self.roads.append((path, width, material))
        if start or self.start is None:
            self.start = (path, 8.0)
        return path

    def add(self, *props):
        self.props.extend(props)

    def place(self, *objs):
        self.extra.extend(objs)

    def route(self, path, width, cps, **kw):
        self.route_objs, self.legs = routes.build(self.path, path, width, cps, **kw)
        self.route_length = cps[-1]
        self.cp_count = len(cps)

    def along(self, path, maker, side, spacing, start=20, end=None, jitter=0.0, both=True, prefix="Prop"):
        """Props every `spacing` metres at `side` metres from the centreline (on both sides)."""
        end = path.length() - 10 if end is None else end
        d = start
        n = 0
        while d < end:
            for s in ((-1, 1) if both else (1,)):
                p = offset(path.at(d), s * (side + self.rng.uniform(0, jitter)), self.rng.uniform(-jitter, jitter))
                yaw = path.at(d)[3] + (90 if s > 0 else -90)
                o = maker(f"{prefix}{len(self.props)}", p[0], p[2], yaw)
                # A maker may decline a spot, so a row can leave room for something else.
                if o is not None:
                    self.props.append(o)
                    n += 1
            d += spacing
        return n

    def scatter(self, maker, count, box, prefix="Prop"):
        x0, z0, x1, z1 = box
        for _ in range(count):
            x, z = self.rng.uniform(x0, x1), self.rng.uniform(z0, z1)
            self.props.append(maker(f"{prefix}{len(self.props)}", x, z, self.rng.uniform(0, 360)))

    # ---- checks ----

    def _clear(self, o):
        pos = o.get("position", [0, 0, 0])
        x, z = pos[0], pos[2]
        rad = footprint(o)
        # Clear of the road's edge, and farther still round bends, where long vehicles swing wide.
        for p, w, _ in self.roads:
            if p.nearest(x, z) < w / 2 + rad + 3 or p.nearest_bend(x, z) < w / 2 + rad + 7:
                return False
        # The driving lines stay inside the road, so this only matters where a line cuts a verge.
        for a, b in self.legs:
            if seg_dist((x, z), a, b) < rad + 3:
                return False
        # The finish camera circles the line: nothing stands inside its circle to hide the car.
        for fx, fz, reach in self._finish_circles():
            if math.hypot(x - fx, z - fz) < reach + rad + 2:
                return False
        return True

    def _finish_circles(self):
        out = []
        for o in self.route_objs:
            for rig in o.get("children", []):
                if rig.get("name") != "FinishCameraRig":
                    continue
                for cam in rig.get("children", []):
                    cx, _, cz = cam["position"]
                    out.append((o["position"][0], o["position"][2], math.hypot(cx, cz)))
        return out

    def build(self):
        assert self.time and self.time > 0, f"level {self.index} has no time limit"
        sp, sd = self.start
        x, y, z, h = sp.at(sd)
        kids = [obj("StartPoint", pos=[x, y + ROAD_TOP + 0.05, z], rot=[0, h, 0])]
        kids.append(self._ground())
        kids.append(self._boundary())
        kids.append(self._map_ground())
        road_objs, strips = [], []
        for i, (p, w, m) in enumerate(self.roads):
            ro, st = pave(p, w, m, prefix=f"R{i}_", kerb=self.kerb)
            road_objs += ro
            strips += st
            if self.supports:
                road_objs += _supports(ro, w, i)
        kids.append(obj("Roads", children=road_objs))
        kids.append(obj("Map", children=strips))
        kept = []
        for o in self.props:
            if self._clear(o):
                o["name"] = f"{_kind(o['name'])}{len(kept)}"
                kept.append(o)
        kids.append(obj("Props", children=kept + self.extra))
        kids += self.route_objs
        if not any(o.get("name") == "StartLine" for o in self.route_objs):
            # Every level starts from a line that celebrates "Go", route or not: just ahead of
            # the start point, across the road the car stands on.
            width = next(w for p, w, _ in self.roads if p is sp)
            kids.append(routes.start_line(sp, sd + 8.0, width))
        # Its render settings take over when the level is switched on, so each level's haze
        # matches its sky.
        level = obj(f"Level{self.index}", active=False,
                    comps=[comp("LevelInfoRickShaw", RickShawPosition=f"{self.path}/StartPoint",
                                LevelTime=int(self.time)),
                           self.render_settings()],
                    children=kids)
        return routes.resolve_local(level, LEVELS_ROOT)

    # ---- the world's edge ----

    # How far past the roads' outer edges the boundary walls stand: room to run wide and turn
    # round, short of the fog, so the walls are never seen against the sky.
    EDGE_MARGIN = 60.0
    WALL_HEIGHT = 8.0
    WALL_THICK = 4.0

    def play_bounds(self):
        """(x0, z0, x1, z1) round every road's paved width and every driving line, so an open
        level's yard off the road stays inside."""
        x0 = z0 = float("inf")
        x1 = z1 = float("-inf")
        for p, w, _ in self.roads:
            a, b, c, d = p.bounds()
            x0, z0, x1, z1 = min(x0, a - w / 2), min(z0, b - w / 2), max(x1, c + w / 2), max(z1, d + w / 2)
        for leg in self.legs:
            for x, z in leg:
                x0, z0, x1, z1 = min(x0, x), min(z0, z), max(x1, x), max(z1, z)
        return x0, z0, x1, z1

    def fog_end(self):
        return float((self.fog or (None, 180.0, 900.0))[2])

    def _ground(self):
        """The drawn ground, square round the roads, out past the boundary to where the fog is
        whole, so no edge of it is ever seen."""
        x0, z0, x1, z1 = self.play_bounds()
        half = max(x1 - x0, z1 - z0) / 2 + self.EDGE_MARGIN + self.fog_end() + 50.0
        # The Plane mesh is 10 m across at scale 1.
        return obj("Ground", pos=[(x0 + x1) / 2, 0, (z0 + z1) / 2], scale=[half / 5, 1, half / 5],
                   comps=[mesh("Plane", self.ground, False)])

    # The corner map's half width in metres (its camera's orthographic size) times the widest
    # corner a window gives it (about 1.3 on a 21:9 screen), with room to spare.
    MAP_REACH = 280.0 * 1.6

    def _map_ground(self):
        """The corner map's own ground: under everywhere its camera looks while the car is inside
        the boundary, so the map never shows the bare clear colour."""
        x0, z0, x1, z1 = self.play_bounds()
        half = max(x1 - x0, z1 - z0) / 2 + self.EDGE_MARGIN + self.WALL_THICK + self.MAP_REACH
        return obj("MapGround", layer=LAYER_MAP, pos=[(x0 + x1) / 2, -1, (z0 + z1) / 2], scale=[half / 5, 1, half / 5],
                   comps=[mesh("Plane", "MapGround", False)])

    def _boundary(self):
        """Four unseen walls round the roads' bounds, so a car can not drive out of the level."""
        x0, z0, x1, z1 = self.play_bounds()
        m, h, t = self.EDGE_MARGIN, self.WALL_HEIGHT, self.WALL_THICK
        x0, z0, x1, z1 = x0 - m, z0 - m, x1 + m, z1 + m
        cx, cz, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0 + 2 * t, z1 - z0 + 2 * t
        walls = [("North", [cx, h / 2, z1 + t / 2], [sx, h, t]), ("South", [cx, h / 2, z0 - t / 2], [sx, h, t]),
                 ("East", [x1 + t / 2, h / 2, cz], [t, h, sz]), ("West", [x0 - t / 2, h / 2, cz], [t, h, sz])]
        return obj("Boundary", layer=LAYER_GROUND,
                   children=[obj(f"Wall{n}", layer=LAYER_GROUND, pos=pos, scale=size, comps=[box_collider()])
                             for n, pos, size in walls])

    def summary(self):
        main = self.roads[0][0]
        return {"index": self.index, "title": self.title, "time": self.time, "road": round(main.length()),
                "route": None if self.route_length is None else round(self.route_length),
                "checkpoints": self.cp_count}


def _kind(name):
    i = len(name)
    while i > 0 and name[i - 1].isdigit():
        i -= 1
    return name[:i]


def _supports(road_objs, width, k):
    """Rock under raised road pieces, down to the ground, so a raised road stands on a ridge."""
    out = []
    for i, ro in enumerate(road_objs):
        x, y, z = ro["position"]
        if y < 0.6:
            continue
        pitch, yaw = ro["rotation"][0], ro["rotation"][1]
        length = ro["scale"][2]
        top = y - 0.25
        h = top + 1.0
        out.append(obj(f"S{k}_{i}", pos=[x, top - h / 2, z], rot=[pitch, yaw, 0], scale=[width + 3, h, length],
                       comps=[mesh("Box", "Rock"), box_collider()]))
    return out


def time_limit(length, speed):
    """Seconds for a route of `length` metres: a good driver averaging `speed` m/s keeps about
    30 % of it; rounded up to 5 s. Each level's pace is three quarters of the driving bot's
    average with the starter car on that route: the bot takes every line at the limit, a good
    player a little under it."""
    return int(math.ceil(length / speed / 0.7 / 5.0)) * 5


def checkpoints_along(path, width, longest=200.0, first_min=60.0, end_gap=12.0, margin=2.0):
    """Checkpoint distances for a driver who heads straight for the live checkpoint: from the
    start point, each next checkpoint is the farthest one (at most `longest` metres on) whose
    straight line keeps `margin` metres inside the road's edges. So every bend gets its own
    checkpoints and no driving line crosses the verge, a drop or the scenery."""
    L = path.length()
    last = L - end_gap
    tol = width / 2 - margin

    def line_ok(d, e):
        a, b = path.at(d), path.at(e)
        t = d
        while t < e:
            p = path.at(t)
            if seg_dist((p[0], p[2]), (a[0], a[2]), (b[0], b[2])) > tol:
                return False
            t += 2.0
        return True

    d, out = 8.0, []
    while d < last:
        lo = d + (first_min if not out else 40.0)
        best = None
        e = lo
        while e <= min(d + longest, last) + 1e-6:
            if line_ok(d, e):
                best = e
            e += 2.0
        if best is None:
            best = min(lo, last)
        # Close to the end: finish there instead of leaving a stub of a leg.
        if last - best < 40.0 and line_ok(d, last):
            best = last
        out.append(best)
        d = best
    return out
