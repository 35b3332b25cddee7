"""A level's checkpoint route (docs/behaviours-missions.md): the route object whose direct
children are the checkpoints, the start line, speed gates, respawn points, slow-motion triggers
and the edge-marker template, all placed along a road path.

Shapes tell the pieces apart as well as colours: checkpoints are tall see-through cyan curtains
between two posts, the final one a black-and-white chequered arch, the speed gate a striped
magenta-and-white frame with chevrons, respawn points a low green post at the road side.
"""
import math

from roads import ROAD_TOP, offset
from scenekit import obj, comp, mesh, box_collider, LAYER_MAP

GAMEPLAY = "/GamePlayController"
HUD_TIMER = "/Canvas/HUD/CheckPoints/LegTimer"
HUD_COUNTER = "/Canvas/HUD/CheckPoints"
HUD_COUNTER_TEXT = "/Canvas/HUD/CheckPoints/Count"
RCC_CAMERA = "/RCC_Camera"

CP_HEIGHT = 5.0
CP_DEPTH = 1.0          # the visible curtain
CP_TRIGGER_DEPTH = 4.0  # what the car drives into


def _pose(path, d, up=0.0):
    x, y, z, h = path.at(d)
    return [x, y + ROAD_TOP + up, z], h


def _inverse(scale):
    return [1.0 / s for s in scale]


RING_OUTER, RING_INNER, RING_THICK = 3.2, 2.0, 0.2  # metres
SAFE_MARK = "SafeMark"  # the shape marks the colour-safe palette switches on


def safe_ring(width, final):
    """The colour-safe palette's checkpoint mark, kept off: a white ring with a dark hole, face on
    to the driver, over the curtain (in it, the arrow over the car would hide it), above the
    banner on the final one. Turned a quarter about x, a cylinder's axis runs along the road;
    scales multiply axis by axis in the disc's own frame, so its axis (y) is divided by the
    curtain's height and its z, standing up, by the curtain's depth."""
    def disc(name, diameter, thick, z, material):
        return obj(name, pos=[0, 0, z], rot=[90, 0, 0],
                   scale=[diameter / width, thick / 2 / CP_HEIGHT, diameter / CP_DEPTH],
                   comps=[mesh("Cylinder", material, shadows=False)])
    hole = RING_THICK / 2 + 0.01
    above = CP_HEIGHT / 2 + (1.3 if final else 0.2) + RING_OUTER / 2  # metres over the curtain's middle
    return obj(SAFE_MARK, active=False, pos=[0, above / CP_HEIGHT, 0], children=[
        disc("Ring", RING_OUTER, RING_THICK, 0, "SafeRing"),
        disc("HoleFront", RING_INNER, 0.02, -hole, "SafeRingHole"),
        disc("HoleBack", RING_INNER, 0.02, hole, "SafeRingHole"),
    ])


def checkpoint(level_path, name, path, d, width, next_name, allowance, final, edge):
    """One checkpoint: trigger, curtain and posts, its tick and its map marker."""
    pos, h = _pose(path, d)
    size = [width, CP_HEIGHT, CP_DEPTH]
    inv = _inverse(size)
    material = "CheckpointFinal" if final else "Checkpoint"
    post_mat = "StartLine" if final else "MapMarker"
    fields = dict(NextCheckPoint=f"{level_path}/Route/{next_name}" if next_name else None,
                  NextCPTime=float(allowance), CPH=f"{level_path}/Route", ChTimer=HUD_TIMER,
                  Tick=f"{level_path}/Route/{name}/Tick")
    if final:
        fields["isFinal"] = True
        fields["gameplay"] = GAMEPLAY
    kids = [
        # Off until the car enters: switching it on is what plays the tick and throws a burst of
        # sparks. Its scale undoes the checkpoint's, so the sparks read in metres.
        obj("Tick", active=False, pos=[0, 0.45, 0], scale=inv,
            comps=[comp("AudioSource", clip="checkpoint_tick", playOnAwake=True, volume=0.9),
                   comp("ParticleSystem", looping=False, duration=0.3, emissionRate=0.0, burstCount=70,
                        lifetime=0.9, startSpeed=7.0, startSize=0.45, endSizeScale=0.2, gravity=0.5,
                        shape="Sphere", radius=width / 3, simulationSpace="World", maxParticles=80,
                        startColor="#ffd23f" if final else "#20e0ff", endColor="#ffffff", material="Spark")]),
        # Children of a scaled object: scales multiply axis by axis, so theirs undoes the
        # parent's and their sizes read in metres.
        obj("MapMarker", layer=LAYER_MAP, pos=[0, 4.0 / CP_HEIGHT, 0], rot=[90, 0, 0], scale=inv,
            comps=[comp("SpriteRenderer", sprite="star" if final else "circle", color="#ffffff" if final else "#20e0ff",
                        size=[30, 30], sortingOrder=3),
                   comp("MapPoint", MapPointMidPoint=edge)]),
    ]
    for side in (-1, 1):
        kids.append(obj("Post" + ("L" if side < 0 else "R"), pos=[side * 0.5, 0, 0],
                        scale=[0.5 * inv[0], 0.5, 0.5 * inv[2]], comps=[mesh("Cylinder", post_mat)]))
    if final:
        kids.append(obj("Banner", pos=[0, 0.5 + 0.6 / CP_HEIGHT, 0], scale=[1.05, 1.2 * inv[1], 0.6 * inv[2]],
                        comps=[mesh("Box", "CheckpointFinal")]))
    kids.append(safe_ring(width, final))
    return obj(name, active=(name == "CP0"), pos=[pos[0], pos[1] + CP_HEIGHT / 2, pos[2]], rot=[0, h, 0],
               scale=size,
               comps=[box_collider(size=[1, 1, CP_TRIGGER_DEPTH / CP_DEPTH], trigger=True),
                      mesh("Box", material, shadows=False),
                      comp("CheckPointController", **fields)],
               children=kids)


