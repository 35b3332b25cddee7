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
    ("Taxi",    "TaxiYellow", "car",     4.6, 1.80, 1.45, 0.34, 1350, 240, 175, 2.2, 36, 1, {}),
    ("Pickup",  "CarBlue",    "pickup",  5.2, 1.95, 1.80, 0.40, 1900, 340, 160, 2.1, 34, 2, {}),
    ("Sprint",  "CarOrange",  "sports",  4.3, 1.90, 1.15, 0.34, 1250, 560, 215, 2.6, 34, 0,
     {"suspensionStiffness": 60, "rollInfluence": 0.05}),
    ("Van",     "CarWhite",   "van",     4.9, 1.95, 2.20, 0.36, 2100, 300, 145, 2.0, 34, 1, {}),
    ("Ranger",  "CarGreen",   "jeep",    4.2, 1.90, 1.90, 0.42, 1800, 340, 155, 2.3, 36, 2,
     {"suspensionRestLength": 0.38, "suspensionStiffness": 32}),
    ("Muscle",  "CarBlack",   "sports",  4.8, 1.90, 1.30, 0.36, 1600, 640, 200, 2.0, 34, 0, {}),
    ("Bus",     "CarYellow",  "bus",     9.5, 2.50, 3.00, 0.50, 8000, 1200, 110, 2.0, 34, 0,
     {"brakeTorque": 9000, "handbrakeTorque": 12000, "steerSpeed": 160, "highSpeedSteerAngle": 12}),
    ("Truck",   "CarPurple",  "truck",   7.0, 2.30, 3.00, 0.48, 5500, 900, 125, 2.0, 34, 0,
     {"brakeTorque": 7000, "handbrakeTorque": 10000, "steerSpeed": 180}),
    ("Rickshaw", "CarTeal",   "rickshaw", 2.9, 1.40, 1.80, 0.28, 520, 95, 120, 2.2, 40, 0,
     {"rollInfluence": 0.04}),
    ("Comet",   "CarLime",    "sports",  4.5, 2.00, 1.10, 0.35, 1400, 760, 240, 2.8, 32, 2,
     {"suspensionStiffness": 70, "downforce": 3.5}),
]

FASTEST = 10   # Comet
SLOWEST = 7    # Bus


def _part(name, pos, size, material, kind="Box"):
    return obj(name, layer=LAYER_VEHICLE, pos=pos, scale=size, comps=[mesh(kind, material)])


