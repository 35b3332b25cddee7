"""Low-poly landmarks built from the primitive meshes. Each returns one object (with children);
solid ones carry static box colliders so vehicles do not pass through them."""
import math

from scenekit import obj, comp, mesh, box_collider, solid, AIRBORNE


def house(name, x, z, w=10, d=10, h=6, wall="HouseWall", roof="Roof", yaw=0, pitch=0.0, thick=0.4):
    """A house, its door on +z. With `pitch` (degrees) a gabled roof of two slabs `thick` deep
    meeting over the door's axis; without, a flat slab roof."""
    if pitch:
        a = math.radians(pitch)
        half = (w / 2 + 0.5) / math.cos(a)
        rise = (w / 4 + 0.25) * math.tan(a)
        roofs = [solid(f"Roof{'LR'[s > 0]}", [s * (w / 4 + 0.25), h + rise + thick / 2 - 0.1, 0],
                       [half, thick, d + 0.8], roof, rot=[0, 0, -s * pitch], collide=False) for s in (-1, 1)]
        gable = [solid("Gable", [0, h + rise * 0.5, 0], [w * 0.5, rise, d - 0.1], wall, collide=False)]
    else:
        roofs, gable = [solid("Roof", [0, h + 0.8, 0], [w + 0.8, 1.6, d + 0.8], roof, collide=False)], []
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("Walls", [0, h / 2, 0], [w, h, d], wall)] + gable + roofs + [
        solid("Door", [0, 1.2, d / 2 + 0.03], [1.4, 2.4, 0.06], "Wood", collide=False),
        solid("Window", [w * 0.28, h * 0.6, d / 2 + 0.03], [1.6, 1.4, 0.06], "Window", collide=False),
    ])


def tower(name, x, z, w=16, d=16, h=40, wall="Concrete", glass="Window", yaw=0):
    kids = [solid("Block", [0, h / 2, 0], [w, h, d], wall)]
    for i, y in enumerate(range(6, int(h) - 2, 8)):
        kids.append(solid(f"Band{i}", [0, y, 0], [w + 0.1, 2.2, d + 0.1], glass, collide=False))
    kids.append(solid("Top", [0, h + 1, 0], [w * 0.5, 2, d * 0.5], "Metal", collide=False))
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=kids)


def tree(name, x, z, h=7, leaves="TreeLeaves", trunk="TreeTrunk"):
    return obj(name, pos=[x, 0, z], children=[
        obj("Trunk", pos=[0, h * 0.3, 0], scale=[0.6, h * 0.3, 0.6],
            comps=[mesh("Cylinder", trunk), box_collider()]),
        solid("Crown", [0, h * 0.7, 0], [h * 0.55, h * 0.55, h * 0.55], leaves, kind="Sphere", collide=False),
    ])


def pine(name, x, z, h=9, leaves="SnowTrees", trunk="SnowWood"):
    return obj(name, pos=[x, 0, z], children=[
        obj("Trunk", pos=[0, h * 0.15, 0], scale=[0.5, h * 0.15, 0.5],
            comps=[mesh("Cylinder", trunk), box_collider()]),
        solid("Lower", [0, h * 0.45, 0], [h * 0.45, h * 0.35, h * 0.45], leaves, rot=[0, 45, 0], collide=False),
        solid("Upper", [0, h * 0.75, 0], [h * 0.28, h * 0.3, h * 0.28], leaves, rot=[0, 20, 0], collide=False),
    ])


def rock(name, x, z, s=4, material="Rock", yaw=0):
    return solid(name, [x, s * 0.35, z], [s, s * 0.7, s * 0.8], material, rot=[0, yaw, 12])


def lamp(name, x, z):
    return obj(name, pos=[x, 0, z], children=[
        obj("Pole", pos=[0, 3, 0], scale=[0.2, 3, 0.2], comps=[mesh("Cylinder", "Metal"), box_collider()]),
        solid("Light", [0, 6.1, 0], [0.6, 0.3, 0.6], "Headlight", collide=False),
    ])


def wall(name, x, z, length, h=2, thick=0.6, material="Brick", yaw=0):
    return solid(name, [x, h / 2, z], [thick, h, length], material, rot=[0, yaw, 0])


def fence(name, x, z, length, yaw=0, material="Fence"):
    return solid(name, [x, 0.6, z], [0.15, 1.2, length], material, rot=[0, yaw, 0])


def cactus(name, x, z, h=5):
    return obj(name, pos=[x, 0, z], children=[
        obj("Stem", pos=[0, h / 2, 0], scale=[0.8, h / 2, 0.8], comps=[mesh("Capsule", "GreenTrees"), box_collider()]),
        obj("Arm", pos=[0.9, h * 0.55, 0], rot=[0, 0, 90], scale=[0.5, 0.6, 0.5],
            comps=[mesh("Capsule", "GreenTrees")]),
    ])


