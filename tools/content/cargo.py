"""Level pieces of the cargo and object-target missions (docs/behaviours-missions.md): the opening
scene and the scripted stop of the rescue level, the chain of object targets with its counter,
and the props that drop boxes and barrels.

Shapes tell the pieces apart as well as colours: a target is a yellow-and-black pallet under a
tall light beam, a drop prop a grey crane or silo, a bursting barrel a red drum with a white band.
"""
from roads import ROAD_TOP
from scenekit import (LAYER_MAP, obj, comp, mesh, solid, box_collider, rect, image, text, binding, button, panel,
                      heading_yaw)

GAMEPLAY = "/GamePlayController"
HUD = "/Canvas/HUD"
CLOCK = "/Canvas/HUD/Clock"


# ---- people and vehicles of the scenes ----

def figure(name, x, z, yaw, shirt="CarOrange"):
    """A standing person of primitives, 1.9 m tall."""
    return obj(name, pos=[x, ROAD_TOP, z], rot=[0, yaw, 0], children=[
        solid("LegL", [-0.15, 0.42, 0], [0.22, 0.85, 0.22], "Clothes", collide=False),
        solid("LegR", [0.15, 0.42, 0], [0.22, 0.85, 0.22], "Clothes", collide=False),
        solid("Body", [0, 1.2, 0], [0.6, 0.75, 0.35], shirt, collide=False),
        solid("ArmL", [-0.42, 1.2, 0.1], [0.16, 0.7, 0.16], shirt, rot=[-50, 0, 0], collide=False),
        solid("ArmR", [0.42, 1.2, 0.1], [0.16, 0.7, 0.16], shirt, rot=[-50, 0, 0], collide=False),
        solid("Head", [0, 1.75, 0], [0.34, 0.34, 0.34], "Skin", kind="Sphere", collide=False),
    ])


def van(name, x, z, yaw, body="CarBlack"):
    """The kidnappers' van: a box on four wheels that drives off when told to."""
    wheels = [solid(f"Wheel{i}", [sx * 1.0, 0.4, sz * 1.6], [0.8, 0.3, 0.8], "CarBlack", kind="Cylinder",
                    rot=[0, 0, 90], collide=False)
              for i, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1)))]
    return obj(name, pos=[x, ROAD_TOP, z], rot=[0, yaw, 0], comps=[comp("MoveScript")], children=wheels + [
        solid("Body", [0, 1.4, 0], [2.1, 1.9, 4.8], body, collide=False),
        solid("Windscreen", [0, 1.8, 2.41], [1.8, 0.7, 0.05], "Window", collide=False),
    ])


# ---- level 3: the rescue ----

def opening_scene(level_path, hideout, look_from, look_at, hide=(HUD,)):
    """The rescue level's opening: a camera of its own on the hideout for ten seconds, a hostage
    held by two men and the kidnappers' van, which pulls away six seconds in. `hideout` is
    (x, z, yaw) of the spot, its +z towards the shed; the camera at `look_from` faces the point
    `look_at` (x, z), so the actors stand to one side of the countdown in the middle."""
    x, z, yaw = hideout
    base = f"{level_path}/OpeningScene"
    actors = obj("Actors", active=False, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        figure("Hostage", 0, 0, 180, "CarWhite"),
        figure("ThugA", -1.1, -0.6, 150, "CarRed"),
        figure("ThugB", 1.1, -0.6, 210, "CarRed"),
        # Facing out of the yard: it drives off towards the road.
        van("Van", 4.5, -2, 180),
    ])
    cx, cy, cz = look_from
    cam_yaw = heading_yaw(look_at[0] - cx, look_at[1] - cz)
    cam = obj("OpeningCamera", active=False, pos=[cx, cy, cz], rot=[4, cam_yaw, 0],
              # Over the driving camera and the map: the whole screen is the scene's. Blind to the
              # map layer, whose road strips would lie over the yard like a floor.
              comps=[comp("Camera", fieldOfView=50.0, depth=3.0, cullingMask=0xFFFFFFFF & ~(1 << LAYER_MAP)),
                     # A drag looks round the yard while the scene plays.
                     comp("MouseLook2")])
    return obj("OpeningScene", comps=[comp("InitialObjectOfLev3", InitialCam=f"{base}/OpeningCamera",
                                           ObjectsToHideFirst=list(hide), FightingObjects=f"{base}/Actors",
                                           MoveScript=f"{base}/Actors/Van")],
               children=[actors, cam])


