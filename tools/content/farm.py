"""The on-foot driver of the farm level (docs/behaviours-missions.md, "On foot"): the walker with
its capsule body, legs and camera, the three farm vehicles it can get into (a tractor with its
trolley, a harvester and a tractor, in the order FarmerController knows them), and the on-foot
controls: a walk pad, get-in and get-out buttons (E on a keyboard), each vehicle's icon and fuel.

The walker is the player while on foot (tag "Player"); the vehicle it gets into takes the tag
and the driving controls, and the driving camera follows it.
"""
from roads import ROAD_TOP, offset
from scenekit import obj, comp, mesh, box_collider, rect, image, text, button, icon, LAYER_MAP, LAYER_VEHICLE

DRIVE_CONTROLS = "/RCC_Canves"
DRIVE_CAMERA = "/RCC_Camera"
REACH = 10.0
GET_KEY = "E"

# name, kind, length, width, height, wheel radius, mass, torque, top speed (km/h), colour
FARM_VEHICLES = [
    ("TractorTrolley", "trolley", 8.6, 2.3, 2.9, 0.55, 4200, 2300, 48, "TractorGreen"),
    ("Harvester", "harvester", 7.2, 3.0, 3.8, 0.65, 6500, 3400, 40, "HarvesterRed"),
    ("Tractor", "tractor", 4.2, 2.2, 2.9, 0.55, 3000, 1800, 52, "TractorGreen"),
]


def _part(name, pos, size, material, kind="Box"):
    return obj(name, layer=LAYER_VEHICLE, pos=pos, scale=size, comps=[mesh(kind, material)])


def _driver(name, x, y, z):
    """The seated driver figure, shown only while the walker drives this vehicle."""
    return obj(name, active=False, layer=LAYER_VEHICLE, pos=[x, y, z], children=[
        _part("Body", [0, 0.35, 0], [0.5, 0.35, 0.35], "Clothes", "Capsule"),
        _part("Head", [0, 0.9, 0], [0.34, 0.34, 0.34], "Skin", "Sphere"),
        _part("Hat", [0, 1.1, 0], [0.5, 0.08, 0.5], "Wood", "Cylinder"),
    ])


def _tractor_body(L, W, H, rad, colour, z0=0.0):
    """Bonnet ahead, a glass cab over big rear wheels."""
    cab_l = L * 0.42
    return [
        _part("Bonnet", [0, rad + 0.45, z0 + L * 0.22], [W * 0.55, 0.9, L * 0.5], colour),
        _part("Cab", [0, rad + 1.2, z0 - L * 0.18], [W * 0.85, H - rad - 0.6, cab_l], "Window"),
        _part("CabRoof", [0, H - 0.05, z0 - L * 0.18], [W * 0.95, 0.12, cab_l + 0.2], colour),
        _part("Exhaust", [W * 0.18, H - 0.2, z0 + L * 0.36], [0.12, 0.5, 0.12], "Metal", "Cylinder"),
        _part("Grille", [0, rad + 0.45, z0 + L * 0.47 + 0.02], [W * 0.5, 0.7, 0.05], "Metal"),
    ]


