"""Landmarks of the levels' streets, from the primitive meshes: what a player
remembers a level by. Each returns one object; the solid parts carry static box colliders. All
take (x, z) and a yaw, their own +z facing the road or along it as each says.

The Cylinder mesh is 2 m tall at scale 1 and the Sphere 1 m across, so heights halve in scale.
"""
import math

from roads import ROAD_TOP, seg_dist
from scenekit import obj, comp, mesh, solid


def _column(name, pos, radius, height, material, collide=True):
    """An upright cylinder standing on `pos` (its foot)."""
    return solid(name, [pos[0], pos[1] + height / 2, pos[2]], [radius * 2, height / 2, radius * 2], material,
                 kind="Cylinder", collide=collide)


# ---- the rescue's road out of town ----

def fire_station(name, x, z, yaw):
    """Where the rescue sets out: a red-doored station with a hose tower; +z is its front."""
    kids = [solid("Hall", [0, 4.5, 0], [26, 9, 14], "Brick"),
            solid("Roof", [0, 9.3, 0], [27, 0.6, 15], "Concrete", collide=False),
            solid("Tower", [-15, 9, -3], [4, 18, 4], "Brick"),
            solid("TowerTop", [-15, 18.4, -3], [4.6, 0.8, 4.6], "CarRed", collide=False),
            solid("Sign", [0, 7.6, 7.05], [12, 1.4, 0.1], "CarWhite", collide=False)]
    for i, dx in enumerate((-8, 0, 8)):
        kids.append(solid(f"Door{i}", [dx, 2.6, 7.04], [6, 5.2, 0.08], "CarRed", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def canal(name, x, z, yaw, length=700.0, width=22.0, road_width=12.0):
    """A canal across the road at (x, z), which crosses it on a low bridge; `yaw` is the road's
    heading, so the object's x runs along the water. Stone banks line it; the bridge's parapets
    stand just off the road's edges. Everything lies under the road's top where they cross."""
    half = road_width / 2
    kids = [obj("Water", pos=[0, 0.035, 0], scale=[length / 10, 1, width / 10],
                comps=[mesh("Plane", "Water", shadows=False)])]
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        kids.append(solid(f"Bank{s}", [0, 0.02, side * (width / 2 + 1.0)], [length, 0.04, 2.0], "Concrete",
                          collide=False, shadows=False))
        kids.append(solid(f"Parapet{s}", [side * (half + 0.9), 0.6, 0], [0.8, 1.2, width + 6], "Concrete"))
        for j, dz in enumerate((-(width / 2 + 3), width / 2 + 3)):
            kids.append(solid(f"Pier{s}{j}", [side * (half + 0.9), 0.9, dz], [1.4, 1.8, 1.4], "Concrete"))
    kids.append(obj("Barge", pos=[-60, 0, 2.5], children=[
        solid("Hull", [0, 0.5, 0], [24, 1.2, 5], "CarBlack", collide=False),
        solid("Cabin", [8, 1.8, 0], [5, 1.8, 4], "CarWhite", collide=False),
        solid("Load", [-3, 1.4, 0], [12, 0.8, 4], "Crate", collide=False)]))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def level_crossing(name, x, z, yaw, road_width=12.0, length=700.0):
    """A railway across the road at (x, z), `yaw` the road's heading: rails flush with the road
    (drawn only, so a car rolls over them), the ballast bed off it, raised barriers at both
    sides and a crossing sign."""
    half = road_width / 2
    kids = [solid("Ballast", [0, 0.02, 0], [length, 0.04, 4.0], "Rock", collide=False, shadows=False)]
    for i, dz in enumerate((-0.75, 0.75)):
        kids.append(solid(f"Rail{i}", [0, ROAD_TOP + 0.03, dz], [length, 0.06, 0.12], "Chrome", collide=False,
                          shadows=False))
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        px = side * (half + 1.6)
        kids.append(solid(f"BarrierPost{s}", [px, 0.6, side * 4.0], [0.5, 1.2, 0.5], "CarWhite"))
        # Raised: the arm stands up beside its post, clear of the road.
        kids.append(solid(f"BarrierArm{s}", [px, 4.4, side * 4.0], [0.25, 6.4, 0.25], "Kerb", collide=False))
        kids.append(obj(f"Sign{s}", pos=[side * (half + 3.0), 0, -side * 4.0], children=[
            _column("Pole", [0, 0, 0], 0.12, 4.2, "Metal"),
            solid("BoardA", [0, 3.8, 0], [2.4, 0.35, 0.05], "Kerb", rot=[0, 0, 35], collide=False),
            solid("BoardB", [0, 3.8, 0], [2.4, 0.35, 0.05], "Kerb", rot=[0, 0, -35], collide=False),
            solid("Lamp", [0, 2.6, 0.1], [0.5, 0.5, 0.2], "BrakeLight", collide=False)]))
    # A parked goods train well off the road, so the line reads as a railway from afar.
    for i in range(5):
        kids.append(solid(f"Wagon{i}", [-70 - i * 15, 2.0, 0], [14, 3.2, 3.0], ("CarBlue", "Crate")[i % 2]))
        kids.append(solid(f"Bogies{i}", [-70 - i * 15, 0.2, 0], [10, 0.4, 2.2], "CarBlack", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def warehouse(name, x, z, yaw, w=30.0, d=20.0, h=10.0, wall="Metal", band="CarYellow"):
    """A shed of the industrial estate, its roller door on the +z side."""
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("Walls", [0, h / 2, 0], [w, h, d], wall),
        solid("Roof", [0, h + 0.3, 0], [w + 0.6, 0.6, d + 0.6], "Concrete", collide=False),
        solid("Band", [0, h - 1.0, d / 2 + 0.04], [w, 1.0, 0.06], band, collide=False),
        solid("Door", [w * 0.2, 3.0, d / 2 + 0.04], [7, 6, 0.06], "Chrome", collide=False),
    ])


def chimney(name, x, z, h=34.0, r=2.2):
    return obj(name, pos=[x, 0, z], children=[
        _column("Stack", [0, 0, 0], r, h, "Brick"),
        _column("Ring", [0, h - 3.0, 0], r + 0.15, 1.2, "CarWhite", collide=False),
        _column("Lip", [0, h, 0], r + 0.3, 0.6, "CarBlack", collide=False),
        obj("Smoke", pos=[0, h + 1.0, 0],
            comps=[comp("ParticleSystem", looping=True, emissionRate=6.0, lifetime=5.0, startSpeed=2.0,
                        startSize=3.0, endSizeScale=2.5, gravity=-0.05, coneAngle=15.0, radius=1.0,
                        maxParticles=40, startColor="#6c6c6cc0", endColor="#b0b0b000", material="Smoke")]),
    ])


def containers(name, x, z, yaw, rows=3, cols=2, tiers=2):
    """Shipping containers stacked in a yard."""
    colours = ("CarBlue", "CarRed", "CarGreen", "CarOrange", "CarTeal", "CarWhite")
    kids = []
    for t in range(tiers):
        for r_ in range(rows):
            for c in range(cols - (1 if t else 0)):
                kids.append(solid(f"Box{t}_{r_}_{c}", [c * 2.6 + t * 1.3, 1.3 + t * 2.6, r_ * 6.4], [2.5, 2.6, 6.2],
                                  colours[(t * 7 + r_ * 3 + c) % len(colours)]))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


# ---- the smash street's demolition quarter ----

def tower_crane(name, x, z, yaw, h=34.0, jib=30.0):
    """A demolition crane with its wrecking ball hanging over the site on the jib's +z side."""
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("Mast", [0, h / 2, 0], [1.6, h, 1.6], "CarYellow"),
        solid("Jib", [0, h + 0.6, jib / 2 - 6], [1.0, 1.2, jib + 12], "CarYellow", collide=False),
        solid("Counterweight", [0, h - 0.2, -10], [2.6, 2.2, 3.0], "Concrete", collide=False),
        solid("Cab", [1.4, h - 1.2, 1.0], [1.6, 1.6, 2.0], "Window", collide=False),
        solid("Cable", [0, h - 7.0, jib - 4], [0.1, 14.0, 0.1], "CarBlack", collide=False),
        solid("Ball", [0, h - 15.0, jib - 4], [3.0, 3.0, 3.0], "CarBlack", kind="Sphere", collide=False),
    ])