def _screen(name, title, subtitle, colour, children=()):
    return panel(name, "#000000c8", [
        obj("Title", comps=[rect((0.5, 0.5), (0, 110), (1100, 120)), text(title, 72, colour)]),
        obj("Subtitle", comps=[rect((0.5, 0.5), (0, 20), (1100, 70)), text(subtitle, 36, "#ffffff", bold=False)]),
    ] + list(children), active=False)


def freed_hostage(level_path, x, z, yaw):
    """The hostage, kept back until Continue shows her standing free at the roadside."""
    return obj("Freed", comps=[comp("EventScript", HumanBody=f"{level_path}/Freed/Hostage")],
               children=[dict(figure("Hostage", x, z, yaw + 180, "CarWhite"), active=False)])


def rescue_screens(level_path):
    """The three screens of the rescue's scripted stop, on a canvas of the level's own over the
    HUD: the hostage set free, the crowd cheering, then the pause with Continue, which completes
    the level."""
    canvas = f"{level_path}/RescueCanvas"
    # Continue also brings the freed hostage out beside the car (EventScript); the pause takes the
    # screen from the crowd and goes itself, so the completion panel opens on a clear screen.
    cont = button("Continue", "CONTINUE", (0.5, 0.5), (0, -120), (320, 100), "#2fbf5b",
                  [binding(f"{level_path}/Freed", "EventOccure", component="EventScript"),
                   binding(f"{canvas}/PausedScreen", "Close", component="ScreenSwap"),
                   binding(GAMEPLAY, "JeepGameCompleted")], shortcut="Return", font=40)
    crowd = [obj(f"Fan{i}", comps=[rect((0.5, 0.5), (-330 + i * 110, -140), (70, 110)),
                                   image(c, "rounded rect", raycast=False)])
             for i, c in enumerate(("#ffd23f", "#3fa9ff", "#ff6fa0", "#8cff5a", "#ff8a00", "#20e0ff", "#ffffff"))]
    return obj("RescueCanvas", comps=[comp("Canvas", sortOrder=2)], children=[
        _screen("ReleaseScreen", "HOSTAGE RELEASED", "The kidnappers ran off. She is safe.", "#8cff5a"),
        _screen("CrowdScreen", "THE TOWN CHEERS", "Everyone came out to see the rescue.", "#ffd23f", crowd),
        swapping(_screen("PausedScreen", "WELL DONE", "The rescue is over.", "#ffffff", [cont]),
                 [f"{canvas}/ReleaseScreen", f"{canvas}/CrowdScreen"]),
    ])


def swapping(screen, others):
    """A screen that switches `others` off as it shows (ScreenSwap)."""
    screen.setdefault("components", []).append(comp("ScreenSwap", others=others))
    return screen


def scripted_stop(level_path, route_objs):
    """Gives the route's checkpoints the three screens of the scripted stop."""
    canvas = f"{level_path}/RescueCanvas"
    for o in route_objs:
        if o["name"] != "Route":
            continue
        for cp in o["children"]:
            for c in cp["components"]:
                if c["type"] == "CheckPointController":
                    c.update(RealsePerSonScreen=f"{canvas}/ReleaseScreen", Janta=f"{canvas}/CrowdScreen",
                             PausedScreen=f"{canvas}/PausedScreen")


def hideout(name, x, z, yaw):
    """A run-down shed with a yard wall, where the road ends."""
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("Shed", [0, 3, 12], [18, 6, 10], "Brick"),
        solid("Roof", [0, 6.2, 12], [19, 0.4, 11], "Roof", collide=False),
        solid("Door", [0, 2, 6.97], [3, 4, 0.06], "Wood", collide=False),
        solid("WallL", [-10, 1.2, 4], [0.6, 2.4, 26], "Brick"),
        solid("WallR", [10, 1.2, 4], [0.6, 2.4, 26], "Brick"),
    ])


