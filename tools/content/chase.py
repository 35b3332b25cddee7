"""Cars that are not the player's: the criminal, police cars and traffic, built like the player's
vehicles from primitive meshes (hull, cabin, glass, wheels, lights), and the pieces of the chase
and traffic levels that use them (docs/behaviours-police.md)."""
import math

from roads import ROAD_TOP
from scenekit import obj, comp, mesh, box_collider, rect, image, text, binding, LAYER_MAP
from vehicles import _body_parts, _part

GP = "/GamePlayController"

# kind, length, width, height, wheel radius
SHAPES = {"car": (4.4, 1.8, 1.45, 0.33), "sports": (4.5, 1.9, 1.2, 0.34), "van": (4.9, 1.95, 2.2, 0.36),
          "pickup": (5.2, 1.95, 1.8, 0.4), "jeep": (4.2, 1.9, 1.9, 0.42)}


def _wheels(L, W, rad):
    track = W / 2 - rad * 0.45
    axle = L / 2 - max(rad * 1.5, L * 0.17)
    tyre_w = 0.22 + rad * 0.3
    # A spoke across each, so a turning wheel shows it.
    return [obj(n, pos=[x, rad, z], rot=[0, 0, 90], scale=[rad * 2, tyre_w / 2, rad * 2],
                comps=[mesh("Cylinder", "Tyre")],
                children=[obj("Spoke", scale=[0.8, 1.08, 0.12], comps=[mesh("Box", "Bumper", False)])])
            for n, x, z in (("WheelFL", -track, axle), ("WheelFR", track, axle),
                            ("WheelRL", -track, -axle), ("WheelRR", track, -axle))]


WHEELS = ("WheelFL", "WheelFR", "WheelRL", "WheelRR")


def car_look(shape, colour):
    """The visible parts of a car of `shape`, origin on the ground under its middle."""
    L, W, H, rad = SHAPES[shape]
    return _wheels(L, W, rad) + _body_parts(shape, L, W, H, rad, colour, interior=False), (L, W, H)


def map_icon(colour, sprite="circle", size=26):
    return obj("MapIcon", layer=LAYER_MAP, pos=[0, 6, 0], rot=[90, 0, 0],
               comps=[comp("SpriteRenderer", sprite=sprite, color=colour, size=[size, size], sortingOrder=4)])


def light_bar(path, H):
    """A police light bar on the roof: red and blue lamps that take turns."""
    return obj("LightBar", pos=[0, H + 0.08, -0.1], comps=[
        comp("PoliceLightScript", RedLight=f"{path}/LightBar/Red", BlueLight=f"{path}/LightBar/Blue", interval=0.22),
    ], children=[
        obj("Base", scale=[1.3, 0.1, 0.35], comps=[mesh("Box", "Chrome", False)]),
        obj("Red", pos=[-0.35, 0.12, 0], scale=[0.55, 0.16, 0.3], comps=[mesh("Box", "PoliceLightRed", False)]),
        obj("Blue", pos=[0.35, 0.12, 0], scale=[0.55, 0.16, 0.3], active=False,
            comps=[mesh("Box", "PoliceLightBlue", False)]),
    ])


def _pose(path, d):
    x, y, z, h = path.at(d)
    return [x, y + ROAD_TOP, z], h


# ---- traffic -----------------------------------------------------------------------------------

TRAFFIC_LOOKS = [("car", "CarBlue"), ("van", "CarWhite"), ("car", "TaxiYellow"), ("pickup", "CarGreen"),
                 ("sports", "CarRed"), ("car", "CarPurple"), ("jeep", "CarOrange"), ("car", "CarTeal")]


def traffic_car(name, look, points, start_index, speed, loop=True):
    """A traffic car (tag "TrafficCar") on a path follower through `points` from `start_index`:
    a kinematic body with a solid hull, so the player's car hits it."""
    shape, colour = TRAFFIC_LOOKS[look % len(TRAFFIC_LOOKS)]
    parts, (L, W, H) = car_look(shape, colour)
    route = points[start_index:] + (points[:start_index] if loop else [])
    x, y, z = route[0]
    return obj(name, tag="TrafficCar", pos=[x, y, z], comps=[
        comp("Rigidbody", mass=1200.0, isKinematic=True, useGravity=False),
        box_collider(size=[W, H - 0.3, L], center=[0, 0.3 + (H - 0.3) / 2, 0]),
        comp("PathFollower", points=[list(p) for p in route], speed=float(speed), loop=loop),
        # Traffic never stops, so its wheels just keep turning.
        comp("RotationScript", Wheels=[f"@/{w}" for w in WHEELS]),
    ], children=parts + [map_icon("#ff9a3c", "circle", 16)])


def lane(path, side, step=6.0, reverse=False, start=0.0, end=None):
    """Points along `path` at `side` metres right of its centreline, every `step` metres."""
    end = path.length() if end is None else end
    pts = []
    d = start
    while d <= end + 1e-6:
        x, y, z, h = path.at(d)
        a = math.radians(h)
        # Right of the heading: the heading's x, z turned a quarter right.
        pts.append((round(x + math.cos(a) * side, 2), round(y + ROAD_TOP, 3), round(z - math.sin(a) * side, 2)))
        d += step
    return pts[::-1] if reverse else pts