def ruin(name, x, z, yaw, w=16.0, d=12.0, h=9.0, wall="Brick"):
    """A block half pulled down: two walls standing in scaffolding, rubble where the rest was."""
    kids = [solid("Back", [0, h / 2, -d / 2], [w, h, 0.6], wall),
            solid("Side", [-w / 2, h * 0.35, 0], [0.6, h * 0.7, d], wall),
            solid("Floor", [0, 0.15, 0], [w, 0.3, d], "Concrete", collide=False)]
    for i, (px, pz, s) in enumerate(((2, 1, 4.0), (-3, 2.5, 3.0), (5, -2, 2.6))):
        kids.append(solid(f"Rubble{i}", [px, s * 0.3, pz], [s, s * 0.6, s * 0.9], wall, rot=[0, i * 40, 14]))
    for i in range(4):
        kids.append(solid(f"Pole{i}", [-w / 2 + 1 + i * (w - 2) / 3, h / 2 + 0.5, -d / 2 + 1.0],
                          [0.12, h + 1, 0.12], "Metal", collide=False))
    for j in range(3):
        kids.append(solid(f"Deck{j}", [0, 2.5 + j * 3.0, -d / 2 + 1.0], [w - 1, 0.15, 1.2], "Wood", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def skip(name, x, z, yaw, material="CarYellow"):
    """A builders' skip heaped with broken bricks."""
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("Bin", [0, 0.8, 0], [2.2, 1.6, 4.0], material),
        solid("Heap", [0, 1.7, 0], [1.8, 0.6, 3.2], "Brick", rot=[0, 0, 6], collide=False),
    ])


# ---- the door-to-door village ----

