"""Levels 3, 15 and 17: three town levels that each come at the world from their own side, with
streets and landmarks of their own (landmarks.py).

The rescue and the drop-off have no checkpoints to lead a driver round a corner (the rescue's
one checkpoint is its scripted stop), so their main streets run straight from the start to the
goal and take their shape from what they cross: junctions, a canal, a railway, a square.
Smash Street has a route, so its street bends both ways.
"""
import math

import animated as A
import cargo
import landmarks as M
import pickups as K
import props as P
import smash
from levelkit import Level, checkpoints_along, time_limit
from levels_common import houses, trees
from roads import ROAD_TOP, Path, offset
from scenekit import obj


def _at(p, d, side, ahead=0.0):
    """(x, z) `side` metres right of the path at distance d, `ahead` along it."""
    x, _, z = offset(p.at(d), side, ahead)
    return x, z


def _across(lv, p, d, reach, width=10, material="Asphalt"):
    """A side street crossing the main one at distance d, `reach` metres out each way."""
    h = p.at(d)[3]
    x, z = _at(p, d, -reach)
    return lv.road(Path(x, z, h + 90).straight(2 * reach), width, material)


# ---- level 3 -------------------------------------------------------------------------------

def level3():
    # The rescue sets out from the fire station on the edge of town, east-north-east along the
    # old road: over the crossroads, across the canal bridge and the railway, through the
    # industrial estate, and down the dirt track to the shed where the kidnappers hold her.
    # The checkpoint at the yard gate stops the drive for the rescue; Continue completes it.
    lv = Level(3, "The Rescue")
    x0, z0, h = RESCUE_START
    p = Path(x0, z0, h).straight(RESCUE_ROAD)
    lv.road(Path(x0, z0, h).straight(RESCUE_PAVED), 12, "Asphalt")
    xe, _, ze, _ = p.at(RESCUE_PAVED)
    lv.road(Path(xe, ze, h).straight(RESCUE_ROAD - RESCUE_PAVED), 12, "Dirt")
    cross = _across(lv, p, RESCUE_CROSSROADS, 130)
    stop = RESCUE_ROAD - 26
    lv.route(p, 12, [stop], pace=RESCUE_PACE)
    base = lv.path + "/Props"
    cargo.scripted_stop(base, lv.route_objs)
    # The drive at the level's pace, and the rescue screens' seven seconds before Continue.
    lv.time = time_limit(stop, RESCUE_PACE) + RESCUE_SCREENS

    end = p.at(RESCUE_ROAD)
    hx, hz = end[0], end[2]
    ax, az = _at(p, RESCUE_ROAD, 1, 4)
    cam = offset(end, -5, -8)
    look = _at(p, RESCUE_ROAD, -2, 7)
    lv.place(cargo.hideout("Hideout", hx, hz, h),
             cargo.opening_scene(base, (ax, az, h), (cam[0], 2.2, cam[2]), look),
             cargo.rescue_screens(base), cargo.freed_hostage(base, *_at(p, stop + 4, 5), h))

    # Town: the station forecourt round the start, houses up to the crossroads and along it.
    sx, sz = _at(p, 10, 0)
    lv.place(P.flat("Forecourt", sx, sz, 44, 36, "Sidewalk", y=0.04, yaw=h),
             M.fire_station("FireStation", *_at(p, 0, 0, -24), h),
             P.tower("TowerHospital", *_at(p, 70, -34), 36, 22, 20, "HouseWall", "Window", h + 90),
             P.sign_cross("Cross", *_at(p, 70, -34), 23))
    houses(lv, p, start=110, end=RESCUE_CANAL - 30, walls=("HouseWall", "Brick"))
    houses(lv, cross, side=18, spacing=26, start=10, walls=("HouseWall", "GreenHomes"))
    # The canal and the railway, each across the road.
    lv.place(M.canal("Canal", *_at(p, RESCUE_CANAL, 0), h),
             M.level_crossing("Railway", *_at(p, RESCUE_RAILWAY, 0), h))
    # The industrial estate: sheds, tanks, containers and chimneys, then the derelict yard.
    for i, (d, side, w, dd, wall) in enumerate(((390, -34, 34, 22, "Metal"), (410, 36, 28, 20, "Concrete"),
                                                 (460, -36, 30, 24, "Concrete"), (480, 34, 26, 18, "Metal"))):
        yaw = h + (90 if side < 0 else -90)
        lv.place(M.warehouse(f"Warehouse{i}", *_at(p, d, side), yaw, w, dd, 10 + i % 2 * 3, wall,
                             ("CarYellow", "CarBlue")[i % 2]))
    lv.place(M.chimney("ChimneyA", *_at(p, 430, -62), 38), M.chimney("ChimneyB", *_at(p, 445, -70), 30),
             M.containers("Containers", *_at(p, 505, 20), h, rows=3, cols=2),
             P.tank("TankGas", *_at(p, 370, 30), 6, 10), P.tank("TankGasB", *_at(p, 372, 46), 5, 8))
    lv.scatter(lambda n, x, z, yaw: P.crate_stack("Crates" + n, x, z, lv.rng.randint(2, 5)), 14,
               _box(p, RESCUE_PAVED - 60, RESCUE_ROAD - 40, 12, 40), prefix="Crates")
    trees(lv, p, side=44, spacing=26, start=RESCUE_PAVED + 70)
    return lv