def _body_parts(shape, L, W, H, rad, colour, interior=True):
    """The visible body, low-poly from boxes and cylinders, by kind of vehicle: hull, cabin or
    box, glass all round, bumpers, lamps front and back. The hull stands on a narrow floor above
    the wheel centres, so the wheels show from behind and from the side. With `interior` (the
    player's vehicles) the front seats show through clear glass, steering wheel and all; other
    cars (traffic, police, rivals), of which a level has many, keep a closed cabin."""
    base = rad * 1.05                     # underside of the hull
    wheel_at = [None]                     # where the driver's steering wheel stands
    lights_y = [None]                     # the lamps' height, where an open cab moves them
    tall = shape in ("bus", "van", "truck")
    hull_h = (H - base) * (0.5 if not tall else 0.85)
    top = base + hull_h
    glass = "DarkGlass"
    parts = [_part("Hull", [0, base + hull_h / 2, 0], [W, hull_h, L], colour),
             _part("Floor", [0, (rad * 0.55 + base) / 2, 0], [W * 0.5, base - rad * 0.55, L * 0.9], "Bumper")]

    def cabin(z, length, h, width=0.86, slope=True):
        # A cabin with glass on every side. The front seats are open to clear glass, so the
        # steering wheel shows from the side and the front; the back is closed and dark.
        y = top + h / 2
        cw = W * width
        if not interior:
            parts.append(_part("Cabin", [0, y, z], [cw, h, length], colour))
            parts.append(_part("Windscreen", [0, y + h * 0.05, z + length / 2 + 0.02], [cw * 0.9, h * 0.7, 0.06], glass))
            parts.append(_part("RearWindow", [0, y + h * 0.05, z - length / 2 - 0.02], [cw * 0.86, h * 0.6, 0.06], glass))
            for side, n in ((-1, "L"), (1, "R")):
                parts.append(_part("SideWindow" + n, [side * (cw / 2 + 0.02), y + h * 0.05, z],
                                   [0.06, h * 0.6, length * 0.8], glass))
            return
        front = length * 0.45
        back = length - front
        parts.append(_part("Cabin", [0, y, z - length / 2 + back / 2], [cw, h, back], colour))
        parts.append(_part("Roof", [0, top + h - 0.04, z + length / 2 - front / 2], [cw, 0.08, front], colour))
        parts.append(_part("Dash", [0, top + h * 0.15, z + length / 2 - 0.14], [cw, h * 0.3, 0.28], "CarBlack"))
        parts.append(_part("Seats", [0, top + h * 0.2, z + length / 2 - front + 0.2], [cw * 0.9, h * 0.4, 0.3],
                           "CarBlack"))
        for side, n in ((-1, "L"), (1, "R")):
            parts.append(_part("Pillar" + n, [side * (cw / 2 - 0.04), y, z + length / 2 - 0.04], [0.08, h, 0.08],
                               colour))
            parts.append(_part("FrontWindow" + n, [side * (cw / 2 + 0.01), y + h * 0.05, z + length / 2 - front / 2],
                               [0.03, h * 0.6, front * 0.9], "Glass"))
        parts.append(_part("Windscreen", [0, y + h * 0.05, z + length / 2 + 0.02],
                           [cw * 0.9, h * 0.7, 0.04], "Glass"))
        parts.append(_part("RearWindow", [0, y + h * 0.05, z - length / 2 - 0.02],
                           [cw * 0.86, h * 0.6, 0.06], glass))
        for side, n in ((-1, "L"), (1, "R")):
            parts.append(_part("SideWindow" + n, [side * (cw / 2 + 0.02), y + h * 0.05, z - length / 2 + back / 2],
                               [0.06, h * 0.6, back * 0.8], glass))
        wheel_at[0] = [-cw * 0.24, top + h * 0.42, z + length / 2 - 0.32]

    if shape in ("car", "sports"):
        cab_l = L * (0.48 if shape == "car" else 0.40)
        cabin(-L * 0.05, cab_l, H - top)
        if shape == "sports":
            parts.append(_part("Spoiler", [0, top + 0.14, -L / 2 + 0.2], [W * 0.86, 0.06, 0.3], "CarBlack"))
            parts.append(_part("SpoilerPosts", [0, top + 0.06, -L / 2 + 0.2], [W * 0.5, 0.12, 0.08], "CarBlack"))
    elif shape in ("pickup", "jeep"):
        cab_l = L * (0.38 if shape == "pickup" else 0.55)
        cab_z = L * (0.12 if shape == "pickup" else -0.05)
        cabin(cab_z, cab_l, H - top, width=0.92)
        if shape == "pickup":
            parts.append(_part("Bed", [0, top + 0.04, -L * 0.3], [W * 0.9, 0.08, L * 0.36], "Metal"))
            for side, n in ((-1, "L"), (1, "R")):
                parts.append(_part("BedSide" + n, [side * W * 0.47, top + 0.22, -L * 0.3], [0.06, 0.44, L * 0.36], colour))
            parts.append(_part("Tailgate", [0, top + 0.22, -L / 2 + 0.05], [W * 0.94, 0.44, 0.06], colour))
        else:
            parts.append(_part("RollBar", [0, H + 0.05, -L * 0.28], [W * 0.9, 0.1, 0.1], "Chrome"))
            parts.append(_part("Spare", [0, top, -L / 2 + 0.1], [0.7, 0.12, 0.7], "Tyre", "Cylinder"))
    elif shape in ("van", "bus"):
        parts.append(_part("Roof", [0, H - (H - top) / 2, 0], [W * 0.98, H - top, L * 0.98], "CarWhite"))
        door_z = L * 0.38
        if interior:
            # The driver's seat is open to clear glass at the front, so the wheel shows.
            sill = top - hull_h * 0.4
            cab = 1.6 if shape == "bus" else 1.3
            parts[0] = _part("Hull", [0, base + hull_h / 2, -cab / 2], [W, hull_h, L - cab], colour)
            wheel_at[0] = open_cab(parts, W, L / 2, cab, base, sill, top, colour)
            lights_y[0] = sill - 0.25
            door_z = L / 2 - cab - 0.7
        else:
            parts.append(_part("Windscreen", [0, top - hull_h * 0.25, L / 2 + 0.02],
                               [W * 0.86, hull_h * 0.4, 0.06], glass))
        parts.append(_part("RearWindow", [0, top - hull_h * 0.25, -L / 2 - 0.02],
                           [W * 0.7, hull_h * 0.3, 0.06], glass))
        strip_l = L * (0.8 if shape == "bus" else 0.45)
        strip_z = -L * 0.02
        if interior:
            # The dark strip stops short of the clear cab glass.
            front = min(strip_z + strip_l / 2, L / 2 - cab - 0.1)
            strip_l, strip_z = front - (strip_z - strip_l / 2), (front + strip_z - strip_l / 2) / 2
        for side in (-1, 1):
            parts.append(_part("Windows" + ("L" if side < 0 else "R"),
                               [side * (W / 2 + 0.02), top - hull_h * 0.25, strip_z],
                               [0.06, hull_h * 0.35, strip_l], glass))
        if shape == "bus":
            # A door on the kerb side and a stripe down the flanks: a bus, not a long van.
            parts.append(_part("Door", [W / 2 + 0.03, base + hull_h * 0.4, door_z], [0.05, hull_h * 0.75, 1.0], glass))
            for side in (-1, 1):
                parts.append(_part("Stripe" + ("L" if side < 0 else "R"), [side * (W / 2 + 0.015), base + hull_h * 0.3, 0],
                                   [0.04, 0.18, L * 0.96], "CarWhite"))
    elif shape == "truck":
        cab_l = L * 0.28
        cab_base = base + 0.15
        cab_h = (H - cab_base) * 0.8
        # Narrow rails, as on a real truck, with the wheels outside them.
        parts[0] = _part("Chassis", [0, base + 0.15, 0], [W * 0.6, 0.5, L], "Metal")
        if interior:
            # The cab's glazed upper half is open: the driver's wheel shows through clear glass.
            sill = cab_base + cab_h * 0.5
            cab_top = cab_base + cab_h
            wheel_at[0] = open_cab(parts, W, L / 2, cab_l, cab_base, sill, cab_top, colour, name="Cab", back=True)
            parts.append(_part("CabRoof", [0, cab_top - 0.05, L / 2 - cab_l / 2], [W, 0.1, cab_l], colour))
        else:
            parts.append(_part("Cab", [0, cab_base + cab_h / 2, L / 2 - cab_l / 2], [W, cab_h, cab_l], colour))
            parts.append(_part("Windscreen", [0, cab_base + cab_h * 0.7, L / 2 + 0.02],
                               [W * 0.84, cab_h * 0.35, 0.06], glass))
            for side, n in ((-1, "L"), (1, "R")):
                parts.append(_part("SideWindow" + n, [side * (W / 2 + 0.02), cab_base + cab_h * 0.7,
                                                      L / 2 - cab_l * 0.4], [0.06, cab_h * 0.3, cab_l * 0.5], glass))
        parts.append(_part("Grille", [0, cab_base + cab_h * 0.3, L / 2 + 0.02], [W * 0.6, cab_h * 0.3, 0.05], "Chrome"))
        parts.append(_part("Cargo", [0, cab_base + (H - cab_base) / 2, -cab_l / 2 - 0.1],
                           [W, H - cab_base, L - cab_l - 0.2], "CarWhite"))
        parts.append(_part("CargoDoors", [0, cab_base + (H - cab_base) / 2, -L / 2 + 0.06],
                           [W * 0.9, (H - cab_base) * 0.9, 0.04], "Metal"))
        top = cab_base
    elif shape == "rickshaw":
        # Small and open: a canopy on four thin posts over the seat, the driver's nose in front.
        parts.append(_part("Canopy", [0, H - 0.06, -L * 0.08], [W * 0.98, 0.12, L * 0.8], "CarYellow"))
        for side in (-1, 1):
            for z, n in ((L * 0.28, "F"), (-L * 0.44, "B")):
                parts.append(_part("Pillar" + n + ("L" if side < 0 else "R"),
                                   [side * W * 0.46, (top + H) / 2, z], [0.06, H - top, 0.06], "Chrome"))
        ch = H - top
        parts.append(_part("Seat", [0, top + ch * 0.1, -L * 0.2], [W * 0.9, ch * 0.2, 0.5], "CarBlack"))
        parts.append(_part("SeatBack", [0, top + ch * 0.35, -L * 0.4], [W * 0.9, ch * 0.3, 0.12], "CarBlack"))
        parts.append(_part("Windscreen", [0, top + ch * 0.45, L * 0.3], [W * 0.8, ch * 0.5, 0.05], glass))
        # The rickshaw steers by its handlebar, turned about the steering column.
        parts.append(_part(STEER_WHEEL, [0, top + ch * 0.15, L * 0.22], [W * 0.5, 0.05, 0.05], "Chrome"))
    lights_y = lights_y[0] or (top - hull_h * 0.3 if shape != "truck" else base + 0.55)
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        parts.append(_part("Headlight" + s, [side * W * 0.32, lights_y, L / 2 + 0.03], [W * 0.2, 0.14, 0.06], "Headlight"))
        parts.append(_part("Taillight" + s, [side * W * 0.36, lights_y, -L / 2 - 0.03], [W * 0.16, 0.14, 0.06], "Taillight"))
    bumper_y = base + 0.06
    parts.append(_part("FrontBumper", [0, bumper_y, L / 2 - 0.05], [W * 0.62, 0.24, 0.2], "Bumper"))
    parts.append(_part("RearBumper", [0, bumper_y, -L / 2 + 0.05], [W * 0.62, 0.24, 0.2], "Bumper"))
    if shape != "rickshaw" and interior:
        parts.append(steering_wheel(wheel_at[0]))
    return parts


