"""Scenery that moves or reacts (docs/behaviours-cameras.md): the small cosmetic behaviours and
cameras, each on a prop of the level where a driver comes past it. None of them changes a level's
outcome; their triggers stand beside the driving lines or let the car through.
"""
from scenekit import obj, comp, mesh, box_collider, solid, heading_yaw


def lighthouse_lamp(name, x, top, z):
    """A lamp house on a lighthouse's top whose beam sweeps round (Rotate turns it in world space)."""
    return obj(name, pos=[x, top, z], children=[
        solid("House", [0, 1.2, 0], [4.2, 2.4, 4.2], "Glass", kind="Cylinder", collide=False),
        obj("Beam", pos=[0, 1.2, 0], comps=[comp("Rotate")], children=[
            solid("Lamp", [0, 0, 0], [1.6, 1.2, 1.6], "Headlight", collide=False),
            solid("Ray", [0, 0, 9], [1.2, 0.6, 16], "Flash", collide=False),
        ]),
    ])


def tyre_sign(name, x, z, yaw=0.0):
    """A tyre dealer's sign: a big tyre turning slowly on top of its post."""
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], comps=[comp("Tyre", Tire="@/Tyre")], children=[
        solid("Post", [0, 2.5, 0], [0.4, 5, 0.4], "Metal"),
        # Stood on its edge, its own x axis is the world's up: it turns like a shop sign.
        obj("Tyre", pos=[0, 6.2, 0], rot=[0, 0, 90], scale=[2.4, 0.5, 2.4], comps=[mesh("Cylinder", "Tyre")],
            children=[obj("Rim", scale=[0.55, 1.06, 0.55], comps=[mesh("Cylinder", "Chrome", False)]),
                      obj("Spoke", scale=[0.8, 1.08, 0.12], comps=[mesh("Box", "CarYellow", False)])]),
    ])


def crane_hook(name, x, z, low=3.0, high=10.0):
    """A hook on a gantry over a yard, lifting and dropping steadily (Movemen2D slides it up from
    `low` to `high`, rests, and starts again)."""
    return obj(name, pos=[x, 0, z], children=[
        solid("LegL", [-4, 6, 0], [0.6, 12, 0.6], "Hazard"),
        solid("LegR", [4, 6, 0], [0.6, 12, 0.6], "Hazard"),
        solid("Beam", [0, 12.2, 0], [9, 0.6, 0.8], "Hazard", collide=False),
        obj("Hook", comps=[comp("Movemen2D", speed=0.06, startPos=low, endPos=high, time=1.5, Y=True)], children=[
            solid("Block", [0, 0, 0], [1.0, 0.6, 1.0], "Metal", collide=False),
            solid("Crate", [0, -0.9, 0], [1.6, 1.2, 1.6], "Wood", collide=False),
        ]),
    ])


def cheering_crowd(name, x, z, yaw, width):
    """Fans along the front of a stand who jump up and down from the moment the car first comes
    past them (MyAnimationControl switches their animator on). Their "Direction" below 0 is what
    takes them from sitting to cheering; AnimationController sets it to -1 as it starts."""
    bounce = {"parameters": {"Direction": 1},
              "states": [{"name": "Sit", "loop": False, "position": [[0, [0, 0, 0]]]},
                         {"name": "Cheer", "loop": True,
                          "position": [[0, [0, 0, 0]], [0.3, [0, 0.6, 0]], [0.6, [0, 0, 0]]]}],
              "transitions": [{"from": "Sit", "to": "Cheer", "when": [{"parameter": "Direction", "less": 0}]}]}
    colours = ["CarRed", "CarYellow", "CarBlue", "CarWhite", "CarGreen", "CarOrange"]
    fans = [solid(f"Fan{i}", [-width / 2 + (i + 0.5) * width / 12, 1.0, 0], [0.6, 1.8, 0.5],
                  colours[i % len(colours)], collide=False) for i in range(12)]
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        obj("Fans", comps=[box_collider(size=[width, 6, 40], center=[0, 3, 20], trigger=True),
                           comp("Animator", enabled=False, controller=bounce),
                           comp("MyAnimationControl"), comp("AnimationController")], children=fans),
    ])


def wrecking_ball(name, x, z, yaw, crane_at):
    """A crane's wrecking ball that starts swinging when the car drives through the street here
    (CollidersTouch switches the ball's animator on): the trigger lies across the street at
    (x, z) facing `yaw`, `crane_at` (x, z, yaw) is the crane's own place."""
    swing = {"states": [{"name": "Swing", "loop": True,
                         "rotation": [[0, [0, 0, -30]], [1.6, [0, 0, 30]], [3.2, [0, 0, -30]]]}]}
    cx, cz, cyaw = crane_at
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[16, 5, 4], center=[0, 2.5, 0], trigger=True),
                      comp("CollidersTouch", Hardle="@/Crane/Pivot")],
               children=[obj("Crane", pos=_local([x, 0, z], yaw, [cx, 0, cz]), rot=[0, cyaw - yaw, 0], children=[
                   solid("Mast", [0, 9, 0], [1.2, 18, 1.2], "Hazard"),
                   solid("Jib", [0, 18.3, 4], [1.0, 0.8, 10], "Hazard", collide=False),
                   obj("Pivot", pos=[0, 18, 8.5], comps=[comp("Animator", enabled=False, controller=swing)], children=[
                       solid("Cable", [0, -4.5, 0], [0.1, 9, 0.1], "Metal", collide=False),
                       solid("Ball", [0, -9.5, 0], [2.2, 2.2, 2.2], "CarBlack", kind="Sphere", collide=False),
                   ]),
               ])])


