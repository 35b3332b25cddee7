"""Levels of open ground and set pieces: their roads, landmarks, missions and time limits."""
import math

import cargo
import animated as A
import bodyswap
import chase
import photos
import farm
import landmarks as M
import pickups as K
import props as P
import vehicles as V
import weather
from levelkit import Level, checkpoints_along, time_limit
from levels_common import houses, towers, trees
from roads import ROAD_TOP, Path, offset
from scenekit import comp, obj


def level5():
    # The criminal gets a head start down the block and laps it towards the escape flag; catch
    # him before he gets there. He keeps to the road, so the chase follows it too.
    lv = Level(5, "Catch Him")
    p = lv.road(Path(-130, -160, 0).straight(260).right(90, 30).straight(260).right(90, 30).straight(260)
                .right(90, 30).straight(230), 12, "Asphalt")
    lv.time = CATCH_TIME
    lv.place(*chase.criminal(lv.path + "/Props", p, CRIMINAL_START, CRIMINAL_SPEED, p.length() - 25))
    lv.place(chase.edge_markers(lv.path + "/Props", "CRIMINAL", [lv.path + "/Props/Criminal"]))
    # The old town: low brick blocks round a park, a gap in the inner row where the chase sets
    # off so the park shows, the church and the TV mast over the roofs.
    towers(lv, p, 24, 36, (16, 46), sizes=(14, 24), walls=("Brick", "HouseWall", "Concrete"),
           keep_out=[(-106, -30, 45), (-100, 62, 36)])
    lv.place(M.clear_of_roads(lv, M.park("Park", 30, -30), 55, spots=[(-55, -55), (55, -55), (-55, 55), (55, 55)]),
             M.clear_of_roads(lv, M.church("Church", -62, 62, 270), 16),
             M.clear_of_roads(lv, M.tv_mast("TvMast", 128, -128, 125), 6))
    return lv


CRIMINAL_START = 150.0  # metres along the block
CRIMINAL_SPEED = 14.0   # m/s, a third slower than the starter car's pace
CATCH_TIME = 65


def level6():
    # Out of town past the police station and over the bridge, with the police closing in from
    # behind and from the side, to the finish line at the far end of the road.
    lv = Level(6, "Escape", "Dirt")
    p = lv.road(Path(-300, -300, 45).straight(300).left(45, 80).straight(250).right(90, 60).straight(200),
                12, "Asphalt")
    L = p.length()
    cps = checkpoints_along(p, 12)
    # The line well before the road's end, so the car comes to rest on the road.
    finish = cps[-1] - 60
    lv.route(p, 12, [d for d in cps if d < finish - 40], respawns=[420], pace=ESCAPE_PACE, finish_line=True)
    x, y, z, heading = p.at(finish)
    lv.route_objs.append(K.finish_point(lv.path, "FinishLine", x, y, z, heading, 14))
    lv.time = time_limit(L, ESCAPE_PACE)
    lv.place(escape_police(lv))
    lv.place(police_markers(lv, ESCAPE_POLICE))
    lv.add(P.tower("TowerPolice", -330, -250, 24, 16, 12, "PoliceBody", "Window"),
           P.bridge_towers("Bridge", 150, 300, 90, 18))
    # The station's camera on its corner follows the player's car out.
    lv.place(A.cctv("StationCamera", -316, -240))
    trees(lv, p, side=16, spacing=30)
    return lv


ESCAPE_PACE = 21.0
# name, kind ("nav" steers itself, "ai" drives), where, facing, speed (m/s for "nav", km/h for "ai")
ESCAPE_POLICE = [("PoliceCar1", "nav", (-440, -440), 45, 12.0),
                 ("PoliceCar2", "nav", (-340, 130), 120, 10.0),
                 ("PoliceCar3", "ai", (-470, -390), 45, 75.0)]


def police_markers(lv, police):
    base = lv.path + "/Props"
    return chase.edge_markers(base, "POLICE", [f"{base}/Police/{name}" for name, *_rest in police])


def escape_police(lv):
    base = lv.path + "/Props"
    cars = []
    for name, kind, (x, z), yaw, speed in ESCAPE_POLICE:
        make = chase.police_navmesh if kind == "nav" else chase.police_ai
        cars.append(make(name, base, [x, 0.05, z], yaw, speed))
    reset = obj("PoliceResetPoint", tag="PoliceResetPoint", pos=[-330, 0.05, -236])
    return obj("Police", children=cars + [reset])