# ---- level 7: object targets and drop props ----

def target(level_path, name, x, z, next_name, final, yaw=0.0):
    """One target of the chain: a pallet under a tall beam of light, a trigger round it, its tick."""
    base = f"{level_path}/Targets/{name}"
    fields = dict(objHandler=f"{level_path}/Targets", Tick=f"{base}/Tick")
    if final:
        fields.update(isFinalObj=True, TruckGamePlayHandler=GAMEPLAY)
    else:
        fields["NextObject"] = f"{level_path}/Targets/{next_name}"
    return obj(name, active=False, pos=[x, ROAD_TOP, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[7, 5, 7], center=[0, 2.5, 0], trigger=True), comp("ObjectController", **fields)],
               children=[
                   obj("Tick", active=False,
                       comps=[comp("AudioSource", clip="checkpoint_tick", playOnAwake=True, volume=0.9)]),
                   solid("Pallet", [0, 0.15, 0], [3.2, 0.3, 3.2], "CheckpointFinal" if final else "Coin", collide=False),
                   solid("Stripe", [0, 0.32, 0], [3.3, 0.05, 0.6], "CarBlack", collide=False),
                   solid("Beam", [0, 6, 0], [1.2, 6, 1.2], "Checkpoint", kind="Cylinder", collide=False),
                   obj("MapMarker", layer=LAYER_MAP, pos=[0, 4, 0], rot=[90, 0, 0],
                       comps=[comp("SpriteRenderer", sprite="star" if final else "circle", color="#ffd23f",
                                   size=[30, 30], sortingOrder=3)]),
               ])


def targets(level_path, points, counter_panel, counter_text):
    """The chain: targets reached in the order of `points` (x, z), the last one completing."""
    names = [f"Target{i}" for i in range(len(points))]
    kids = [target(level_path, n, x, z, names[i + 1] if i + 1 < len(names) else None, i + 1 == len(names))
            for i, (n, (x, z)) in enumerate(zip(names, points))]
    return obj("Targets", comps=[comp("ObjectsHander", Objects=[f"{level_path}/Targets/{n}" for n in names],
                                      ObjectTimer=CLOCK, ObjectTarget=counter_panel, TargetText=counter_text)],
               children=kids)


def counter_canvas(level_path):
    """The target counter, on a canvas of the level's own: shown a second after the start."""
    base = f"{level_path}/TargetCanvas/Counter"
    return obj("TargetCanvas", comps=[comp("Canvas", sortOrder=1)], children=[
        obj("Counter", active=False, comps=[rect((0.5, 1), (100, -110), (300, 70)), image("#0b1320c0", raycast=False)],
            children=[
                obj("Icon", comps=[rect((0, 0.5), (14, 0), (46, 46), pivot=(0, 0.5)),
                                   image("#ffd23f", "star", raycast=False)]),
                obj("Count", comps=[rect((0, 0.5), (74, 0), (210, 60), pivot=(0, 0.5)),
                                    text("0 / 0", 40, "#ffd23f", "MiddleLeft")]),
            ]),
    ]), base, f"{base}/Count"


def box_template(name, x, y, z, life=40.0):
    """A crate kept switched off; each copy drops, and is gone `life` seconds later."""
    return obj(name, active=False, pos=[x, y, z], scale=[1.4, 1.4, 1.4],
               comps=[mesh("Box", "Wood"), box_collider(), comp("Rigidbody", mass=60.0),
                      comp("destroyAfter", destroyTime=life)])


def crane(name, x, z, yaw, reach=9.0, height=12.0):
    """A crane over the yard that drops a crate from its hook every five seconds."""
    hook = [0, height - 2.0, reach]
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], comps=[comp("InstantiateBox", Box="@/Crate")], children=[
        solid("Mast", [0, height / 2, 0], [1.2, height, 1.2], "Metal"),
        solid("Jib", [0, height + 0.4, reach / 2], [0.8, 0.8, reach + 2], "Hazard", collide=False),
        solid("Cable", [0, height - 0.6, reach], [0.08, 2.0, 0.08], "CarBlack", collide=False),
        obj("Spin", pos=[0, height + 1.0, 0], comps=[comp("RingRotation", speed=40.0, y=True)],
            children=[solid("Beacon", [0, 0, 0.6], [0.4, 0.4, 0.4], "Hazard", kind="Sphere", collide=False)]),
        box_template("Crate", *hook),
    ])