def station(name, x, z, yaw):
    """The railway station the passenger comes from, +z to the forecourt: a brick hall, a
    canopy over the platform behind it and a clock tower."""
    kids = [solid("Hall", [0, 4, 0], [30, 8, 12], "Brick"),
            solid("Roof", [0, 8.8, 0], [31, 1.6, 13], "Roof", collide=False),
            solid("Entrance", [0, 2.2, 6.04], [5, 4.4, 0.06], "Window", collide=False),
            solid("Canopy", [0, 4.6, -11], [44, 0.3, 7], "Metal", collide=False),
            solid("Platform", [0, 0.5, -11], [46, 1.0, 7], "Concrete"),
            solid("ClockTower", [17, 8, 0], [4, 16, 4], "HouseWall"),
            solid("TowerCap", [17, 16.6, 0], [4.6, 1.2, 4.6], "Roof", collide=False),
            solid("Clock", [17, 13, 2.05], [2.6, 2.6, 0.08], "CarWhite", kind="Cylinder", rot=[90, 0, 0],
                  collide=False),
            solid("HandH", [17, 13.4, 2.12], [0.18, 0.9, 0.04], "CarBlack", collide=False),
            solid("HandM", [17.45, 13, 2.14], [0.9, 0.14, 0.04], "CarBlack", collide=False)]
    for i in range(4):
        kids.append(_column(f"Post{i}", [-18 + i * 12, 1.0, -8.5], 0.15, 3.5, "Metal", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def church(name, x, z, yaw):
    """The village church on the square, its tower and spire on the +z end."""
    kids = [solid("Nave", [0, 5, -4], [11, 10, 22], "HouseWall"),
            solid("RoofL", [-2.9, 11.2, -4], [6.6, 0.5, 22.6], "Roof", rot=[0, 0, 38], collide=False),
            solid("RoofR", [2.9, 11.2, -4], [6.6, 0.5, 22.6], "Roof", rot=[0, 0, -38], collide=False),
            solid("Tower", [0, 10, 9], [6, 20, 6], "HouseWall"),
            solid("Door", [0, 1.8, 12.04], [2.2, 3.6, 0.06], "Wood", collide=False),
            solid("Window", [0, 14, 12.04], [1.4, 3.0, 0.06], "Window", collide=False)]
    # The spire: ever narrower turned boxes, read from afar as a point.
    for i, (s, hh) in enumerate(((5.0, 3.0), (3.6, 3.0), (2.2, 3.0), (0.9, 3.0))):
        kids.append(solid(f"Spire{i}", [0, 20 + hh / 2 + i * hh, 9], [s, hh, s], "Roof", rot=[0, 45, 0],
                          collide=False))
    kids.append(solid("CrossBar", [0, 33.4, 9], [1.4, 0.25, 0.25], "CarYellow", collide=False))
    kids.append(solid("CrossPost", [0, 33.0, 9], [0.25, 2.0, 0.25], "CarYellow", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def fountain(name, x, z):
    return obj(name, pos=[x, 0, z], children=[
        _column("Basin", [0, 0, 0], 5.0, 0.8, "Concrete"),
        _column("Pool", [0, 0.8, 0], 4.5, 0.06, "Water", collide=False),
        _column("Column", [0, 0.8, 0], 0.6, 2.4, "Concrete", collide=False),
        _column("Bowl", [0, 3.2, 0], 1.6, 0.3, "Concrete", collide=False),
        obj("Spray", pos=[0, 3.6, 0],
            comps=[comp("ParticleSystem", looping=True, emissionRate=40.0, lifetime=1.0, startSpeed=3.5,
                        startSize=0.35, gravity=1.0, coneAngle=25.0, radius=0.3, maxParticles=60,
                        startColor="#cfe9ffd0", endColor="#8fc4ff40", material="Particle")]),
    ])


def market(name, x, z, yaw, stalls=4):
    """A row of market stalls under striped awnings."""
    colours = ("CarRed", "CarBlue", "CarGreen", "CarOrange")
    kids = []
    for i in range(stalls):
        dx = (i - (stalls - 1) / 2) * 5.0
        kids.append(solid(f"Counter{i}", [dx, 0.5, 0], [4.0, 1.0, 2.0], "Wood"))
        kids.append(solid(f"Awning{i}", [dx, 2.6, 0.2], [4.4, 0.15, 2.8], colours[i % len(colours)], rot=[10, 0, 0],
                          collide=False))
        for side in (-1, 1):
            kids.append(solid(f"AwningPost{i}{'LR'[side > 0]}", [dx + side * 2.0, 1.3, 1.3], [0.12, 2.6, 0.12], "Wood",
                              collide=False))
        kids.append(solid(f"Goods{i}", [dx, 1.2, 0], [3.4, 0.4, 1.4], ("Crate", "CarYellow")[i % 2], collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def water_tower(name, x, z, h=18.0):
    kids = [_column("Tank", [0, h, 0], 4.5, 6.0, "CarTeal"),
            _column("Cap", [0, h + 6.0, 0], 4.8, 0.6, "Metal", collide=False)]
    for i, (sx, sz) in enumerate(((-3, -3), (3, -3), (-3, 3), (3, 3))):
        kids.append(_column(f"Leg{i}", [sx, 0, sz], 0.35, h, "Metal"))
    return obj(name, pos=[x, 0, z], children=kids)


def school(name, x, z, yaw):
    """A long low school with a fenced playground on its +z side."""
    kids = [solid("Block", [0, 3.5, 0], [34, 7, 12], "CarYellow"),
            solid("Roof", [0, 7.3, 0], [35, 0.6, 13], "Concrete", collide=False),
            solid("Windows", [0, 4.2, 6.04], [30, 1.8, 0.06], "Window", collide=False),
            solid("Yard", [0, 0.04, 16], [34, 0.04, 18], "Sidewalk", collide=False, shadows=False),
            solid("Goal", [0, 1.2, 24], [5, 2.4, 0.2], "CarWhite", collide=False)]
    for i, (px, pz, ln, rot) in enumerate(((-17, 16, 18, 0), (17, 16, 18, 0))):
        kids.append(solid(f"Fence{i}", [px, 0.9, pz], [0.12, 1.8, ln], "Fence", rot=[0, rot, 0]))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


# ---- the city of the chase, the ring road and the finale ----

def clear_of_roads(lv, o, radius, margin=10.0, spots=((0, 0),)):
    """Fails the build if a landmark of about `radius` metres round any of its `spots` (offsets
    from its position) would stand within `margin` of a road's edge or a driving line: landmarks
    are placed by hand, past the props' own check."""
    for dx, dz in spots:
        x, z = o["position"][0] + dx, o["position"][2] + dz
        for p, w, _ in lv.roads:
            gap = p.nearest(x, z) - w / 2 - radius
            assert gap >= margin, f"{o['name']} stands {gap:.1f} m from a road's edge"
        for a, b in lv.legs:
            gap = seg_dist((x, z), a, b) - radius
            assert gap >= margin, f"{o['name']} stands {gap:.1f} m from a driving line"
    return o


def park(name, x, z, w=110.0, d=110.0, trees=14, seed=0):
    """A city park: lawn, paths crossing it, a pond, a bandstand and trees round the edge."""
    kids = [solid("Lawn", [0, 0.03, 0], [w, 0.04, d], "Grass", collide=False, shadows=False),
            solid("PathA", [0, 0.05, 0], [w, 0.04, 4], "Sidewalk", collide=False, shadows=False),
            solid("PathB", [0, 0.05, 0], [4, 0.04, d], "Sidewalk", collide=False, shadows=False),
            obj("Pond", pos=[w * 0.22, 0.06, -d * 0.22], scale=[2.4, 1, 1.6],
                comps=[mesh("Plane", "Water", shadows=False)]),
            _column("BandstandBase", [-w * 0.22, 0, d * 0.22], 5.0, 0.8, "Concrete"),
            _column("BandstandRoof", [-w * 0.22, 5.0, d * 0.22], 5.6, 0.6, "CarGreen", collide=False)]
    for i in range(6):
        a = math.radians(i * 60)
        kids.append(_column(f"BandstandPost{i}", [-w * 0.22 + 4.4 * math.cos(a), 0.8, d * 0.22 + 4.4 * math.sin(a)],
                            0.15, 4.2, "CarWhite", collide=False))
    # Trees round the lawn's edge.
    for i in range(trees):
        t = (i + 0.5) / trees * 4
        side, f = int(t), t - int(t)
        px, pz = (((-0.5 + f) * w, -0.5 * d), (0.5 * w, (-0.5 + f) * d), ((0.5 - f) * w, 0.5 * d),
                  (-0.5 * w, (0.5 - f) * d))[side]
        hh = 7 + (i * 7 + seed) % 4
        kids.append(obj(f"Tree{i}", pos=[px * 0.9, 0, pz * 0.9], children=[
            _column("Trunk", [0, 0, 0], 0.35, hh * 0.6, "TreeTrunk"),
            solid("Crown", [0, hh * 0.7, 0], [hh * 0.6] * 3, "TreeLeaves", kind="Sphere", collide=False)]))
    return obj(name, pos=[x, 0, z], children=kids)


def tv_mast(name, x, z, h=120.0):
    """A slim mast with red and white bands and a pod two thirds up: seen over every roof."""
    kids = [_column("Foot", [0, 0, 0], 3.0, 6.0, "Concrete")]
    band = h / 8
    for i in range(8):
        kids.append(_column(f"Band{i}", [0, i * band, 0], 1.2 - i * 0.1, band, ("CarRed", "CarWhite")[i % 2],
                            collide=i == 0))
    kids += [_column("Pod", [0, h * 0.66, 0], 6.0, 5.0, "Window", collide=False),
             _column("PodRoof", [0, h * 0.66 + 5.0, 0], 6.4, 0.6, "Metal", collide=False),
             _column("Aerial", [0, h, 0], 0.2, 14.0, "Metal", collide=False),
             solid("Beacon", [0, h + 14.4, 0], [0.9, 0.9, 0.9], "BrakeLight", kind="Sphere", collide=False)]
    return obj(name, pos=[x, 0, z], children=kids)


def stadium(name, x, z, yaw, w=76.0, d=120.0):
    """A football ground: a pitch in four stands of seats with a floodlight at each corner.
    Its x is across the pitch."""
    kids = [solid("Pitch", [0, 0.04, 0], [w - 16, 0.04, d - 16], "GreenGround", collide=False, shadows=False),
            solid("LineMid", [0, 0.07, 0], [w - 22, 0.02, 0.4], "CarWhite", collide=False, shadows=False)]
    for i, dz in enumerate((-(d - 22) / 2, (d - 22) / 2)):
        kids.append(solid(f"Goal{i}", [0, 1.2, dz], [7.3, 2.4, 0.2], "CarWhite", collide=False))
    # Stands step up outwards; each side a different colour, as grounds are.
    for s, (cx, cz, sw, sd, col) in enumerate(((-(w - 6) / 2, 0, 8, d, "CarBlue"), ((w - 6) / 2, 0, 8, d, "CarRed"),
                                               (0, -(d - 6) / 2, w - 16, 8, "CarYellow"),
                                               (0, (d - 6) / 2, w - 16, 8, "CarWhite"))):
        out = (1 if cx > 0 else -1, 0) if sd == d else (0, 1 if cz > 0 else -1)
        for k in range(3):
            kids.append(solid(f"Stand{s}_{k}", [cx + out[0] * (k - 1) * 2.2, 1.5 + k * 2.5, cz + out[1] * (k - 1) * 2.2],
                              [sw if out[0] == 0 else 3.0, 3 + k * 5, sd if out[1] == 0 else 3.0],
                              col if k < 2 else "Concrete"))
        # On the top tier (13 m), which carries it out over the seats.
        kids.append(solid(f"Roof{s}", [cx + out[0] * 1.5, 13.25, cz + out[1] * 1.5],
                          [sw + (0 if out[0] == 0 else 2), 0.5, sd + (0 if out[1] == 0 else 2)], "Metal", collide=False))
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        px, pz = sx * (w / 2 - 2), sz * (d / 2 - 2)
        kids.append(_column(f"Floodlight{i}", [px, 0, pz], 0.6, 36.0, "Metal"))
        kids.append(solid(f"Lamps{i}", [px, 37, pz], [5, 3, 0.8], "Headlight", rot=[0, 45 * sx * sz, 0],
                          collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def gas_holder(name, x, z, r=22.0, h=30.0):
    """A gas holder: a drum in a ring of columns tied by girders."""
    kids = [_column("Drum", [0, 0, 0], r - 1.5, h * 0.8, "CarGreen"),
            _column("Crown", [0, h * 0.8, 0], r - 1.3, 0.8, "Metal", collide=False)]
    for i in range(12):
        a = math.radians(i * 30)
        kids.append(_column(f"Column{i}", [r * math.cos(a), 0, r * math.sin(a)], 0.5, h, "Metal"))
    for j, y in enumerate((h * 0.5, h)):
        kids.append(_column(f"Girder{j}", [0, y - 0.4, 0], r + 0.3, 0.8, "Chrome", collide=False))
        kids.append(_column(f"GirderIn{j}", [0, y - 0.5, 0], r - 0.3, 1.0, "Metal", collide=False))
    return obj(name, pos=[x, 0, z], children=kids)


def harbour_crane(name, x, z, yaw, h=42.0, boom=40.0, colour="CarRed"):
    """A container crane on its four legs, its boom reaching out over the water on its +z side."""
    kids = []
    for i, (lx, lz) in enumerate(((-7, -6), (7, -6), (-7, 6), (7, 6))):
        kids.append(solid(f"Leg{i}", [lx, h / 2, lz], [1.4, h, 1.4], colour))
    kids += [solid("Portal", [0, h, 0], [16, 2.2, 14], colour),
             solid("Boom", [0, h + 1.9, boom / 2 - 8], [2.4, 1.6, boom + 24], colour, collide=False),
             solid("Apex", [0, h + 11.7, -2], [2.0, 18.0, 2.0], colour, collide=False),
             solid("Cab", [0, h - 2.0, 8], [3.0, 2.6, 3.0], "Window", collide=False),
             solid("Spreader", [0, h - 11.3, boom - 10], [2.8, 0.6, 12.0], "CarYellow", collide=False),
             solid("Rope", [0, h - 4.0, boom - 10], [0.1, 14.0, 0.1], "CarBlack", collide=False)]
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def dock(name, x, z, yaw, w=180.0, d=70.0):
    """A dock basin with its quay on the -z side and a ship moored on the far wall."""
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        obj("Water", pos=[0, 0.035, 0], scale=[w / 10, 1, d / 10], comps=[mesh("Plane", "Water", shadows=False)]),
        solid("Quay", [0, 0.3, -d / 2 - 2], [w, 0.6, 4], "Concrete"),
        solid("Hull", [0, 2.5, d / 2 - 10], [w * 0.6, 5, 12], "CarBlack", collide=False),
        solid("Deck", [0, 5.2, d / 2 - 10], [w * 0.6 - 2, 0.4, 11], "CarRed", collide=False),
        solid("Bridge", [-w * 0.22, 9, d / 2 - 10], [10, 7, 10], "CarWhite", collide=False),
        solid("Funnel", [-w * 0.22, 14, d / 2 - 10], [3, 4, 3], "CarOrange", collide=False)])


# ---- the first drive's market town ----

def town_hall(name, x, z, yaw):
    """The town hall on the square, +z its front: a pale stone hall with a columned porch and a
    clock tower over the middle, its slate cap seen down every street."""
    kids = [solid("Hall", [0, 5, 0], [28, 10, 14], "Stone"),
            solid("Cornice", [0, 10.2, 0], [28.8, 0.5, 14.8], "CarWhite", collide=False),
            solid("Porch", [0, 7.4, 8.6], [12, 0.6, 3.2], "CarWhite", collide=False),
            solid("Steps", [0, 0.3, 8.6], [12, 0.6, 3.2], "Concrete"),
            solid("Door", [0, 2.4, 7.04], [3, 4.8, 0.08], "Wood", collide=False),
            solid("Tower", [0, 15, 0], [6, 10, 6], "Stone", collide=False),
            solid("Belfry", [0, 21, 0], [4.4, 2, 4.4], "CarWhite", collide=False),
            solid("Cap", [0, 23.2, 0], [3.4, 2.4, 3.4], "RoofSlate", rot=[0, 45, 0], collide=False),
            solid("Vane", [0, 25.4, 0], [0.15, 2.0, 0.15], "CarYellow", collide=False)]
    for i, dx in enumerate((-4.5, -1.5, 1.5, 4.5)):
        kids.append(_column(f"Column{i}", [dx, 0.6, 9.6], 0.4, 6.5, "CarWhite", collide=False))
    for i, dx in enumerate((-11, -7, 7, 11)):
        kids.append(solid(f"Window{i}", [dx, 5.5, 7.04], [2.0, 3.2, 0.06], "Window", collide=False))
    # The clock on the tower's front and back.
    for i, s in enumerate((1, -1)):
        kids.append(solid(f"Clock{i}", [0, 17, s * 3.05], [3.6, 0.1, 3.6], "CarWhite", kind="Cylinder", rot=[90, 0, 0],
                          collide=False))
        kids.append(solid(f"HandH{i}", [0, 17.4, s * 3.14], [0.2, 1.2, 0.04], "CarBlack", collide=False))
        kids.append(solid(f"HandM{i}", [0.5 * s, 17, s * 3.16], [1.2, 0.16, 0.04], "CarBlack", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def petrol_station(name, x, z, yaw):
    """A filling station, +z to the road: a canopy on four posts over two pumps, the kiosk
    behind and a tall price sign by the road."""
    kids = [solid("Forecourt", [0, 0.03, 2], [24, 0.04, 16], "Concrete", collide=False, shadows=False),
            solid("Canopy", [0, 5.6, 2], [18, 0.8, 10], "CarWhite", collide=False),
            solid("CanopyBand", [0, 5.6, 7.03], [18, 0.5, 0.06], "CarGreen", collide=False),
            solid("Kiosk", [0, 2, -8], [12, 4, 6], "CarWhite"),
            solid("KioskWindow", [0, 2.2, -4.96], [8, 2, 0.06], "Window", collide=False),
            solid("KioskRoof", [0, 4.15, -8], [12.6, 0.3, 6.6], "CarGreen", collide=False)]
    for i, (px, pz) in enumerate(((-8, -2), (8, -2), (-8, 6), (8, 6))):
        kids.append(solid(f"Post{i}", [px, 2.6, pz], [0.4, 5.2, 0.4], "Metal"))
    for i, px in enumerate((-3.5, 3.5)):
        kids.append(solid(f"Island{i}", [px, 0.15, 2], [1.4, 0.3, 5], "Concrete"))
        kids.append(solid(f"Pump{i}", [px, 1.2, 2], [0.9, 1.8, 1.2], "CarGreen"))
        kids.append(solid(f"PumpFace{i}", [px, 1.6, 2.62], [0.6, 0.5, 0.04], "Headlight", collide=False))
    kids += [solid("SignPole", [11, 3.5, 8], [0.4, 7, 0.4], "Metal"),
             solid("SignBoard", [11, 7.6, 8], [2.6, 2.6, 0.3], "CarGreen", collide=False),
             solid("SignPrice", [11, 7.4, 8.17], [2.0, 1.2, 0.04], "CarWhite", collide=False)]
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def driving_school(name, x, z, yaw, w=50.0, d=36.0):
    """Where a first drive begins: a practice yard with a slalom of cones and parking bays, the
    school's office and a big learner's "L" on a board. +z faces the office."""
    kids = [solid("Yard", [0, 0.03, 0], [w, 0.04, d], "ParkingArea", collide=False, shadows=False),
            solid("Office", [0, 2.2, d / 2 + 5], [14, 4.4, 8], "PastelBlue"),
            solid("OfficeRoof", [0, 4.6, d / 2 + 5], [14.8, 0.4, 8.8], "RoofSlate", collide=False),
            solid("OfficeWindow", [0, 2.4, d / 2 + 0.96], [9, 1.8, 0.06], "Window", collide=False),
            solid("BoardPost", [-w / 2 + 3, 3, d / 2 + 2], [0.4, 6, 0.4], "Metal"),
            solid("Board", [-w / 2 + 3, 6.6, d / 2 + 2], [4.4, 4.4, 0.3], "CarWhite", collide=False),
            solid("LUpright", [-w / 2 + 2.3, 6.6, d / 2 + 2.17], [0.8, 3.2, 0.04], "CarRed", collide=False),
            solid("LFoot", [-w / 2 + 3.1, 5.4, d / 2 + 2.18], [2.4, 0.8, 0.04], "CarRed", collide=False)]
    for i in range(7):
        cx = -w / 2 + 6 + i * (w - 12) / 6
        kids.append(_column(f"Cone{i}", [cx, 0, -d / 4], 0.35, 0.9, "CarRed", collide=False))
        kids.append(_column(f"ConeBand{i}", [cx, 0.45, -d / 4], 0.37, 0.2, "CarWhite", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


# ---- the coin run's seafront ----

def ferris_wheel(name, x, z, yaw, r=16.0, cars=12, spokes=8):
    """A big wheel on an A-frame, +z along its axle, turning slowly (KunaiRotation about its own
    axle) with its gondolas."""
    hub = r + 3.0
    kids = []
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        for j, lean in enumerate((-1, 1)):
            # Two legs leaning in to the hub from each side of the wheel.
            leg = hub * 1.05
            kids.append(solid(f"Leg{s}{j}", [lean * math.sin(math.radians(18)) * leg / 2, hub / 2, side * 1.6],
                              [0.6, leg, 0.6], "CarWhite", rot=[0, 0, lean * 18]))
        kids.append(solid(f"Foot{s}", [0, 0.3, side * 1.6], [r * 0.9, 0.6, 1.2], "Concrete"))
    parts = [solid("Axle", [0, 0, 0], [1.2, 2.0, 1.2], "Metal", kind="Cylinder", rot=[90, 0, 0], collide=False)]
    for i in range(spokes):
        a = 180.0 * i / spokes
        parts.append(solid(f"Spoke{i}", [0, 0, 0], [0.25, 2 * r, 0.25], "CarWhite", rot=[0, 0, a], collide=False))
    n_rim = 24
    for i in range(n_rim):
        a = math.radians(360.0 * (i + 0.5) / n_rim)
        seg = 2 * math.pi * r / n_rim * 1.05
        parts.append(solid(f"Rim{i}", [r * math.cos(a), r * math.sin(a), 0], [0.35, seg, 0.35],
                           ("CarRed", "CarYellow")[i % 2], rot=[0, 0, math.degrees(a)], collide=False))
    colours = ("CarBlue", "CarRed", "CarYellow", "CarGreen")
    for i in range(cars):
        a = math.radians(360.0 * i / cars)
        parts.append(solid(f"Gondola{i}", [r * math.cos(a), r * math.sin(a) - 1.2, 0], [1.8, 1.6, 1.8],
                           colours[i % len(colours)], collide=False))
    kids.append(obj("Wheel", pos=[0, hub, 0], comps=[comp("KunaiRotation", zSpeed=8.0)], children=parts))
    kids.append(solid("Booth", [r * 0.6, 1.4, 4], [3, 2.8, 2.4], "CarRed"))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def helter_skelter(name, x, z, h=18.0):
    """A fairground slide tower: a striped drum, ever narrower, under a pointed cap, the slide
    wound round it as steps of colour."""
    kids = []
    tiers = 6
    for i in range(tiers):
        rr = 3.2 - i * 0.25
        kids.append(_column(f"Drum{i}", [0, i * h / tiers, 0], rr, h / tiers, ("CarRed", "CarWhite")[i % 2],
                            collide=i == 0))
    for i in range(14):
        a = math.radians(i * 52)
        y = h - 1.0 - i * (h - 1.5) / 14
        rr = 3.2 - min(int(y / (h / tiers)), tiers - 1) * 0.25 + 0.6
        kids.append(solid(f"Slide{i}", [rr * math.cos(a), y, rr * math.sin(a)], [1.4, 0.2, 2.6], "CarYellow",
                          rot=[0, -math.degrees(a), 12], collide=False))
    for i, (s, hh) in enumerate(((3.6, 1.6), (2.4, 1.6), (1.2, 1.6))):
        kids.append(solid(f"Cap{i}", [0, h + hh / 2 + i * hh, 0], [s, hh, s], "CarBlue", rot=[0, 45, 0],
                          collide=False))
    kids.append(solid("Pennant", [0, h + 5.4, 0], [0.1, 1.6, 0.1], "CarWhite", collide=False))
    return obj(name, pos=[x, 0, z], children=kids)


def giant_coin(name, x, z, yaw):
    """The coin run's emblem on the square: a gold coin taller than a bus, on its edge on a
    plinth, slowly turning."""
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        _column("Plinth", [0, 0, 0], 3.2, 1.2, "Stone"),
        obj("Coin", pos=[0, 5.3, 0], comps=[comp("KunaiRotation", ySpeed=30.0)], children=[
            solid("Face", [0, 0, 0], [8.0, 0.5, 8.0], "Coin", kind="Cylinder", rot=[90, 0, 0], collide=False),
            solid("Mark", [0, 0, 0], [1.2, 4.2, 1.2], "CarYellow", collide=False)]),
    ])


def seafront(name, x, z, length, beach=60.0, sea=300.0, pier=90.0):
    """A beach along the town's edge at x, the sea beyond it on the +x side, beach huts on the
    sand and a pier on posts out over the water at the middle."""
    kids = [solid("Beach", [beach / 2, 0.025, 0], [beach, 0.04, length], "Sand", collide=False, shadows=False),
            obj("Sea", pos=[beach + sea / 2, 0.035, 0], scale=[sea / 10, 1, length / 10],
                comps=[mesh("Plane", "Water", shadows=False)]),
            solid("SeaWall", [-0.6, 0.5, 0], [1.2, 1.0, length], "Stone")]
    colours = ("CarBlue", "CarRed", "CarYellow", "CarGreen", "CarWhite", "CarOrange")
    for i in range(int(length // 24)):
        hz = -length / 2 + 12 + i * 24
        if abs(hz) < 12:
            continue
        kids.append(solid(f"Hut{i}", [8, 1.4, hz], [3.2, 2.8, 3.0], colours[i % len(colours)]))
        kids.append(solid(f"HutRoof{i}", [8, 3.0, hz], [3.6, 0.4, 3.4], "CarWhite", collide=False))
    kids.append(solid("Pier", [beach + pier / 2 - 10, 1.6, 0], [pier, 0.4, 8], "Wood", collide=False))
    for i in range(int(pier // 12) + 1):
        px = beach - 10 + i * 12
        for side in (-1, 1):
            kids.append(solid(f"PierPost{i}{'LR'[side > 0]}", [px, 0.7, side * 3.4], [0.5, 1.4, 0.5], "Wood",
                              collide=False))
    kids.append(solid("PierHall", [beach + pier - 14, 3.8, 0], [12, 4.0, 10], "Whitewash", collide=False))
    kids.append(solid("PierDome", [beach + pier - 14, 6.2, 0], [8, 1.6, 8], "SeaBlue", kind="Cylinder",
                      collide=False))
    return obj(name, pos=[x, 0, z], children=kids)


# ---- the smash street's power lines and the village's mill ----

def pylon(name, x, z, yaw, h=30.0):
    """A lattice pylon of the line over the demolition quarter, its arms across `yaw`."""
    kids = []
    for i, (lx, lz) in enumerate(((-2, -2), (2, -2), (-2, 2), (2, 2))):
        # A little long, so the leaning foot still meets the ground.
        kids.append(solid(f"Leg{i}", [lx * 0.6, h * 0.35, lz * 0.6], [0.3, h * 0.7 + 0.4, 0.3], "Metal",
                          rot=[-lz * 4, 0, lx * 4]))
    kids += [solid("Mast", [0, h * 0.8, 0], [0.9, h * 0.4, 0.9], "Metal", collide=False),
             solid("ArmLow", [0, h * 0.72, 0], [12, 0.4, 0.5], "Metal", collide=False),
             solid("ArmHigh", [0, h * 0.9, 0], [8, 0.4, 0.5], "Metal", collide=False),
             solid("Peak", [0, h, 0], [0.4, 1.6, 0.4], "Metal", collide=False)]
    for i, (ax, ay) in enumerate(((-5.6, 0.72), (5.6, 0.72), (-3.6, 0.9), (3.6, 0.9))):
        kids.append(solid(f"Insulator{i}", [ax, h * ay - 0.7, 0], [0.3, 1.0, 0.3], "Glass", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def cooling_tower(name, x, z, r=16.0, h=44.0):
    """A power station's cooling tower: a waisted drum of stacked rings, steam rising."""
    kids = []
    n = 10
    for i in range(n):
        t = (i + 0.5) / n
        rr = r * (1.0 - 0.55 * math.sin(math.pi * min(t / 0.8, 1.0) / 2) + 0.25 * max(0.0, t - 0.8) / 0.2)
        kids.append(_column(f"Ring{i}", [0, i * h / n, 0], rr, h / n, "Concrete" if i % 4 else "Stone",
                            collide=i == 0))
    kids.append(obj("Steam", pos=[0, h + 1.0, 0],
                    comps=[comp("ParticleSystem", looping=True, emissionRate=5.0, lifetime=6.0, startSpeed=2.5,
                                startSize=8.0, endSizeScale=2.0, gravity=-0.04, coneAngle=10.0, radius=r * 0.5,
                                maxParticles=40, startColor="#f2f2f2c0", endColor="#ffffff00", material="Smoke")]))
    return obj(name, pos=[x, 0, z], children=kids)


def windmill(name, x, z, yaw, h=14.0):
    """The village windmill on the rise behind the houses: a whitewashed tower, a thatched cap and
    four sails turning on their shaft (KunaiRotation about its own z), +z where the sails face."""
    kids = [_column("TowerLow", [0, 0, 0], 4.0, h * 0.5, "Whitewash"),
            _column("TowerHigh", [0, h * 0.5, 0], 3.3, h * 0.5, "Whitewash", collide=False),
            solid("Door", [0, 1.4, 3.97], [1.4, 2.8, 0.08], "Wood", collide=False),
            solid("Cap", [0, h + 1.4, 0], [6.2, 2.8, 6.2], "Thatch", kind="Sphere", collide=False),
            solid("Shaft", [0, h + 0.6, 3.6], [0.5, 1.6, 0.5], "Wood", kind="Cylinder", rot=[90, 0, 0], collide=False)]
    sails = []
    for i in range(4):
        a = 90.0 * i
        rad = math.radians(a)
        sails.append(solid(f"Stock{i}", [-math.sin(rad) * 5.5, math.cos(rad) * 5.5, 0], [0.3, 11.0, 0.3], "Wood",
                           rot=[0, 0, a], collide=False))
        sails.append(solid(f"Sail{i}", [-math.sin(rad) * 6.2 + math.cos(rad) * 1.0, math.cos(rad) * 6.2 +
                                        math.sin(rad) * 1.0, 0.1], [1.8, 9.0, 0.08], "CarWhite", rot=[0, 0, a],
                           collide=False))
    kids.append(obj("Sails", pos=[0, h + 0.6, 4.5], comps=[comp("KunaiRotation", zSpeed=25.0)], children=sails))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)