def _body(kind, L, W, H, rad, colour):
    if kind == "tractor":
        return _tractor_body(L, W, H, rad, colour), (0, rad + 0.9, -L * 0.18)
    if kind == "trolley":
        tl = 4.2  # the tractor at the front, the trolley behind it on the same frame
        parts = _tractor_body(tl, W, H, rad, colour, z0=L / 2 - tl / 2)
        parts += [
            _part("Hitch", [0, rad + 0.2, L / 2 - tl - 0.3], [0.25, 0.25, 0.8], "Metal"),
            _part("TrolleyBed", [0, rad + 0.55, -L / 2 + 2.0], [W, 0.3, 4.0], "Wood"),
            _part("TrolleySideL", [-W / 2 + 0.05, rad + 1.0, -L / 2 + 2.0], [0.1, 0.6, 4.0], "Wood"),
            _part("TrolleySideR", [W / 2 - 0.05, rad + 1.0, -L / 2 + 2.0], [0.1, 0.6, 4.0], "Wood"),
            _part("TrolleyBack", [0, rad + 1.0, -L / 2 + 0.05], [W, 0.6, 0.1], "Wood"),
            _part("Hay", [0, rad + 1.1, -L / 2 + 2.0], [W * 0.8, 0.8, 3.4], "Sand"),
        ]
        return parts, (0, rad + 0.9, L / 2 - tl / 2 - tl * 0.18)
    # The harvester: a tall red body, a glass cab up front and the wide cutting header.
    parts = [
        _part("Body", [0, rad + 1.3, -L * 0.1], [W, 2.2, L * 0.7], colour),
        _part("Cab", [0, H - 0.6, L * 0.18], [W * 0.6, 1.1, 1.6], "Window"),
        _part("CabRoof", [0, H - 0.02, L * 0.18], [W * 0.7, 0.1, 1.8], colour),
        _part("Header", [0, 0.7, L / 2 - 0.3], [W + 1.6, 0.7, 1.2], "CarYellow"),
        _part("Reel", [0, 1.2, L / 2 - 0.2], [0.7, (W + 1.2) / 2, 0.7], "CarYellow", "Cylinder"),
        _part("Spout", [W / 2 + 0.6, H - 0.4, -L * 0.1], [1.6, 0.3, 0.3], "Metal"),
    ]
    parts[4]["rotation"] = [0, 0, 90]
    return parts, (0, H - 1.05, L * 0.18)


def farm_vehicle(index, base, x, z, yaw):
    name, kind, L, W, H, rad, mass, torque, vmax, colour = FARM_VEHICLES[index]
    track = W / 2 - rad * 0.45
    axle = L / 2 - max(rad * 1.5, L * 0.17)
    tyre_w = 0.3 + rad * 0.4
    wheels = []
    for wname, wx, wz in (("WheelFL", -track, axle), ("WheelFR", track, axle),
                          ("WheelRL", -track, -axle), ("WheelRR", track, -axle)):
        wheels.append(obj(wname, layer=LAYER_VEHICLE, pos=[wx, rad, wz], rot=[0, 0, 90],
                          scale=[rad * 2, tyre_w / 2, rad * 2], comps=[mesh("Cylinder", "Tyre")]))
    parts, seat = _body(kind, L, W, H, rad, colour)
    clearance = max(0.35, rad * 0.8)
    hull = box_collider(size=[W, H - clearance, L], center=[0, clearance + (H - clearance) / 2, 0])
    controller = comp(
        "VehicleController", mass=float(mass), centerOfMassOffset=[0, 0.2, 0], driveType=2,
        engineTorque=float(torque), maxSpeed=float(vmax), frictionSlip=2.4, steerAngle=34.0, wheelRadius=rad,
        brakeTorque=float(mass) * 1.2, handbrakeTorque=float(mass) * 1.6, steerSpeed=160.0,
        isPlayerControlled=False, engineSound=f"{base}/{name}",
        frontLeftWheel="@/WheelFL", frontRightWheel="@/WheelFR", rearLeftWheel="@/WheelRL", rearRightWheel="@/WheelRR")
    # The first child is where the walker is put down on getting out: beside the driver's door.
    exit_point = obj("ExitPoint", pos=[-(W / 2 + 1.2), ROAD_TOP, seat[2]])
    map_icon = obj("MapIcon", layer=LAYER_MAP, pos=[0, 6, 0], rot=[90, 0, 0],
                   comps=[comp("SpriteRenderer", sprite="arrow up", color="#7CFC00", size=[30, 30], sortingOrder=4)])
    return obj(name, layer=LAYER_VEHICLE, pos=[x, ROAD_TOP + 0.05, z], rot=[0, yaw, 0],
               comps=[comp("Rigidbody", mass=float(mass), drag=0.05, angularDrag=0.5), hull, controller,
                      comp("AudioSource", clip="engine_loop", loop=True, playOnAwake=False, volume=0.6,
                           spatialBlend=0.0, pitch=0.8),
                      comp("GlassBreaker")],
               children=[exit_point] + wheels + parts + [_driver("Driver", *seat), map_icon])