def traffic_checks(level_path, vehicles):
    """Arming checks for every drivable vehicle, five to a check."""
    refs = [f"/Vehicles/Vehicle{i}" for i in range(vehicles)]
    out = []
    for k in range(0, len(refs), 5):
        fields = {f"Jeep{j + 1}": r for j, r in enumerate(refs[k:k + 5])}
        out.append(comp("TrafficEnablingCheck", **fields))
    return obj("TrafficCheck", comps=out)


# ---- police ------------------------------------------------------------------------------------

NAV_REACH = 3.6  # metres from its centre to its trigger's side


def police_navmesh(name, level_path, pos, yaw, speed):
    """A police car that steers itself straight at the player (its trigger fails the level)."""
    path = f"{level_path}/Police/{name}"
    parts, (L, W, H) = car_look("car", "PoliceBody")
    return obj(name, pos=pos, rot=[0, yaw, 0], comps=[
        comp("Rigidbody", mass=1400.0, isKinematic=True, useGravity=False),
        # It holds off 4 m from the player's origin, so its trigger reaches past that: a player
        # who stops is caught from any side.
        box_collider(size=[NAV_REACH * 2, H + 0.5, NAV_REACH * 2 + 1.0], center=[0, H / 2, 0], trigger=True),
        comp("NavAgent", speed=float(speed)),
        comp("PoliceCarNavMesh", jeep="/Vehicles", Agent=f"{path}", speed=float(speed)),
    ], children=parts + [light_bar(path, H), map_icon("#3f6bff", "circle", 22)])


def police_ai(name, level_path, pos, yaw, max_speed):
    """A police car on the AI car driver, given the player as its target every frame; its body
    fails the level on contact."""
    path = f"{level_path}/Police/{name}"
    parts, (L, W, H) = car_look("car", "PoliceBody")
    rad = SHAPES["car"][3]
    return obj(name, pos=pos, rot=[0, yaw, 0], comps=[
        comp("Rigidbody", mass=1400.0, drag=0.05, angularDrag=0.5),
        box_collider(size=[W, H - 0.35, L], center=[0, 0.35 + (H - 0.35) / 2, 0]),
        comp("VehicleController", mass=1400.0, driveType=1, engineTorque=420.0, maxSpeed=float(max_speed),
             frictionSlip=2.2, steerAngle=36.0, wheelRadius=rad, isPlayerControlled=False,
             frontLeftWheel=f"{path}/WheelFL", frontRightWheel=f"{path}/WheelFR",
             rearLeftWheel=f"{path}/WheelRL", rearRightWheel=f"{path}/WheelRR"),
        comp("CarAI", maxSpeed=float(max_speed), arriveDistance=2.0),
        comp("PoliceFollowScript", jeep="/Vehicles", CarAiScript=path, PoliceCar=path),
        comp("PoliceSuccess"),
    ], children=parts + [light_bar(path, H), map_icon("#3f6bff", "circle", 22)])


# ---- the criminal --------------------------------------------------------------------------------

def _screen(name, title, colour, sub, extra=None):
    # The world dimmed behind the message: the level is over, the HUD no longer counts.
    return obj(name, active=False, comps=[rect(stretch=(0, 0, 0, 0)), image("#00000070")] + (extra or []), children=[
        # Clear of the map's corner.
        obj("Plate", comps=[rect((0.5, 0.62), (0, 0), (680, 210)), image("#0b1320d8")], children=[
            obj("Title", comps=[rect((0.5, 1), (0, -20), (660, 110)), text(title, 84, colour)]),
            obj("Sub", comps=[rect((0.5, 0), (0, 22), (660, 60)), text(sub, 34, "#e6eef7", bold=False)]),
        ]),
    ])


