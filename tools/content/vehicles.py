"""The eleven drivable vehicles, one prefab each (content/prefabs/vehicles/VehicleN.json).

A vehicle's origin is on the ground under the middle of the car, wheels at full suspension
travel touching it. Its root carries the tag "Player", the rigid body, the hull collider, the
vehicle controller and the engine-sound source, so every trigger sees the car itself.
"""
import bodyswap
from scenekit import obj, comp, mesh, box_collider, r, LAYER_MAP, LAYER_VEHICLE

# name, colour, shape, length, width, height, wheel radius, mass, torque, top speed (km/h),
# grip, steer lock, drive (0 rear, 1 front, 2 all), extra tuning
VEHICLES = [
    ("Hatch",   "CarRed",     "car",     3.8, 1.75, 1.45, 0.32, 1050, 300, 165, 2.3, 38, 1, {}),
    ("Taxi",    "TaxiYellow", "car",     4.6, 1.80, 1.45, 0.34, 1350, 380, 175, 2.2, 36, 1, {}),
    ("Pickup",  "CarBlue",    "pickup",  5.2, 1.95, 1.80, 0.40, 1900, 560, 160, 2.1, 34, 2, {}),
    ("Sprint",  "CarOrange",  "sports",  4.3, 1.90, 1.15, 0.34, 1250, 560, 215, 2.6, 34, 0,
     {"suspensionStiffness": 60, "rollInfluence": 0.05}),
    ("Van",     "CarWhite",   "van",     4.9, 1.95, 2.20, 0.36, 2100, 480, 145, 2.0, 34, 1, {}),
    ("Ranger",  "CarGreen",   "jeep",    4.2, 1.90, 1.90, 0.42, 1800, 520, 155, 2.3, 36, 2,
     {"suspensionRestLength": 0.38, "suspensionStiffness": 32}),
    ("Muscle",  "CarBlack",   "sports",  4.8, 1.90, 1.30, 0.36, 1600, 640, 200, 2.0, 34, 0, {}),
    ("Bus",     "CarYellow",  "bus",     9.5, 2.50, 3.00, 0.50, 8000, 3000, 110, 2.0, 34, 0,
     {"brakeTorque": 9000, "handbrakeTorque": 12000, "steerSpeed": 160, "highSpeedSteerAngle": 12}),
    ("Truck",   "CarPurple",  "truck",   7.0, 2.30, 3.00, 0.48, 5500, 2100, 125, 2.0, 34, 0,
     {"brakeTorque": 7000, "handbrakeTorque": 10000, "steerSpeed": 180}),
    ("Rickshaw", "CarTeal",   "rickshaw", 2.9, 1.40, 1.80, 0.28, 520, 170, 120, 2.2, 40, 0,
     {"rollInfluence": 0.04}),
    ("Comet",   "CarLime",    "sports",  4.5, 2.00, 1.10, 0.35, 1400, 760, 240, 2.8, 32, 2,
     {"suspensionStiffness": 70, "downforce": 3.5}),
]

FASTEST = 10   # Comet
SLOWEST = 7    # Bus


def _part(name, pos, size, material, kind="Box"):
    return obj(name, layer=LAYER_VEHICLE, pos=pos, scale=size, comps=[mesh(kind, material)])