def car_crusher(name, x, z, yaw):
    """A scrapyard press beside the street with a car under it: each thing that drives into its
    bay (or the car passing its gate) crushes the car one stage further, from whole to dented to
    flat (ColliderEnter)."""
    def car(stage, h, colour, active):
        return obj(f"Car{stage}", active=active, children=[
            solid("Hull", [0, 0.3 + h / 4, 0], [1.8, h / 2, 4.2], colour, collide=False),
            solid("Cabin", [0, 0.3 + h * 0.75, -0.2], [1.6, h / 2, 2.2], colour, collide=False)])

    def tyres(stage, active, squash):
        return obj(f"Car{stage}Tyres", active=active, children=[
            solid(f"T{i}", [sx * 0.8, 0.32 * squash, sz * 1.3], [0.64, 0.25, 0.64 * squash], "Tyre",
                  kind="Cylinder", rot=[0, 0, 90], collide=False)
            for i, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1)))])

    # Its bay reaches across the street beside it (local -x), so a car passing sets it off.
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[34, 5, 8], center=[-13, 2.5, 0], trigger=True),
                      comp("ColliderEnter", Car1="@/Car1", Car1Tyres="@/Car1Tyres", Car2="@/Car2",
                           Car2Tyres="@/Car2Tyres", Car3="@/Car3", Car3Tyres="@/Car3Tyres")],
               children=[
                   solid("PressL", [-1.6, 3, 0], [0.5, 6, 5], "Metal"),
                   solid("PressR", [1.6, 3, 0], [0.5, 6, 5], "Metal"),
                   solid("PressTop", [0, 6.2, 0], [3.8, 0.6, 5], "Hazard", collide=False),
                   car(1, 1.4, "CarBlue", True), tyres(1, True, 1.0),
                   car(2, 0.9, "CarBlue", False), tyres(2, False, 0.8),
                   car(3, 0.35, "CarBlue", False), tyres(3, False, 0.5),
               ])


def tap_crates(name, x, z, yaw, count=3):
    """Crates stacked beside the street that break when tapped or clicked (Broken swaps each for
    its pile of boards, kept switched off inside it)."""
    def boards():
        return obj("Boards", active=False, children=[
            solid(f"Board{i}", [(i - 1.5) * 0.35, -0.4 + 0.08 * (i % 2), 0.2 * (i % 3 - 1)], [0.2, 0.07, 1.0],
                  "Wood", rot=[0, 25 * i, 0], collide=False) for i in range(4)])
    crates = [obj(f"Crate{i}", pos=[i * 1.6 - (count - 1) * 0.8, 0.7, 0], scale=[1.4, 1.4, 1.4],
                  comps=[mesh("Box", "Wood"), box_collider(), comp("Broken", Destruction_Thing="@/Boards")],
                  children=[boards()])
              for i in range(count)]
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=crates)


def cctv(name, x, z, height=7.0):
    """A security camera on a pole that keeps turned to the player (CameraLookToword)."""
    return obj(name, pos=[x, 0, z], children=[
        solid("Pole", [0, height / 2, 0], [0.3, height, 0.3], "Metal", kind="Cylinder"),
        obj("Head", pos=[0, height + 0.3, 0], comps=[comp("CameraLookToword")], children=[
            solid("Box", [0, 0, 0.2], [0.5, 0.5, 1.0], "CarWhite", collide=False),
            solid("Lens", [0, 0, 0.75], [0.3, 0.3, 0.1], "DarkGlass", collide=False),
        ]),
    ])


def billboard(name, x, y, z, size, material):
    """A board on a pole that always faces the driving camera (LookAtCamera, every frame). The
    pole stands beside the turning face, so it stays upright whatever the face does."""
    foot = y - size[1] / 2 - 0.2
    return obj(name, pos=[x, 0, z], children=[
        solid("Pole", [0, foot / 2, 0], [0.3, foot, 0.3], "Metal", kind="Cylinder", collide=False),
        obj("Face", pos=[0, y, 0], comps=[comp("LookAtCamera")], children=[
            solid("Board", [0, 0, 0], [size[0], size[1], 0.2], material, collide=False),
            solid("Frame", [0, 0, -0.12], [size[0] + 0.4, size[1] + 0.4, 0.05], "Metal", collide=False),
        ]),
    ])


def cut_away(name, x, y, z, yaw, width, watch_from, hide):
    """Across a road: the car driving through switches on a camera that watches it in half-speed
    slow motion for a moment (CameraON), hiding `hide` for the shot."""
    cx, cy, cz = watch_from
    cam_yaw = heading_yaw(x - cx, z - cz) - yaw
    return obj(name, pos=[x, y, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[width, 5, 4], center=[0, 2.5, 0], trigger=True),
                      comp("CameraON", CameraOnOff="@/CutAwayCamera", TransparentCar=hide)],
               children=[obj("CutAwayCamera", active=False, pos=_local([x, y, z], yaw, watch_from), rot=[6, cam_yaw, 0],
                             comps=[comp("Camera", fieldOfView=55.0, depth=4.0)])])


def _local(origin, yaw, world):
    import math
    a = math.radians(yaw)
    dx, dy, dz = world[0] - origin[0], world[1] - origin[1], world[2] - origin[2]
    return [dx * math.cos(a) - dz * math.sin(a), dy, dx * math.sin(a) + dz * math.cos(a)]