def _box(p, d0, d1, near, far):
    """The (x0, z0, x1, z1) box round both sides of the path between d0 and d1, out to `far`."""
    pts = [_at(p, d, s * r) for d in (d0, d1) for s in (-1, 1) for r in (near, far)]
    xs, zs = [q[0] for q in pts], [q[1] for q in pts]
    return min(xs), min(zs), max(xs), max(zs)


RESCUE_START = (-250.0, -200.0, 60.0)  # x, z, heading: from the west side of the world
RESCUE_ROAD = 560.0
RESCUE_PAVED = 430.0       # then the dirt track to the yard
RESCUE_CROSSROADS = 160.0
RESCUE_CANAL = 270.0
RESCUE_RAILWAY = 340.0
RESCUE_PACE = 24.0
RESCUE_SCREENS = 10  # the stop shows Continue 7 s after the car arrives


# ---- level 15 ------------------------------------------------------------------------------

def level15():
    # Smash Street: through the demolition quarter from the west, a right and then a left bend,
    # brick walls and glass walls across the street between the checkpoints, the finish line
    # before the road's end; the fan turns in the shortcut inside the first bend.
    lv = Level(15, "Smash Street")
    p = lv.road(Path(-330, 40, 90).straight(SMASH_LEGS[0]).right(90, SMASH_RADIUS).straight(SMASH_LEGS[1])
                .left(90, SMASH_RADIUS).straight(SMASH_LEGS[2]), 12, "Asphalt")
    cps = checkpoints_along(p, 12)
    finish = cps[-1] - 40
    lv.route(p, 12, [d for d in cps if d < finish - 40], pace=SMASH_PACE, finish_line=True)
    x, y, z, heading = p.at(finish)
    lv.route_objs.append(K.finish_point(lv.path, "FinishLine", x, y, z, heading, 14))
    lv.time = time_limit(finish, SMASH_PACE)
    # Soot-dark brick and concrete under flat tar roofs, pale concrete kerbs: the old works'
    # terraces, with the power station's cooling towers and a line of pylons behind them.
    lv.kerb = "KerbConcrete"
    houses(lv, p, side=20, walls=("SootBrick", "Concrete"), roof="RoofTar")
    # The fan turns in the gap inside the first bend, where a driver cutting the corner would go.
    bend = SMASH_LEGS[0] + SMASH_RADIUS * math.pi / 4
    fx, fy, fz = offset(p.at(bend), SMASH_RADIUS * 0.5, 0)
    lv.route_objs.append(obj("Hazards", children=[K.fan("Fan", fx, fy, fz)]))
    lv.route_objs.append(smash.smash_street(lv, p, SMASH_WALLS, SMASH_GLASS))
    # The demolition quarter: a crane with its wrecking ball, blocks half pulled down in
    # scaffolding, skips of rubble along the kerb.
    second = SMASH_LEGS[0] + SMASH_RADIUS * math.pi / 2
    lv.place(M.tower_crane("Crane", *_at(p, 120, -40), 180.0),
             M.ruin("RuinA", *_at(p, 60, 34), 180.0), M.ruin("RuinB", *_at(p, second + 90, -34), 90.0, wall="Concrete"),
             M.ruin("RuinC", *_at(p, second + 60 + SMASH_LEGS[1] + SMASH_RADIUS * math.pi / 2, 34), 0.0),
             M.chimney("Chimney", *_at(p, second + 120, 70), 32))
    # Straight down the street as it sets off, past the bend, so they show over the roofs; the
    # line runs in to them behind the left-hand terrace.
    lv.place(M.clear_of_roads(lv, M.cooling_tower("CoolingTowerA", -40, 60, r=16.0, h=50.0), 17),
             M.clear_of_roads(lv, M.cooling_tower("CoolingTowerB", 10, 100, r=13.0, h=40.0), 14),
             *[M.clear_of_roads(lv, M.pylon(f"Pylon{i}", -290 + i * 50, 128, 0), 7) for i in range(5)])
    for i, (d, side) in enumerate(((150, 9.5), (second + 40, -9.5), (second + 140, 9.5))):
        lv.place(M.skip(f"Skip{i}", *_at(p, d, side), p.at(d)[3], ("CarYellow", "CarOrange", "CarYellow")[i]))
    # A second crane whose ball starts swinging as the car comes down the street, the scrapyard
    # press that crushes its car a stage at each pass, and crates by the kerb that break at a tap.
    lv.place(A.wrecking_ball("WreckingBall", *_at(p, 250, 0), p.at(250)[3], (*_at(p, 262, -24), p.at(262)[3] + 90)),
             A.car_crusher("Crusher", *_at(p, 470, 16), p.at(470)[3]),
             A.tap_crates("Crates", *_at(p, 200, -9.5), p.at(200)[3]))
    return lv