def open_cab(parts, W, front, depth, floor, sill, top, colour, name="CabFront", back=False):
    """The driver's end of a tall body: solid up to the window sill, then open to clear glass at
    the front and both sides up to `top`, a dash and a seat inside. Returns where the steering
    wheel stands: above the dash, so it shows through the windscreen and the side glass."""
    z = front - depth / 2
    parts.append(_part(name, [0, (floor + sill) / 2, z], [W, sill - floor, depth], colour))
    h = top - sill
    for side, n in ((-1, "L"), (1, "R")):
        parts.append(_part("Pillar" + n, [side * (W / 2 - 0.05), sill + h / 2, front - 0.05], [0.1, h, 0.1], colour))
        parts.append(_part("FrontWindow" + n, [side * (W / 2 + 0.01), sill + h / 2, z], [0.03, h * 0.9, depth * 0.9],
                           "Glass"))
    parts.append(_part("Windscreen", [0, sill + h / 2, front + 0.02], [W * 0.9, h * 0.9, 0.04], "Glass"))
    parts.append(_part("Dash", [0, sill + 0.06, front - 0.16], [W * 0.96, 0.12, 0.3], "CarBlack"))
    parts.append(_part("Seats", [0, sill + 0.2, front - depth + 0.25], [W * 0.9, 0.4, 0.3], "CarBlack"))
    if back:
        # A cab standing alone closes behind the seats.
        parts.append(_part("CabBack", [0, sill + h / 2, front - depth + 0.04], [W, h, 0.08], colour))
    return [-W * 0.26, sill + 0.36, front - 0.55]