def _body_parts(shape, L, W, H, rad, colour):
    """The visible body: boxes for hull, cabin, glass and lights, by kind of vehicle."""
    base = rad * 0.75                     # underside of the hull
    hull_h = (H - base) * (0.5 if shape not in ("bus", "van", "truck") else 0.85)
    top = base + hull_h
    parts = [_part("Hull", [0, base + hull_h / 2, 0], [W, hull_h, L], colour)]
    if shape in ("car", "sports"):
        cab_l = L * (0.48 if shape == "car" else 0.42)
        cab_h = H - top
        parts.append(_part("Cabin", [0, top + cab_h / 2, -L * 0.05], [W * 0.86, cab_h, cab_l], colour))
        parts.append(_part("Windscreen", [0, top + cab_h * 0.5, -L * 0.05 + cab_l / 2 + 0.02],
                           [W * 0.8, cab_h * 0.8, 0.06], "Window"))
    elif shape == "pickup" or shape == "jeep":
        cab_l = L * (0.38 if shape == "pickup" else 0.55)
        cab_z = L * (0.12 if shape == "pickup" else -0.05)
        cab_h = H - top
        parts.append(_part("Cabin", [0, top + cab_h / 2, cab_z], [W * 0.92, cab_h, cab_l], colour))
        parts.append(_part("Windscreen", [0, top + cab_h * 0.5, cab_z + cab_l / 2 + 0.02],
                           [W * 0.84, cab_h * 0.75, 0.06], "Window"))
        if shape == "pickup":
            parts.append(_part("Bed", [0, top + 0.25, -L * 0.3], [W * 0.96, 0.5, L * 0.36], "Metal"))
        else:
            parts.append(_part("RollBar", [0, H + 0.05, -L * 0.28], [W * 0.9, 0.1, 0.1], "Chrome"))
            parts.append(_part("Spare", [0, top, -L / 2 - 0.12], [0.7, 0.7, 0.24], "Tyre", "Cylinder"))
    elif shape in ("van", "bus"):
        parts.append(_part("Roof", [0, H - (H - top) / 2, 0], [W * 0.98, H - top, L * 0.98], "CarWhite"))
        parts.append(_part("Windscreen", [0, top - hull_h * 0.25, L / 2 + 0.02],
                           [W * 0.86, hull_h * 0.4, 0.06], "Window"))
        strip_l = L * (0.8 if shape == "bus" else 0.45)
        for side in (-1, 1):
            parts.append(_part("Windows" + ("L" if side < 0 else "R"),
                               [side * (W / 2 + 0.02), top - hull_h * 0.25, -L * 0.02],
                               [0.06, hull_h * 0.35, strip_l], "Window"))
    elif shape == "truck":
        cab_l = L * 0.28
        parts[0] = _part("Chassis", [0, base + 0.3, 0], [W * 0.9, 0.6, L], "Metal")
        parts.append(_part("Cab", [0, base + 0.6 + (H - base - 0.6) * 0.4, L / 2 - cab_l / 2],
                           [W, (H - base - 0.6) * 0.8, cab_l], colour))
        parts.append(_part("Windscreen", [0, base + 0.6 + (H - base - 0.6) * 0.55, L / 2 + 0.02],
                           [W * 0.84, 0.7, 0.06], "Window"))
        parts.append(_part("Cargo", [0, base + 0.6 + (H - base - 0.6) / 2, -cab_l / 2 - 0.1],
                           [W, H - base - 0.6, L - cab_l - 0.2], "CarWhite"))
    elif shape == "rickshaw":
        parts.append(_part("Canopy", [0, H - 0.06, -L * 0.08], [W * 1.04, 0.12, L * 0.8], "CarYellow"))
        for side in (-1, 1):
            parts.append(_part("Pillar" + ("L" if side < 0 else "R"),
                               [side * W * 0.46, (top + H) / 2, L * 0.28], [0.06, H - top, 0.06], "Chrome"))
        parts.append(_part("Seat", [0, top + 0.3, -L * 0.2], [W * 0.9, 0.6, 0.5], "CarBlack"))
    lights_y = top - hull_h * 0.35 if shape not in ("truck",) else base + 0.9
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        parts.append(_part("Headlight" + s, [side * W * 0.32, lights_y, L / 2 + 0.03], [W * 0.2, 0.14, 0.06], "Headlight"))
        parts.append(_part("Taillight" + s, [side * W * 0.36, lights_y, -L / 2 - 0.03], [W * 0.16, 0.14, 0.06], "Taillight"))
    return parts


def vehicle_prefab(index):
    (name, colour, shape, L, W, H, rad, mass, torque, vmax, grip, steer, drive, extra) = VEHICLES[index]
    root = f"Vehicle{index}"
    track = W / 2 - rad * 0.45
    axle = L / 2 - max(rad * 1.5, L * 0.17)
    tyre_w = 0.22 + rad * 0.3
    wheels = []
    for wname, x, z in (("WheelFL", -track, axle), ("WheelFR", track, axle),
                        ("WheelRL", -track, -axle), ("WheelRR", track, -axle)):
        wheels.append(obj(wname, layer=LAYER_VEHICLE, pos=[x, rad, z], rot=[0, 0, 90],
                          scale=[rad * 2, tyre_w / 2, rad * 2], comps=[mesh("Cylinder", "Tyre")]))
    clearance = max(0.3, rad * 0.85)
    hull = box_collider(size=[W, H - clearance, L], center=[0, clearance + (H - clearance) / 2, 0])
    tall = shape in ("bus", "truck", "van")
    controller = comp(
        "VehicleController",
        mass=float(mass), centerOfMassOffset=[0, 0.35 if tall else 0.05, 0], driveType=drive,
        engineTorque=float(torque), maxSpeed=float(vmax), frictionSlip=grip, steerAngle=float(steer),
        wheelRadius=rad, engineSound=f"/{root}",
        frontLeftWheel=f"/{root}/WheelFL", frontRightWheel=f"/{root}/WheelFR",
        rearLeftWheel=f"/{root}/WheelRL", rearRightWheel=f"/{root}/WheelRR",
        boostEffect=f"/{root}/Boost")
    for k, v in extra.items():
        controller[k] = r(v) if isinstance(v, float) else v
    boost = obj("Boost", layer=LAYER_VEHICLE, active=False, pos=[0, clearance + 0.2, -L / 2 - 0.2],
                rot=[-90, 0, 0],
                comps=[comp("ParticleSystem", emissionRate=60.0, lifetime=0.35, startSpeed=6.0,
                            startSize=0.35, endSizeScale=0.2, startColor="#ffd27a", endColor="#ff4a1c00",
                            coneAngle=8.0, radius=0.15, maxParticles=60, material="Fire")])
    # On the map: the largest marker, above and drawn over the route's, on a dark edge so it
    # reads on the road strips.
    icon = obj("MapIcon", layer=LAYER_MAP, pos=[0, 10, 0], rot=[90, 0, 0],
               comps=[comp("SpriteRenderer", sprite="arrow up", color="#ffdd00", size=[64, 64], sortingOrder=10)],
               children=[obj("Edge", layer=LAYER_MAP, pos=[0, 0, 0.5],
                             comps=[comp("SpriteRenderer", sprite="arrow up", color="#101010", size=[80, 80],
                                         sortingOrder=9)])])
    models, changer = bodyswap.bodies(root, shape, L, W, H, rad, colour, wheels, _body_parts)
    return obj(
        root, tag="Player", layer=LAYER_VEHICLE,
        comps=[comp("Rigidbody", mass=float(mass), drag=0.05, angularDrag=0.5), hull, controller,
               comp("AudioSource", clip="engine_loop", loop=True, playOnAwake=False, volume=0.7,
                    spatialBlend=0.0), traffic_check(), changer,
               # Glass walls give way to it (smash.py).
               comp("GlassBreaker")],
        children=wheels + models + [boost, icon])