def walker(name, x, z, yaw, farm_vehicles, ui):
    """The walking driver: a capsule body on the character motor, walked by the walk axes and the
    walk pad, with its own camera over the shoulder and the FarmerController that offers the
    vehicles in reach."""
    pad = f"{ui}/WalkPad"
    fields = dict(
        vehicles=farm_vehicles,
        TractorTralliIcon=f"{ui}/Icons/TractorTrolley", HarvestIcon=f"{ui}/Icons/Harvester",
        TractorIcon=f"{ui}/Icons/Tractor",
        Maincamera=DRIVE_CAMERA, minDistanceFromVehicle=REACH,
        SelectButton=f"{ui}/GetIn", DisSelectButton=f"{ui}/GetOut", DriveController=DRIVE_CONTROLS,
        JoyStick=pad,
        TractorTralliMan=f"{farm_vehicles[0]}/Driver", HarvestMan=f"{farm_vehicles[1]}/Driver",
        TractorMan=f"{farm_vehicles[2]}/Driver",
        TractorTralliFuel=f"{ui}/Fuel/TractorTrolley", ThresherFuel=f"{ui}/Fuel/Harvester",
        TractorFuel=f"{ui}/Fuel/Tractor")
    base = f"{ui.rsplit('/', 1)[0]}/{name}"
    fields["Dude"] = base
    return obj(name, tag="Player", pos=[x, ROAD_TOP + 0.05, z], rot=[0, yaw, 0],
               comps=[comp("Rigidbody", mass=75.0, drag=0.0, angularDrag=0.5, freezeRotation=True),
                      comp("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
                      comp("CharacterMotor", walkSpeed=4.0, backSpeed=2.0, turnSpeed=150.0, acceleration=16.0),
                      comp("DudeWalk", forwardButton=f"{pad}/Forward", backButton=f"{pad}/Back",
                           leftButton=f"{pad}/Left", rightButton=f"{pad}/Right"),
                      comp("FarmerController", **fields)],
               children=[
                   obj("Legs", pos=[0, 0.45, 0], scale=[0.42, 0.45, 0.3], comps=[mesh("Capsule", "Clothes")]),
                   obj("Body", pos=[0, 1.15, 0], scale=[0.55, 0.4, 0.35], comps=[mesh("Capsule", "TractorGreen")]),
                   obj("Head", pos=[0, 1.62, 0], scale=[0.32, 0.32, 0.32], comps=[mesh("Sphere", "Skin")]),
                   obj("Hat", pos=[0, 1.8, 0], scale=[0.55, 0.06, 0.55], comps=[mesh("Cylinder", "Wood")]),
                   obj("Camera", pos=[0, 2.6, -5.5], rot=[12, 0, 0],
                       comps=[comp("Camera", fieldOfView=60.0, nearClip=0.2, farClip=1000.0, depth=0.0,
                                   cullingMask=0xFFFFFFFF & ~(1 << LAYER_MAP)),
                              comp("AudioListener")]),
                   obj("MapIcon", layer=LAYER_MAP, pos=[0, 6, 0], rot=[90, 0, 0],
                       comps=[comp("SpriteRenderer", sprite="circle", color="#ffdd00", size=[22, 22],
                                   sortingOrder=5)]),
               ])


PLATE = "#1a1a1ad0"


def on_foot_canvas(base):
    """The on-foot controls, over the driving controls' corner: the walk pad bottom left, the
    get-in and get-out buttons bottom right above the brake, and the vehicle's icon and fuel
    display at the bottom centre."""
    dude = f"{base.rsplit('/', 1)[0]}/Dude"

    def arrow(name, sprite, pos):
        # A dark disc with the arrow on it: white alone is lost on the sunlit field.
        b = button(name, "", (0, 0), pos, (100, 100), "#0b1320d8", [], pivot=(0.5, 0.5), sprite="circle")
        b["children"] = [icon("Symbol", sprite, (66, 66))]
        return b

    # The hint goes with the walk pad: both show only while on foot.
    # Both rows sit above the speedometer and the banner at the bottom centre, the hint above
    # the vehicle's name and fuel, left of the GET IN button.
    hint = obj("Hint", comps=[rect((0.5, 0), (-20, 250), (500, 56), (0.5, 0)), image(PLATE, raycast=False)], children=[
        obj("Text", comps=[rect(stretch=(0, 0, 0, 0)), text("WALK TO A FARM VEHICLE AND GET IN", 24, "#ffffff")])])
    pad = obj("WalkPad", comps=[rect(stretch=(0, 0, 0, 0))], children=[
        arrow("Forward", "arrow up", (180, 290)), arrow("Back", "arrow down", (180, 80)),
        arrow("Left", "arrow left", (75, 185)), arrow("Right", "arrow right", (285, 185)), hint,
    ])
    get_in = button("GetIn", "GET IN  (E)", (1, 0), (-265, 250), (250, 90), "#1d7a3ae8",
                    [{"target": dude, "method": "VehicleSelection", "component": "FarmerController"}],
                    shortcut=GET_KEY, font=30, active=False, pivot=(0.5, 0.5))
    get_out = button("GetOut", "GET OUT  (E)", (1, 0), (-300, 250), (250, 90), "#9a4606f0",
                     [{"target": dude, "method": "VehicleDisSelection", "component": "FarmerController"}],
                     shortcut=GET_KEY, font=30, active=False, pivot=(0.5, 0.5))
    icons, fuels = [], []
    for vname, label in (("TractorTrolley", "TRACTOR + TROLLEY"), ("Harvester", "HARVESTER"), ("Tractor", "TRACTOR")):
        icons.append(obj(vname, active=False, comps=[rect((0.5, 0), (-190, 178), (340, 64), (0.5, 0)),
                                                     image(PLATE, raycast=False)],
                         children=[icon("Icon", "arrow up", (44, 44), "#7CFC00", pos=(-145, 0)),
                                   obj("Label", comps=[rect((0.5, 0.5), (25, 0), (290, 56)),
                                                       text(label, 28, "#ffffff")])]))
        fuels.append(obj(vname, active=False, comps=[rect((0.5, 0), (85, 178), (190, 64), (0.5, 0)),
                                                     image(PLATE, raycast=False)],
                         children=[obj("Label", comps=[rect((0, 0.5), (12, 0), (80, 56), (0, 0.5)),
                                                       text("FUEL", 26, "#ffd23f", "MiddleLeft")]),
                                   obj("Bar", comps=[rect((1, 0.5), (-12, 0), (86, 22), (1, 0.5)),
                                                     image("#3ddc84", "gauge bar", raycast=False)])]))
    return obj(base.rsplit("/", 1)[1], comps=[comp("Canvas", sortOrder=0)],
               children=[pad, get_in, get_out, obj("Icons", children=icons), obj("Fuel", children=fuels)])


def farmyard(lv, p, at, walker_at=8.0):
    """Level 12's farmyard: the walker beside the start, the three farm vehicles parked side by
    side across the road ahead of it, facing the barn, and the on-foot controls."""
    base = f"{lv.path}/Farm"
    x, y, z, h = p.at(at)
    names = []
    vehicles = []
    for i, side in enumerate((-4.8, 0.0, 4.8)):
        vx, _, vz = offset((x, y, z, h), side, 0)
        v = farm_vehicle(i, base, vx, vz, h)
        vehicles.append(v)
        names.append(f"{base}/{v['name']}")
    wx, _, wz = offset(p.at(walker_at), 3.0, 0)
    ui = f"{base}/OnFoot"
    dude = walker("Dude", wx, wz, h, names, ui)
    return obj("Farm", children=vehicles + [dude, on_foot_canvas(ui)])