def tank(name, x, z, radius=6, h=10, material="Metal"):
    return obj(name, pos=[x, h / 2, z], scale=[radius * 2, h / 2, radius * 2],
               comps=[mesh("Cylinder", material), box_collider(size=[0.7, 1, 0.7])])


def crate_stack(name, x, z, n=3):
    kids = [solid(f"Crate{i}", [(i % 2) * 1.6, 0.75 + (i // 2) * 1.5, 0], [1.5, 1.5, 1.5], "Crate") for i in range(n)]
    return obj(name, pos=[x, 0, z], children=kids)


def billboard(name, x, z, material, yaw=0):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        obj("PostL", pos=[-3, 3, 0], scale=[0.3, 3, 0.3], comps=[mesh("Cylinder", "Metal"), box_collider()]),
        obj("PostR", pos=[3, 3, 0], scale=[0.3, 3, 0.3], comps=[mesh("Cylinder", "Metal"), box_collider()]),
        solid("Board", [0, 7, 0], [9, 3.5, 0.3], material, collide=False),
    ])


def bridge_towers(name, x, z, yaw=0, gap=16):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("TowerL", [-gap / 2 - 1.5, 9, 0], [2, 18, 2], "Concrete"),
        solid("TowerR", [gap / 2 + 1.5, 9, 0], [2, 18, 2], "Concrete"),
        solid("Beam", [0, 17, 0], [gap + 5, 1.5, 2], "Concrete", collide=False),
    ])


def water(name, x, z, w, d):
    return obj(name, pos=[x, 0.02, z], scale=[w / 10, 1, d / 10], comps=[mesh("Plane", "Water", shadows=False)])


def flat(name, x, z, w, d, material, y=0.03, yaw=0):
    """A flat patch on the ground (a square, a yard, a field); visual only."""
    return obj(name, pos=[x, y, z], rot=[0, yaw, 0], scale=[w / 10, 1, d / 10],
               comps=[mesh("Plane", material, shadows=False)])


def mountain(name, x, z, s=60, material="Rock", snow=None):
    # A dome cut at its widest by the ground: an ellipsoid resting on its lowest point reads as a
    # boulder floating in the sky.
    kids = [solid("Peak", [0, 0, 0], [s, s * 1.2, s], material, rot=[0, 45, 0], kind="Sphere", collide=False)]
    if snow:
        kids.append(solid("Cap", [0, s * 0.5, 0], [s * 0.5, s * 0.3, s * 0.5], snow, kind="Sphere", collide=False))
    # Far scenery: a low box keeps cars from driving into the slope.
    return obj(name, pos=[x, 0, z], comps=[box_collider(size=[s * 0.9, 4, s * 0.9], center=[0, 2, 0])],
               children=kids)


def barn(name, x, z, yaw=0):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("Walls", [0, 4, 0], [14, 8, 20], "HarvesterRed"),
        solid("RoofL", [-3.6, 9.2, 0], [8.2, 0.5, 21], "Roof", rot=[0, 0, 32], collide=False),
        solid("RoofR", [3.6, 9.2, 0], [8.2, 0.5, 21], "Roof", rot=[0, 0, -32], collide=False),
        solid("Door", [0, 3, 10.03], [6, 6, 0.06], "Wood", collide=False),
    ])


def stand(name, x, z, length=40, yaw=0):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid(f"Step{i}", [i * 2.0, 1 + i, 0], [2, 2 + i * 2, length], m, collide=(i == 0))
        for i, m in enumerate(["Concrete", "CarRed", "CarWhite", "CarBlue"])
    ] + [solid("Roof", [4, 9, 0], [10, 0.4, length], "Metal", collide=False)]
      + [solid(f"RoofPost{i}", [8.6, 4.5, z], [0.3, 9, 0.3], "Metal", collide=False)
         for i, z in enumerate((-length / 2 + 0.4, 0, length / 2 - 0.4))])


def sign_cross(name, x, z, h=10):
    """A red cross on white, for a hospital roof or sign."""
    return obj(name, pos=[x, h, z], children=[
        solid("Bar", [0, 0, 0], [4, 1.2, 0.3], "CarRed", collide=False),
        solid("Post", [0, 0, 0], [1.2, 4, 0.3], "CarRed", collide=False),
    ])


def flag(name, x, z, material="CheckpointFinal"):
    return obj(name, pos=[x, 0, z], children=[
        obj("Pole", pos=[0, 4, 0], scale=[0.2, 4, 0.2], comps=[mesh("Cylinder", "Chrome"), box_collider()]),
        solid("Cloth", [1.2, 7, 0], [2.4, 1.6, 0.05], material, collide=False),
    ])