def level7():
    # A farmyard: the level's sound group plays birdsong. Six deliveries in order, down the lane
    # past the silo and into the yard to the barn; a crane and the silo drop crates and barrels
    # beside the way, a ramp rolls barrels into its pen, and red drums burst on the lines.
    lv = Level(7, "Delivery Yard", "Grass")
    lv.road(Path(-200, -250, 0).straight(180).right(90, 30).straight(220), 12, "Dirt")
    start = (-200.0, -242.0)
    pts = [start] + YARD_TARGETS
    lv.legs = [(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
    length = sum(math.dist(a, b) for a, b in lv.legs)
    lv.time = time_limit(length, YARD_PACE)
    base = lv.path + "/Props"
    counter, panel, count = cargo.counter_canvas(base)
    drums = []
    for i, (a, b) in enumerate(lv.legs[3:5]):
        drums.append(cargo.bursting_barrel(f"Drum{i}", (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, base))
    lv.place(cargo.targets(base, YARD_TARGETS, panel, count), counter,
             cargo.silo("Silo", YARD_SILO_DROP, base), cargo.crane("Crane", 100, -22, 90),
             cargo.barrel_ramp("BarrelRamp", -60, -80, 0), cargo.windmill("Windmill", -120, 60, 20), *drums)
    lv.add(P.flat("Yard", 60, 40, 180, 140, "Dirt"), P.barn("BarnA", 60, 150), P.barn("BarnB", 190, 40, 90))
    lv.place(A.crane_hook("Gantry", 130, 95))
    lv.scatter(lambda n, x, z, yaw: P.crate_stack("Crates" + n, x, z, lv.rng.randint(2, 6)), 24,
               (-40, -20, 140, 110), prefix="Crates")
    lv.scatter(lambda n, x, z, yaw: P.tree("Tree" + n, x, z, lv.rng.uniform(6, 10)), 30,
               (-380, 200, 380, 380), prefix="Tree")
    return lv


YARD_TARGETS = [(-200, -150), (-110, -40), (10, -40), (60, 0), (120, 50), (60, 118)]
YARD_PACE = 15.0
YARD_SILO_DROP = (-17.59, 23.73, -64.91)  # where the silo's chute lets a barrel go


def level8():
    # One lap of the ring road in the rush hour: traffic both ways in the outer lanes, the route
    # down the middle. Drifting wide in a bend, or cutting one, meets a car.
    lv = Level(8, "Rush Hour")
    p = lv.road(Path(-70, -150, 0).straight(300).right(180, 70, 10).straight(300).right(180, 70, 10),
                RUSH_WIDTH, "Asphalt")
    L = p.length()
    # Lines no farther than 2 m off the centre, so the outer lanes stay the traffic's.
    lv.route(p, RUSH_WIDTH, checkpoints_along(p, RUSH_WIDTH, margin=RUSH_WIDTH / 2 - 2), respawns=[350, 700],
             pace=RUSH_PACE)
    lv.time = time_limit(L, RUSH_PACE)
    lv.place(*rush_hour(lv, p))
    # Glass offices round the ring, none inside it where the football ground is; the TV mast
    # and the gas holder stand past the edge walls, on the skyline only.
    towers(lv, p, 28, 60, (50, 115), sizes=(12, 18), walls=("DarkGlass", "Concrete", "Chrome"),
           keep_out=[(0, 0, 105)])
    lv.place(M.clear_of_roads(lv, M.stadium("Stadium", 0, 0, 0, d=160), 0,
                              spots=[(-38, -80), (38, -80), (-38, 80), (38, 80), (-38, 0), (38, 0)]),
             M.clear_of_roads(lv, M.tv_mast("TvMast", -205, 60, 140), 6),
             M.clear_of_roads(lv, M.gas_holder("GasHolder", 215, -70), 23))
    return lv


RUSH_PACE = 21.0
RUSH_WIDTH = 24
RUSH_LANE = 9.0  # metres off the centre


def rush_hour(lv, p, per_lane=12):
    """Traffic both ways in the outer lanes, and the level's checks that arm every vehicle
    against it."""
    same = chase.lane(p, RUSH_LANE, step=6.0)
    against = chase.lane(p, -RUSH_LANE, step=6.0, reverse=True)
    cars = []
    for i in range(per_lane):
        cars.append(chase.traffic_car(f"Traffic{len(cars)}", i, same, i * len(same) // per_lane, 9.0 + (i % 3)))
        cars.append(chase.traffic_car(f"Traffic{len(cars)}", i + 3, against, (i * len(against)) // per_lane + 5,
                                      10.0 + (i % 2) * 1.5))
    return [obj("Traffic", children=cars), chase.traffic_checks(lv.path, len(V.VEHICLES))]


def level9():
    # Meadows and wooded hills: the level's sound group plays birdsong. A checkpoint route with
    # two shifter gantries on the straights, each changing the car's body once.
    lv = Level(9, "Shape Shifter", "Grass")
    p = lv.road(Path(-250, -250, 30).straight(200).left(75, 70).straight(160).right(120, 70).straight(200),
                SHIFT_WIDTH, "Asphalt")
    L = p.length()
    lv.route(p, SHIFT_WIDTH, checkpoints_along(p, SHIFT_WIDTH), respawns=[300], pace=SHIFT_PACE)
    lv.route_objs.append(bodyswap.shifters(p, [90.0, L - 150.0], SHIFT_WIDTH))
    lv.time = time_limit(L, SHIFT_PACE)
    lv.scatter(lambda n, x, z, yaw: P.tree("Tree" + n, x, z, lv.rng.uniform(6, 10), "GreenTrees"), 50,
               (-380, -380, 380, 380), prefix="Tree")
    lv.add(P.mountain("MountainHill", 250, 250, 150, "Grass"), P.mountain("MountainHillB", -280, 220, 110, "Grass"))
    return lv


SHIFT_WIDTH = 12
SHIFT_PACE = 21.0


def level10():
    # A dirt track through the game park: photo points in order along it, each catching the car
    # in slow motion with the animals behind it; the last one completes the level.
    lv = Level(10, "Photo Safari", "Grass")
    p = lv.road(Path(-60, -340, -10).straight(170).right(40, 200).straight(170).left(55, 200).straight(170),
                PHOTO_WIDTH, "Dirt")
    stops = checkpoints_along(p, PHOTO_WIDTH, longest=240, first_min=80)
    # The photo points are the bot's straight driving lines, as checkpoints would be.
    pts = [p.at(8)] + [p.at(d) for d in stops]
    lv.legs = [((a[0], a[2]), (b[0], b[2])) for a, b in zip(pts, pts[1:])]
    lv.route_objs += photos.chain(lv.path, p, PHOTO_WIDTH, stops)
    lv.route_length, lv.cp_count = stops[-1], len(stops)
    lv.time = time_limit(p.length(), PHOTO_PACE)
    lv.add(*photos.poses(p, stops, PHOTO_WIDTH))
    lv.add(P.water("Lake", 150, 150, 160, 120), P.tower("TowerLighthouse", 240, 220, 8, 8, 30, "CarWhite", "CarRed"))
    lv.place(A.lighthouse_lamp("LighthouseLamp", 240, 32, 220))
    lv.scatter(lambda n, x, z, yaw: P.tree("Tree" + n, x, z, lv.rng.uniform(7, 12), "GreenTrees"), 45,
               (-380, -380, 380, 380), prefix="Tree")
    lv.scatter(lambda n, x, z, yaw: P.rock("Rock" + n, x, z, lv.rng.uniform(3, 6), "Rock", yaw), 20,
               (-380, -380, 380, 380), prefix="Rock")
    return lv


PHOTO_WIDTH = 12
# A good driver's average along the track in the starter car, m/s (the slow motion at each photo
# point counts only its scaled time on the level clock).
PHOTO_PACE = 25.0


def level11():
    lv = Level(11, "Rival", "Grass")
    p = lv.road(Path(-80, -175, 0).straight(350).right(180, 80, 10).straight(350).right(180, 80, 10),
                16, "Asphalt")
    lv.time = time_limit(p.length(), RIVAL_PACE)
    lv.add(P.stand("StandMain", -115, 0, 120, 180), P.stand("StandBack", 275, 0, 120, 0))
    lv.place(A.cheering_crowd("Crowd", -100, 0, 90, 100))
    lv.along(p, lambda n, x, z, yaw: P.fence("Fence" + n, x, z, 24, yaw + 90), 12, 26, prefix="Fence")
    lv.route_objs.append(_race(lv, p))
    return lv


# A good driver's average round the oval in the starter car, m/s.
RIVAL_PACE = 26.0


def _race(lv, p):
    """Level 11's race: one lap of the oval against a rival on the AI driver. The race line's
    points run along the middle of the road; the rival drives a lane to the right of it, the
    player starts on the line beside it. The finish line lies just behind the grid, so the lap
    ends where it began; the line's last points lie past it, so the rival crosses at speed."""
    base = f"{lv.path}/Race"
    L = p.length()
    points, d = [], 20.0
    while d < L + 40.0:
        x, y, z, h = p.at(d % L)
        points.append(obj(f"P{len(points)}", pos=[x, y + ROAD_TOP, z], rot=[0, h, 0]))
        d += 20.0
    x, y, z, h = p.at(L - 14.0)
    finish = K.race_finish("RaceFinish", x, y, z, h, 16)
    gx, _, gz = offset(p.at(8.0), 4.5, 0)
    rival = V.rival_car("Rival", base, gx, ROAD_TOP + 0.05, gz, p.at(8.0)[3], f"{base}/RaceLine",
                        f"{base}/RivalAim", 4.5)
    return obj("Race", comps=[comp("RaceLevController")],
               children=[obj("RaceLine", children=points), obj("RivalAim", pos=[gx, 0, gz + 20]), finish, rival])


def level12():
    # Farm Day: on foot beside the farm road, the three farm vehicles parked across it ahead; get
    # into one and drive it down the road to the barn, past the fields.
    lv = Level(12, "Farm Day", "Grass")
    p = lv.road(Path(-150, -330, 20).straight(FARM_ROAD), 14, "Dirt")
    finish = FARM_ROAD - 40
    x, y, z, h = p.at(finish)
    lv.route_objs.append(obj("Finish", children=[K.finish_point(lv.path, "FinishBarn", x, y, z, h, 14)]))
    lv.route_objs.append(farm.farmyard(lv, p, FARM_PARKED))
    lv.time = FARM_TIME
    bx, _, bz = offset(p.at(FARM_ROAD - 8), 0, 0)
    lv.add(P.barn("Barn", bx, bz, h), P.tank("TankSilo", bx + 24, bz + 10, 5, 16, "Metal"),
           P.flat("FieldA", -240, -60, 140, 200, "Dirt", yaw=h), P.flat("FieldB", 60, -150, 120, 160, "GreenGround", yaw=h))
    lv.place(P.flat("Yard", *offset(p.at(FARM_PARKED - 8), 0, 0)[::2], 26, 40, "Dirt", y=0.07, yaw=h))
    lv.along(p, lambda n, x, z, yaw: P.fence("Fence" + n, x, z, 18, yaw + 90), 10, 22, start=70, prefix="Fence")
    return lv


FARM_ROAD = 600.0
FARM_PARKED = 30.0   # metres along the road to the parked farm vehicles
FARM_TIME = 100      # the slowest farm vehicle keeps a fifth of it; walking all the way does not make it


def level16():
    # A seaside village on a straight run down to the pier, which climbs over the bay and stops.
    lv = Level(16, "Into the Bay", "Sand")
    lv.supports = True
    p = lv.road(Path(-40, -400, 0).straight(360), 12, "Asphalt")
    pier = lv.road(Path(-40, -40, 0).straight(60, rise=5, step=10).straight(80), 10, "Wood")
    lv.time = time_limit(p.length() + pier.length() + 30, 20.0)
    lv.add(P.water("Bay", 0, 270, 800, 460), P.tower("TowerLighthouse", 60, 60, 8, 8, 36, "CarWhite", "CarRed"))
    lv.place(A.lighthouse_lamp("LighthouseLamp", 60, 38, 60))
    houses(lv, p, side=17, spacing=26, start=40, walls=("HouseWall", "GreenHomes", "CarWhite"))
    trees(lv, p, side=30, spacing=34)
    lv.route_objs.append(_bay(lv, pier))
    return lv


def _bay(lv, pier):
    """Level 16's pieces: the water finish out in the bay past the end of the pier, for a car
    that leaves the pier fast enough to fly over the sea monster's jaws under its end, which
    swallow a car that rolls off slowly or falls off the side; and the plane, set off on its path
    over the bay as the car passes the village sign."""
    base = f"{lv.path}/Bay"
    ex, ey, ez, h = pier.at(pier.length())
    kids = [K.water_finish("WaterFinish", ex, 0.0, ez + 12 + 90, 120, 180),
            K.sea_monster("Monster", ex, ez, 10)]
    x, y, z, _ = lv.roads[0][0].at(120.0)
    kids.append(K.plane_trigger("PlaneTrigger", x, y, z, 16, f"{base}/Plane"))
    kids.append(P.plane("Plane", [(-420, 40, 260), (-40, 34, 90), (420, 40, -80), (700, 50, -200)]))
    # The last metres of the pier: the jump seen from the side, in slow motion.
    jx, jy, jz, _ = pier.at(pier.length() - 12)
    kids.append(A.cut_away("JumpCamera", jx, jy + ROAD_TOP, jz, h, 12, (ex + 26, ey + 6, ez + 22), None))
    return obj("Bay", children=kids)


def level18():
    # Everything at once: the long loop round the business district in the rain, traffic both
    # ways in the outer lanes and police closing in from behind. The route keeps to the middle.
    lv = Level(18, "Grand Finale")
    p = lv.road(Path(-350, -300, 0).straight(490).right(90, 70).straight(540).right(90, 70).straight(360)
                .right(90, 70).straight(290), weather.FINALE_WIDTH, "Asphalt")
    L = p.length()
    lv.route(p, weather.FINALE_WIDTH, checkpoints_along(p, weather.FINALE_WIDTH, margin=weather.FINALE_WIDTH / 2 - 2),
             speed_gates=[420], respawns=[450, 1100, 1600], pace=weather.FINALE_PACE)
    lv.time = time_limit(L, weather.FINALE_PACE)
    lv.place(*weather.finale_traffic(lv, p), weather.finale_police(lv))
    lv.place(police_markers(lv, weather.FINALE_POLICE))
    # The business district runs down to the docks: big mixed blocks with the harbour's cranes,
    # a gas holder and the TV mast inside the loop, the inner row opened where they show.
    towers(lv, p, 30, 55, (30, 100), sizes=(16, 30), walls=("Concrete", "DarkGlass", "Brick"),
           keep_out=[(150, 230, 60), (-320, -100, 45)])
    lv.place(M.clear_of_roads(lv, M.dock("Dock", 150, 120, 0), 0,
                              spots=[(-90, -37), (90, -37), (-90, 35), (90, 35)]),
             M.clear_of_roads(lv, M.harbour_crane("CraneA", 110, 76, 0), 12),
             M.clear_of_roads(lv, M.harbour_crane("CraneB", 185, 76, 0, colour="CarBlue"), 12),
             M.clear_of_roads(lv, M.containers("Containers", 40, 50, 0, rows=4, cols=3), 14),
             M.clear_of_roads(lv, M.gas_holder("GasHolder", -200, -100), 23),
             M.clear_of_roads(lv, M.tv_mast("TvMast", -40, 40, 140), 6))
    weather.enabler(lv, rain=True)
    return lv


def level19():
    lv = Level(19, "Free Drive")
    lv.road(Path(-350, 0, 90).straight(700), 14, "Asphalt", start=True)
    lv.road(Path(0, -350, 0).straight(700), 14, "Asphalt")
    ring = lv.road(Path(-200, -120, 0).straight(240).right(90, 80).straight(240).right(90, 80).straight(240)
                   .right(90, 80).straight(240).right(90, 80), 12, "Asphalt")
    lv.start = (lv.roads[0][0], 20.0)
    lv.time = 600
    lv.add(P.flat("Square", 0, 0, 60, 60, "Sidewalk", y=0.06), P.flag("FlagFinish", 24, 24))
    houses(lv, ring, side=18, spacing=30)
    lv.route_objs.append(_free_drive_pickups(lv, ring))
    # The square's tyre dealer and the finish board over the flag come on a moment after the start.
    scenery = obj("Scenery", active=False, children=[A.tyre_sign("TyreSign", 38, -30, 45),
                                                     A.billboard("FinishBoard", 24, 11, 24, (6, 3), "CheckpointFinal")])
    lv.place(scenery, obj("SceneryOn", comps=[comp("GameObjectsForcFullyEnable",
                                                   ObjectsToEnable=[f"{lv.path}/Props/Scenery"])]))
    return lv


def _free_drive_pickups(lv, ring):
    """Level 19's finish arch in the square, under the flag's eye, and free-mode coins in rows
    along the two avenues and round the ring, for the player to gather before finishing."""
    kids = [K.finish_point(lv.path, "FinishFlag", 10.0, 0.0, 0.0, 90.0, 14)]
    n = 0
    for x in range(-300, -40, 20):
        kids.append(K.free_coin(f"FreeCoin{n}", float(x), 0.0, 0.0))
        n += 1
    for z in list(range(-320, -40, 25)) + list(range(40, 320, 25)):
        kids.append(K.free_coin(f"FreeCoin{n}", 0.0, 0.0, float(z)))
        n += 1
    d = 20.0
    while d < ring.length() - 10:
        x, y, z, _ = ring.at(d)
        kids.append(K.free_coin(f"FreeCoin{n}", x, y, z))
        n += 1
        d += 40.0
    return obj("Pickups", children=kids)