def start_line(path, d, width):
    pos, h = _pose(path, d)
    return obj("StartLine", pos=pos, rot=[0, h, 0],
               comps=[comp("CheckPointStart", Particals="@/Particles", celebrationTime=1.5),
                      comp("AudioSource", clip="cheer_1", playOnAwake=False)],
               children=[
                   obj("Stripe", pos=[0, 0.01, 0], scale=[width, 0.02, 1.6], comps=[mesh("Box", "StartLine", False)]),
                   obj("ArchL", pos=[-width / 2 - 0.6, 3.5, 0], scale=[0.5, 3.5, 0.5], comps=[mesh("Cylinder", "Chrome")]),
                   obj("ArchR", pos=[width / 2 + 0.6, 3.5, 0], scale=[0.5, 3.5, 0.5], comps=[mesh("Cylinder", "Chrome")]),
                   obj("Banner", pos=[0, 7.2, 0], scale=[width + 2, 1.2, 0.3], comps=[mesh("Box", "StartLine")]),
                   obj("Particles", pos=[0, 7.5, 0],
                       comps=[comp("ParticleSystem", looping=True, duration=1.5, emissionRate=120.0, burstCount=60,
                                   lifetime=1.6, startSpeed=9.0, startSize=0.35, gravity=0.6, coneAngle=50.0,
                                   radius=width / 2, maxParticles=300, startColor="#ffffff",
                                   endColor="#ff4fa0", material="Confetti")]),
               ])


def speed_gate(name, path, d, width):
    pos, h = _pose(path, d)
    drop = _post_drop(pos)
    back = offset(path.at(d), width / 2 + 6, -14)
    cam_yaw = math.degrees(math.atan2(pos[0] - back[0], pos[2] - back[2]))
    return obj(name, pos=pos, rot=[0, h, 0],
               comps=[box_collider(size=[width + 2, 5, 3], center=[0, 2.5, 0], trigger=True),
                      comp("CheckPointCollider", Particals="@/Particles", SnapChatCamera="@/GateCamera",
                           celebrationTime=1.0),
                      comp("AudioSource", clip="cheer_2", playOnAwake=False)],
               children=[
                   obj("PostL", pos=[-width / 2 - 0.8, 3 - drop / 2, 0], scale=[0.8, 6 + drop, 0.8],
                       comps=[mesh("Box", "SpeedGate")]),
                   obj("PostR", pos=[width / 2 + 0.8, 3 - drop / 2, 0], scale=[0.8, 6 + drop, 0.8],
                       comps=[mesh("Box", "SpeedGate")]),
                   obj("Beam", pos=[0, 6.4, 0], scale=[width + 2.4, 0.8, 0.8], comps=[mesh("Box", "SpeedGate")]),
                   obj("Chevron", pos=[0, 5.2, 0], rot=[0, 0, 45], scale=[1.4, 1.4, 0.2],
                       comps=[mesh("Box", "SpeedGate")]),
                   # World pose given as the gate's local pose: the camera watches from the road side.
                   obj("GateCamera", active=False,
                       pos=_local(pos, h, [back[0], pos[1] + 2.2, back[2]]), rot=[8, cam_yaw - h, 0],
                       comps=[comp("Camera", fieldOfView=50.0, depth=1.0)]),
                   obj("Particles", active=False, pos=[0, 6.5, 0],
                       comps=[comp("ParticleSystem", emissionRate=80.0, lifetime=1.0, startSpeed=6.0, startSize=0.4,
                                   coneAngle=60.0, radius=width / 2, startColor="#ff2fa0", endColor="#ffffff",
                                   material="Spark")]),
               ])