def footprint(o):
    """Rough ground radius of a prop, for keeping it clear of roads and driving lines."""
    name = o["name"]
    for kind, rad in (("House", 7), ("Tower", 12), ("Tree", 4), ("Pine", 4), ("Rock", 4), ("Lamp", 1.0),
                      ("Tank", 8), ("Crates", 3), ("Board", 6), ("Barn", 14), ("Stand", 10), ("Cactus", 2.5),
                      ("Mountain", 30), ("Flag", 2), ("Wall", 6), ("Fence", 6), ("Bridge", 12)):
        if name.startswith(kind):
            return rad
    return 5


def plane(name, points, speed=45.0):
    """A small propeller plane, parked at the first of its path's points until something
    switches its path follower on."""
    x, y, z = points[0]
    # It flies its path, starting in the air.
    return obj(name, pos=[x, y, z], tag=AIRBORNE, comps=[comp("PathFollower", enabled=False, points=[list(p) for p in points],
                                                speed=speed)], children=[
        solid("Fuselage", [0, 0, 0], [1.6, 1.6, 9], "CarWhite", kind="Capsule", rot=[90, 0, 0], collide=False),
        solid("Wings", [0, 0.3, 0.6], [12, 0.25, 2], "CarRed", collide=False),
        solid("Tail", [0, 0.3, -4], [4, 0.2, 1.2], "CarRed", collide=False),
        solid("Fin", [0, 1.2, -4], [0.2, 1.8, 1.4], "CarRed", collide=False),
        solid("Propeller", [0, 0, 4.6], [3, 0.2, 0.1], "Metal", collide=False),
    ])


def destination_house(name, x, z, yaw, hinge):
    """The passenger's house: a house whose front door hangs on a hinge that an animator swings
    open, with a garden path and a mailbox by the kerb."""
    w, d, h = 12, 10, 7
    door_open = {"states": [{"name": "Open", "loop": False,
                             "rotation": [[0, [0, 0, 0]], [0.2, [0, 0, 0]], [1.4, [0, -100, 0]]]}]}
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("Walls", [0, h / 2, 0], [w, h, d], "HouseWall"),
        solid("Roof", [0, h + 0.8, 0], [w + 0.8, 1.6, d + 0.8], "Roof", collide=False),
        solid("Window", [w * 0.3, h * 0.6, d / 2 + 0.03], [1.6, 1.4, 0.06], "Window", collide=False),
        solid("Frame", [0, 1.3, d / 2 + 0.02], [1.8, 2.7, 0.04], "CarWhite", collide=False),
        obj("DoorHinge", pos=[-0.7, 0, d / 2 + 0.06], comps=[comp("Animator", controller=door_open)], children=[
            solid("Door", [0.7, 1.2, 0], [1.4, 2.4, 0.08], "Wood", collide=False)]),
        solid("GardenPath", [0, 0.03, d / 2 + 4.5], [1.6, 0.04, 9], "Sidewalk", collide=False),
        solid("Mailbox", [1.8, 0.8, d / 2 + 9], [0.5, 0.5, 0.6], "CarRed", collide=False),
        solid("MailboxPost", [1.8, 0.28, d / 2 + 9], [0.12, 0.56, 0.12], "Wood", collide=False),
    ])


def passenger(name, walk, speed, yaw):
    """The passenger (tag "Human"), waiting at the kerb until the car arrives, then walking the
    points of `walk`; the first child's animator swings the legs while walking."""
    x, y, z = walk[0]
    stride = {"states": [{"name": "Walk", "loop": True,
                          "rotation": [[0, [0, 0, 0]], [0.25, [12, 0, 0]], [0.75, [-12, 0, 0]], [1.0, [0, 0, 0]]]}]}
    return obj(name, tag="Human", pos=[x, y, z], rot=[0, yaw, 0],
               comps=[comp("Rigidbody", mass=70.0, useGravity=False, isKinematic=True),
                      box_collider(size=[0.6, 1.8, 0.6], center=[0, 0.9, 0]),
                      comp("PathFollower", enabled=False, points=walk, speed=speed)],
               children=[
                   obj("Legs", pos=[0, 0.85, 0], comps=[comp("Animator", controller=stride)], children=[
                       solid("LegL", [-0.15, -0.42, 0], [0.22, 0.85, 0.22], "Clothes", collide=False),
                       solid("LegR", [0.15, -0.42, 0], [0.22, 0.85, 0.22], "Clothes", collide=False)]),
                   solid("Body", [0, 1.2, 0], [0.6, 0.75, 0.35], "CarOrange", collide=False),
                   solid("Head", [0, 1.75, 0], [0.34, 0.34, 0.34], "Skin", kind="Sphere", collide=False),
                   solid("Bag", [0.38, 0.95, 0], [0.2, 0.35, 0.45], "CarBlack", collide=False),
               ])