SMASH_LEGS = (200.0, 170.0, 200.0)
SMASH_RADIUS = 45.0
SMASH_PACE = 19.0
SMASH_WALLS = [110.0, 400.0]   # brick walls across the street, metres along it
SMASH_GLASS = [320.0, 580.0]   # glass walls


# ---- level 17 ------------------------------------------------------------------------------

def level17():
    # Door to Door: the passenger off the train at the station on the east side, driven
    # west-north-west through the village, past the junction, across the square by the church
    # and the fountain, then down the avenue to the house near its far end, on the right.
    lv = Level(17, "Door to Door")
    x0, z0, h = DOOR_START
    p = lv.road(Path(x0, z0, h).straight(DOOR_ROAD), 12, "Asphalt")
    # A T-junction to the right and the cross street through the square.
    jx, jz = _at(p, DOOR_JUNCTION, 5)
    lv.road(Path(jx, jz, h + 90).straight(200), 10, "Asphalt")
    square = _across(lv, p, DOOR_SQUARE, 150)
    drop = DOOR_DROP
    lv.time = int(math.ceil((drop / 22.0 + DOOR_WALK + 2.0) / 0.7 / 5.0)) * 5

    sx, sz = _at(p, 14, 0)
    qx, qz = _at(p, DOOR_SQUARE, 0)
    lv.place(P.flat("Forecourt", sx, sz, 40, 36, "Sidewalk", y=0.04, yaw=h),
             M.station("Station", *_at(p, 0, 0, -26), h),
             P.flat("Square", qx, qz, 64, 64, "Sidewalk", y=0.04, yaw=h),
             M.fountain("Fountain", *_at(p, DOOR_SQUARE, -20, -14)),
             M.church("Church", *_at(p, DOOR_SQUARE + 22, -46), h + 90),
             M.market("Market", *_at(p, DOOR_SQUARE, 22, 16), h - 90),
             M.school("School", *_at(p, 440, -38), h + 90),
             M.water_tower("WaterTower", *_at(p, 250, 60)))
    for i, d in enumerate((DOOR_SQUARE - 30, DOOR_SQUARE + 30)):
        for side in (-1, 1):
            lv.place(P.lamp(f"LampSquare{i}{'LR'[side > 0]}", *_at(p, d, side * 9)))
    # A village of whitewashed and stone cottages under steep thatch, lanes without kerbs, and
    # the windmill turning past the school, seen down the street from the station.
    lv.kerb = None
    thatch = dict(roof="Thatch", pitch=40, keep_out=[(-151, -26, 16)])
    houses(lv, p, side=16, spacing=22, start=40, end=DOOR_SQUARE - 40, walls=("Stone", "Whitewash"), **thatch)
    # Past the square: the avenue, its left side broken by the school's playground.
    avenue = ("Whitewash", "Stone", "HouseWall")
    houses(lv, p, side=16, spacing=22, start=DOOR_SQUARE + 40, end=405, walls=avenue, **thatch)
    houses(lv, p, side=16, spacing=22, start=410, end=470, both=False, walls=avenue, **thatch)
    houses(lv, p, side=16, spacing=22, start=480, end=drop - 30, walls=avenue, **thatch)
    # The cross street's houses keep off the square, its church and its market.
    for a, b in ((10, 80), (220, 290)):
        houses(lv, square, side=16, spacing=24, start=a, end=b, walls=("Whitewash", "HouseWall"), **thatch)
    lv.place(M.clear_of_roads(lv, M.windmill("Windmill", -151, -26, 20), 12))
    trees(lv, p, side=12, spacing=24, start=DOOR_SQUARE + 44)
    lv.route_objs.append(_drop_off(lv, p, drop))
    return lv