STEER_WHEEL = "SteerWheel"


def steering_wheel(at):
    """The driver's steering wheel, leaning back towards the seat. Its own y axis is the steering
    column, so turning it about y turns the rim; a bar across the hub and a yellow mark at the
    top, as on a racing wheel, show the turn against the dark dash."""
    return obj(STEER_WHEEL, layer=LAYER_VEHICLE, pos=at, rot=[-62, 0, 0], children=[
        obj("Rim", layer=LAYER_VEHICLE, scale=[0.38, 0.03, 0.38], comps=[mesh("Cylinder", "Chrome", False)]),
        obj("Spoke", layer=LAYER_VEHICLE, pos=[0, 0.02, 0], scale=[0.34, 0.03, 0.06],
            comps=[mesh("Box", "Bumper", False)]),
        obj("Mark", layer=LAYER_VEHICLE, pos=[0, 0, 0.19], scale=[0.09, 0.08, 0.09],
            comps=[mesh("Box", "CarYellow", False)]),
        obj("Column", layer=LAYER_VEHICLE, pos=[0, -0.1, 0], scale=[0.05, 0.2, 0.05],
            comps=[mesh("Cylinder", "Bumper", False)]),
    ])


def brake_lamps(shape, L, W, H, rad):
    """The lit rear lamps, just behind the dark ones, that the car's BrakeLights switch on."""
    (parts,) = [[p for p in _body_parts(shape, L, W, H, rad, "CarRed") if p["name"].startswith("Taillight")]]
    lamps = []
    for p in parts:
        x, y, z = p["position"]
        sx, sy, sz = p["scale"]
        lamps.append(_part(p["name"].replace("Taillight", "Lamp"), [x, y, z - 0.02], [sx * 1.05, sy * 1.1, 0.04],
                           "BrakeLight"))
    return obj("BrakeLit", active=False, children=lamps)