def _local(origin, yaw, world):
    """A world point in the frame of an object at `origin` turned by `yaw` degrees."""
    a = math.radians(yaw)
    dx, dy, dz = world[0] - origin[0], world[1] - origin[1], world[2] - origin[2]
    return [dx * math.cos(a) - dz * math.sin(a), dy, dx * math.sin(a) + dz * math.cos(a)]


def _post_drop(pos):
    """How far a post beside the road reaches down past the road to the ground (at 0): a raised
    road's verge is open air."""
    return pos[1] if pos[1] > 0.5 else 0.0


def respawn(name, path, d, width):
    pos, h = _pose(path, d, up=0.5)
    drop = _post_drop([0, pos[1] - 0.5])
    return obj(name, pos=pos, rot=[0, h, 0],
               comps=[box_collider(size=[width, 4, 2], center=[0, 1.5, 0], trigger=True),
                      comp("CheckPointCollider1")],
               children=[obj("Post", pos=[width / 2 + 1.0, 0.3 - drop / 2, 0], scale=[0.5, 1.6 + drop, 0.5],
                             comps=[mesh("Box", "Respawn")])])


def slow_motion(name, path, d, width, length=24):
    pos, h = _pose(path, d)
    mid = path.at(d + length * 0.5)
    side = offset(mid, -(width / 2 + 9), 0)
    look_x, look_z = mid[0], mid[2]
    cam_yaw = math.degrees(math.atan2(look_x - side[0], look_z - side[2]))
    return obj(name, pos=pos, rot=[0, h, 0],
               comps=[box_collider(size=[width + 2, 6, length], center=[0, 3, length / 2], trigger=True),
                      comp("TriggerToPlaySound", SlowMotionCamera="@/SlowMotionCamera", RCC_Camera=RCC_CAMERA)],
               children=[obj("SlowMotionCamera", active=False,
                             pos=_local(pos, h, [side[0], pos[1] + 1.6, side[2]]), rot=[4, cam_yaw - h, 0],
                             comps=[comp("Camera", fieldOfView=45.0, depth=1.0)])])


def edge_marker(level_path):
    return obj("EdgeMarker", active=False, layer=LAYER_MAP, rot=[90, 0, 0],
               comps=[comp("SpriteRenderer", sprite="map pin", color="#20e0ff", size=[26, 26], sortingOrder=4),
                      comp("MidPoint", Distance=250.0)])


def build(level_path, path, width, cp_distances, speed_gates=(), respawns=(), slow_motions=(),
          pace=20.0, finish_line=False):
    """Everything of the route; returns (objects, legs) where legs are the straight driving lines
    from the start to each checkpoint in turn. With finish_line the last checkpoint only counts:
    a finish line of the level's own past it completes the level."""
    edge = f"{level_path}/EdgeMarker"
    names = [f"CP{i}" for i in range(len(cp_distances))]
    cps = []
    for i, d in enumerate(cp_distances):
        last = i == len(cp_distances) - 1
        final = last and not finish_line
        nxt = None if last else names[i + 1]
        leg = (cp_distances[i + 1] - d) if not last else (cp_distances[i] - cp_distances[i - 1])
        # Sixtieths of a second: the leg at a good driver's pace with room to spare, and never
        # so short that the hurry warning (at 11.7 s left) shows as the leg starts.
        allowance = max(15, int(math.ceil(leg / pace * 1.4 + 4))) * 60
        cps.append(checkpoint(level_path, names[i], path, d, width + 2, nxt, allowance, final, edge))
    route = obj("Route", comps=[comp("CheckPointHander",
                                     CheckPoints=[f"{level_path}/Route/{n}" for n in names],
                                     CheckPointTarget=HUD_COUNTER, TargetText=HUD_COUNTER_TEXT),
                                comp("CheckPointEvent")],
                children=cps)
    objs = [route, start_line(path, 16, width)]
    objs += [speed_gate(f"SpeedGate{i + 1}", path, d, width) for i, d in enumerate(speed_gates)]
    objs += [respawn(f"Respawn{i + 1}", path, d, width) for i, d in enumerate(respawns)]
    objs += [slow_motion(f"SlowMotion{i + 1}", path, d, width) for i, d in enumerate(slow_motions)]
    objs.append(edge_marker(level_path))
    pts = [path.at(8)] + [path.at(d) for d in cp_distances]
    legs = [((pts[i][0], pts[i][2]), (pts[i + 1][0], pts[i + 1][2])) for i in range(len(pts) - 1)]
    return objs, legs


def resolve_local(tree, base=""):
    """Turns "@/Child" references into absolute paths of the object that holds them."""
    path = f"{base}/{tree['name']}"
    for c in tree.get("components", []):
        for k, v in list(c.items()):
            if isinstance(v, str) and v.startswith("@/"):
                c[k] = path + v[1:]
            elif isinstance(v, list):
                c[k] = [path + x[1:] if isinstance(x, str) and x.startswith("@/") else x for x in v]
    for ch in tree.get("children", []):
        resolve_local(ch, path)
    return tree