DOOR_START = (320.0, -150.0, -70.0)  # x, z, heading: from the east side of the world
DOOR_ROAD = 660.0
DOOR_JUNCTION = 150.0
DOOR_SQUARE = 300.0
DOOR_DROP = 560.0
# Seconds the passenger takes from the kerb to the door.
DOOR_WALK = 5.0


def _drop_off(lv, p, d):
    """Level 17's drop-off: a marked bay in the right-hand lane in front of the passenger's
    house. The car driving in sets the passenger walking up the garden path; at the door the
    door swings open and the level is complete."""
    base = f"{lv.path}/DropOff"
    x, y, z, h = p.at(d)
    bx, _, bz = offset((x, y, z, h), 3.0, 0)
    at = lambda side: offset((x, y, z, h), side, 0)  # noqa: E731
    kerb, garden, home = at(7.5), at(14.0), at(21.0)
    walk = [[kerb[0], ROAD_TOP, kerb[2]], [garden[0], ROAD_TOP, garden[2]], [at(15.8)[0], ROAD_TOP, at(15.8)[2]]]
    speed = (math.dist(kerb[::2], garden[::2]) + 1.8) / DOOR_WALK
    trigger = at(15.5)
    return obj("DropOff", children=[
        K.drop_off_bay("Bay", bx, y, bz, h, f"{base}/Passenger"),
        P.destination_house("HouseHome", home[0], home[2], h - 90, f"{base}/HouseHome/DoorHinge"),
        K.door_trigger("DoorTrigger", trigger[0], trigger[2], h, f"{base}/HouseHome/DoorHinge"),
        P.passenger("Passenger", walk, speed, h + 90),
    ])