def vehicle_prefab(index):
    (name, colour, shape, L, W, H, rad, mass, torque, vmax, grip, steer, drive, extra) = VEHICLES[index]
    root = f"Vehicle{index}"
    track = W / 2 - rad * 0.45
    axle = L / 2 - max(rad * 1.5, L * 0.17)
    tyre_w = 0.22 + rad * 0.3
    wheels = []
    for wname, x, z in (("WheelFL", -track, axle), ("WheelFR", track, axle),
                        ("WheelRL", -track, -axle), ("WheelRR", track, -axle)):
        # A hub and a spoke across it, so the wheel is seen to roll. They sit on a rim turned
        # back square to the car, whose own x axis is the axle: its spinner turns it about that.
        rim = obj("Rim", layer=LAYER_VEHICLE, rot=[0, 0, -90], comps=[comp("WheelRotation")], children=[
            obj("Hub", layer=LAYER_VEHICLE, rot=[0, 0, 90], scale=[0.55, 1.06, 0.55],
                comps=[mesh("Cylinder", "Chrome", False)]),
            obj("Spoke", layer=LAYER_VEHICLE, rot=[0, 0, 90], scale=[0.8, 1.08, 0.12],
                comps=[mesh("Box", "Bumper", False)])])
        wheels.append(obj(wname, layer=LAYER_VEHICLE, pos=[x, rad, z], rot=[0, 0, 90],
                          scale=[rad * 2, tyre_w / 2, rad * 2], comps=[mesh("Cylinder", "Tyre")], children=[rim]))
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
    models, changer = bodyswap.bodies(root, shape, L, W, H, rad, colour, wheels, _body_parts, STEER_WHEEL)
    models[0].setdefault("children", []).append(brake_lamps(shape, L, W, H, rad))
    return obj(
        root, tag="Player", layer=LAYER_VEHICLE,
        comps=[comp("Rigidbody", mass=float(mass), drag=0.05, angularDrag=0.5), hull, controller,
               comp("AudioSource", clip="engine_loop", loop=True, playOnAwake=False, volume=0.7,
                    spatialBlend=0.0), traffic_check(), changer,
               # Glass walls give way to it (smash.py).
               comp("GlassBreaker"),
               comp("BrakeLights", vehicle=f"/{root}", lights=f"/{root}/Body/BrakeLit"),
               comp("SteeringWheelRotation", steerWheel=f"/{root}/Body/{STEER_WHEEL}", RB=f"/{root}"),
               comp("HeadLights"), comp("rigi"), comp("name")],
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
    parts = _body_parts("sports", L, W, H, rad, colour, interior=False)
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