def traffic_check():
    # Disarmed: a level whose traffic is fatal arms it (tools/content/chase.py).
    return comp("AvoidFromTrafficScript")


def describe(index):
    v = VEHICLES[index]
    return {"name": v[0], "topSpeed": v[9], "length": v[3]}


def rival_car(name, level_path, x, y, z, yaw, line, aim, lane, colour="CarBlue", max_speed=80.0, turn_speed=55.0):
    """Level 11's rival: a sports car on the AI driver, tagged "RacerCollider", that the race
    line's behaviour leads round the track a lane to the right of `line`, by moving `aim`. Its pace is the AI
    driver's speeds, set so that a good driver in the slowest vehicle still beats it."""
    L, W, H, rad = 4.4, 1.9, 1.2, 0.34
    base = f"{level_path}/{name}"
    track = W / 2 - rad * 0.45
    axle = L / 2 - max(rad * 1.5, L * 0.17)
    wheels = [obj(wname, layer=LAYER_VEHICLE, pos=[wx, rad, wz], rot=[0, 0, 90],
                  scale=[rad * 2, (0.22 + rad * 0.3) / 2, rad * 2], comps=[mesh("Cylinder", "Tyre")])
              for wname, wx, wz in (("WheelFL", -track, axle), ("WheelFR", track, axle),
                                    ("WheelRL", -track, -axle), ("WheelRR", track, -axle))]
    clearance = max(0.3, rad * 0.85)
    parts = _body_parts("sports", L, W, H, rad, colour)
    # A white racing stripe over the bonnet and roof, so the rival reads as a racer at a glance.
    parts.append(_part("Stripe", [0, H + 0.01, 0], [0.35, 0.03, L * 0.42], "CarWhite"))
    parts.append(_part("Spoiler", [0, H * 0.85, -L / 2 + 0.2], [W * 0.9, 0.06, 0.35], "CarBlack"))
    return obj(name, tag="RacerCollider", layer=LAYER_VEHICLE, pos=[x, y, z], rot=[0, yaw, 0],
               comps=[comp("Rigidbody", mass=1250.0, drag=0.05, angularDrag=0.5),
                      box_collider(size=[W, H - clearance, L], center=[0, clearance + (H - clearance) / 2, 0]),
                      comp("VehicleController", mass=1250.0, centerOfMassOffset=[0, 0.05, 0], driveType=0,
                           engineTorque=560.0, maxSpeed=200.0, frictionSlip=2.6, steerAngle=34.0, wheelRadius=rad,
                           suspensionStiffness=60, rollInfluence=0.05,
                           frontLeftWheel=f"{base}/WheelFL", frontRightWheel=f"{base}/WheelFR",
                           rearLeftWheel=f"{base}/WheelRL", rearRightWheel=f"{base}/WheelRR"),
                      comp("CarAI", target=aim, maxSpeed=float(max_speed), turnSpeed=float(turn_speed),
                           arriveDistance=3.0),
                      comp("RivalRoute", Line=line, Aim=aim, lane=float(lane), reachDistance=14.0)],
               children=wheels + parts)