def criminal(level_path, path, start, speed, escape, step=10.0):
    """The criminal (tag "Enemy") on its route of waypoints from `start` to `escape` metres along
    `path`, the route's last point a trigger that calls time's up, the busted and time's-up screens,
    and the arrest scene that completes the level."""
    route_path = f"{level_path}/CriminalRoute"
    me = f"{level_path}/Criminal"
    points = []
    d = start
    while d < escape:
        points.append(d)
        d += step
    points.append(escape)
    waypoints = []
    for i, d in enumerate(points):
        pos, h = _pose(path, d)
        last = i == len(points) - 1
        comps = [box_collider(size=[14, 4, 4], center=[0, 2, 0], trigger=True),
                 comp("WayPointControler", TimesUp=f"{level_path}/ChaseScreens/TimesUp")] if last else None
        kids = [obj("Flag", pos=[0, 3, 0], scale=[12, 0.4, 0.4], comps=[mesh("Box", "Hazard", False)]),
                obj("FlagPostL", pos=[-5.8, 1.5, 0], scale=[0.3, 3.0, 0.3], comps=[mesh("Box", "Hazard", False)]),
                obj("FlagPostR", pos=[5.8, 1.5, 0], scale=[0.3, 3.0, 0.3], comps=[mesh("Box", "Hazard", False)]),
                map_icon("#ff3030", "star", 26)] if last else None
        waypoints.append(obj(f"WP{i}", pos=pos, rot=[0, h, 0], comps=comps, children=kids))
    parts, (L, W, H) = car_look("sports", "CarBlack")
    pos, h = _pose(path, start)
    # The arrest scene: the scene's markers ride along with it.
    arrest = obj("CriminalAnim", active=False, comps=[
        comp("ChaseOutcome", gameplay=GP, message="JeepGameCompleted", delay=2.0),
        comp("CrimeScene"), comp("MoveToEnemyScript"),
    ], children=[
        obj("ArrestCamera", pos=[6, 4.5, -9], rot=[18, -33, 0],
            comps=[comp("Camera", fieldOfView=55.0, nearClip=0.3, farClip=900.0, depth=0.0,
                        cullingMask=0xFFFFFFFF & ~(1 << LAYER_MAP))]),
        obj("Cuffs", pos=[0, H + 0.9, 0], scale=[0.9, 0.9, 0.9], comps=[mesh("Sphere", "Coin", False)]),
    ])
    car = obj("Criminal", tag="Enemy", pos=pos, rot=[0, h, 0], comps=[
        comp("Rigidbody", mass=1300.0, isKinematic=True, useGravity=False),
        box_collider(size=[W + 0.3, H, L + 0.3], center=[0, H / 2, 0], trigger=True),
        comp("PathFollower", waypoints=[f"{route_path}/WP{i}" for i in range(len(points))], speed=float(speed)),
        comp("EnemyScript", BustedController=f"{level_path}/ChaseScreens/Busted",
             CriminalAnim=f"{me}/CriminalAnim", wayPoints=route_path, GamePlayController=GP),
    ], children=parts + [map_icon("#ff3030", "arrow up", 30), arrest])
    # A tap closes the busted screen before its second is up.
    tap = [comp("Image", color="#00000000"),
           comp("Button", onClick=[binding(me, "PausedClick", component="EnemyScript")], navigable=False)]
    screens = obj("ChaseScreens", comps=[comp("Canvas", sortOrder=2)], children=[
        _screen("Busted", "BUSTED!", "#ffd23f", "The criminal is under arrest", tap),
        _screen("TimesUp", "TIME'S UP", "#ff6b5e", "The criminal got away",
                [comp("ChaseOutcome", gameplay=GP, message="GameOver", delay=0.0)]),
    ])
    # Where the criminal waits: the player driving up to him there is logged.
    lookout = obj("CriminalLookout", pos=pos, rot=[0, h, 0],
                  comps=[box_collider(size=[16, 5, 12], center=[0, 2.5, 0], trigger=True), comp("RealFromCriminal")])
    return [obj("CriminalRoute", comps=[comp("InitialObjectOfLev5")], children=waypoints), car, screens, lookout]


# ---- sound made visible: the chase's cars marked at the screen's edge -----------------------------

# The HUD a marker slides along its edge to keep clear of (hud.py, weather.py).
MARKERS_CLEAR_OF = [f"/Canvas/HUD/{n}" for n in ("MapFrame", "Clock", "Coins", "Lives", "CheckPoints", "Mission",
                                                 "PauseButton", "CameraButton", "ControlSwitch")] + \
    ["/Canvas/CleaningButton", "/Canvas/Brief"] + \
    [f"/RCC_Canves/{n}" for n in ("Gas", "Brake", "Left", "Right", "Nitro", "NitroBar", "SteeringWheel", "Speed")]


def edge_markers(base, label, targets):
    """A marker per car of `targets` (paths), shown at the screen's edge towards it while the
    camera does not see it and the sound-made-visible preset is on (EdgeMarker)."""
    me = f"{base}/EdgeMarkers"
    markers = []
    for i, _t in enumerate(targets):
        markers.append(obj(f"Marker{i}", active=False, comps=[
            rect((0.5, 0.5), (0, 0), (150, 60)), image("#0b1320e0", "rounded rect", raycast=False),
        ], children=[
            obj("Arrow", comps=[rect((0, 0.5), (8, 0), (44, 44), pivot=(0, 0.5)),
                                image("#ffd23f", "arrow down", raycast=False)]),
            obj("Label", comps=[rect((1, 0.5), (-8, 0), (92, 44), pivot=(1, 0.5)),
                                text(label, 22, "#ffffff", "MiddleCenter")]),
        ]))
    return obj("EdgeMarkers", comps=[
        comp("Canvas", sortOrder=1), rect(stretch=(0, 0, 0, 0)),
        comp("EdgeMarker", targets=list(targets), markers=[f"{me}/Marker{i}" for i in range(len(targets))],
             arrows=[f"{me}/Marker{i}/Arrow" for i in range(len(targets))], inset=[90.0, 48.0],
             clearOf=MARKERS_CLEAR_OF),
    ], children=markers)