def bursting_barrel(name, x, z, parent, life=None):
    """A red drum that bursts when the car runs into it: its first child is the burst. With a
    `life` it is a falling one, solid as well, gone `life` seconds after it drops."""
    comps = [mesh("Cylinder", "CarRed"), box_collider(size=[1.6, 2.0, 1.6], trigger=True),
             comp("Drum", DestroyThings=f"{parent}/{name}")]
    if life:
        comps += [box_collider(), comp("Rigidbody", mass=40.0), comp("destroyAfter", destroyTime=life)]
    return obj(name, pos=[x, ROAD_TOP + 0.9, z], scale=[0.9, 0.9, 0.9], comps=comps, children=[
        obj("Burst", active=False, comps=[comp("ParticleSystem", emissionRate=160.0, duration=0.5, looping=False,
                                              lifetime=0.9, startSpeed=7.0, startSize=0.4, coneAngle=80.0,
                                              radius=0.6, startColor="#ff5a3a", endColor="#ffd23f",
                                              material="Spark")]),
        solid("Band", [0, 0.3, 0], [1.02, 0.12, 1.02], "CarWhite", kind="Cylinder", collide=False),
    ])


def silo(name, drop_point, parent):
    """The silo whose chute drops a barrel at its fixed point in the world every five seconds.
    The barrel copied is kept switched off below it; each copy bursts on contact and goes later."""
    x, y, z = drop_point
    template = bursting_barrel("Barrel", 0, 0, f"{parent}/{name}", life=40.0)
    template["active"] = False
    template["position"] = [0, -20, 0]
    return obj(name, pos=[x, 0, z + 6], comps=[comp("Drum1", drum="@/Barrel")], children=[
        solid("Tank", [0, 13, 0], [9, 13, 9], "Metal", kind="Cylinder"),
        solid("Chute", [0, y - 0.4, -4.5], [2.4, 0.4, 3.5], "Hazard", rot=[-20, 0, 0], collide=False),
        template,
    ])


def barrel_ramp(name, x, z, yaw):
    """A loading ramp whose top drops a copy of the yard's pickup barrel, lying down, every five
    seconds; the copies roll into the pen below."""
    pickup = obj("PickupBarrel", tag="Pickup", pos=[0, 1.0, -6],
                 comps=[mesh("Cylinder", "Barrel"), box_collider(), comp("Rigidbody", mass=40.0)])
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], comps=[comp("Drum2", drum="@/DropPoint")], children=[
        solid("Ramp", [0, 2.2, 0], [4, 0.4, 10], "Wood", rot=[-22, 0, 0]),
        solid("Post", [0, 2.2, 4.8], [4, 4.4, 0.4], "Wood"),
        obj("DropPoint", pos=[0, 6.0, 4.0]),
        solid("PenL", [-5, 0.8, -10], [0.4, 1.6, 12], "Fence"),
        solid("PenR", [5, 0.8, -10], [0.4, 1.6, 12], "Fence"),
        solid("PenBack", [0, 0.8, -16], [10, 1.6, 0.4], "Fence"),
        pickup,
    ])


def windmill(name, x, z, yaw=0.0, height=16.0):
    """A farm windmill whose sails turn steadily. The rotor's own vertical axis is laid level,
    facing the wind, so the blades turn about it."""
    blades = [solid(f"Blade{i}", [0, 0, 0], [0.8, 0.15, 11], "CarWhite", rot=[0, i * 90, 0], collide=False)
              for i in range(2)]
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("Tower", [0, height / 2, 0], [1.6, height, 1.6], "Wood"),
        obj("Rotor", pos=[0, height, -1.2], rot=[90, 0, 0], comps=[comp("HelicopterWingsRotation", Speed=60.0)],
            children=blades + [solid("Hub", [0, 0, 0], [1.2, 0.6, 1.2], "Metal", kind="Cylinder", collide=False)]),
    ])
