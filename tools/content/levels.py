"""The twenty levels (../shared/LEVELS.md gives the plan). Every level uses the same stretch of
world around the origin, since only the level played survives the scene's start; each still has
a road layout, ground and landmarks of its own. Levels 0, 1, 2, 4, 13 and 14 carry their whole
checkpoint route; the rest have their start point and time limit, ready for their missions.
"""
import props as P
from levelkit import Level, time_limit, checkpoints_along
from roads import Path


def _houses(lv, path, side=20, spacing=24, walls=("HouseWall", "GreenHomes", "Brick"), **kw):
    rng = lv.rng
    lv.along(path, lambda n, x, z, yaw: P.house("House" + n, x, z, rng.uniform(8, 12), rng.uniform(8, 11),
                                                rng.uniform(5, 8), rng.choice(walls), "Roof", yaw),
             side, spacing, prefix="House", **kw)


def _trees(lv, path, side=12, spacing=18, maker=None, **kw):
    rng = lv.rng
    maker = maker or (lambda n, x, z, yaw: P.tree("Tree" + n, x, z, rng.uniform(6, 9)))
    lv.along(path, maker, side, spacing, jitter=4, prefix="Tree", **kw)


# ---- the six checkpoint levels ------------------------------------------------------------

def level0():
    lv = Level(0, "First Drive")
    p = lv.road(Path(-160, -240, 0).straight(220).right(90, 42).straight(160).left(90, 42)
                .straight(120).right(90, 50).straight(110), 12, "Asphalt")
    # Side streets for a town feel.
    lv.road(Path(-230, -60, 90).straight(50), 9, "Asphalt")
    lv.road(Path(40, -60, 0).straight(60), 9, "Asphalt")
    L = p.length()
    lv.route(p, 12, checkpoints_along(p, 12), speed_gates=[200], respawns=[330, 600], pace=22.2)
    lv.time = time_limit(L, 22.2)
    _houses(lv, p, start=30)
    lv.along(p, lambda n, x, z, yaw: P.lamp("Lamp" + n, x, z), 10.5, 30, start=15, prefix="Lamp")
    lv.add(P.tower("TowerTownHall", -60, -130, 22, 18, 24, "Concrete", "Window"),
           P.flat("Square", -60, -130, 50, 40, "Sidewalk"))
    for i, (x, z) in enumerate([(-250, -150), (-250, -100), (150, -80), (160, 0), (-30, 140), (20, 160)]):
        lv.add(P.tree(f"TreePark{i}", x, z, 8))
    return lv


def level1():
    lv = Level(1, "Coin Run", "Grass")
    p = lv.road(Path(0, -340, 0).straight(140).left(60, 60).straight(80).right(120, 60).straight(80)
                .left(120, 60).straight(80).right(60, 60).straight(220), 12, "Asphalt")
    L = p.length()
    lv.route(p, 12, checkpoints_along(p, 12), speed_gates=[L - 40], respawns=[300, 620], pace=24.0)
    lv.time = time_limit(L, 24.0)
    _trees(lv, p, side=14, spacing=22)
    lv.along(p, lambda n, x, z, yaw: P.fence("Fence" + n, x, z, 16, yaw + 90), 9, 40, start=30, prefix="Fence")
    lv.add(P.billboard("BoardCoins", 40, -200, "Coin", yaw=-90), P.barn("BarnHill", -150, 120, 30),
           P.water("Pond", 150, 40, 80, 60))
    lv.scatter(lambda n, x, z, yaw: P.rock("Rock" + n, x, z, lv.rng.uniform(2, 5), "Rock", yaw), 25,
               (-300, -300, 300, 300), prefix="Rock")
    return lv


def level2():
    lv = Level(2, "Highway", "Ground")
    p = lv.road(Path(-250, -360, 0).straight(560).right(180, 90, 9).straight(400).left(90, 80)
                .straight(300), 16, "Asphalt")
    L = p.length()
    cps = checkpoints_along(p, 16, longest=280)
    lv.route(p, 16, cps, speed_gates=[430, 1180], respawns=[700, 1300], slow_motions=[300, 1480],
             pace=28.5)
    lv.time = time_limit(L, 28.5)
    lv.along(p, lambda n, x, z, yaw: P.lamp("Lamp" + n, x, z), 12.5, 45, prefix="Lamp")
    lv.along(p, lambda n, x, z, yaw: P.billboard("Board" + n, x, z, lv.rng.choice(["Coin", "Nitro", "Target"]),
                                                 yaw), 24, 160, start=80, both=False, prefix="Board")
    lv.add(P.bridge_towers("BridgeA", -250, -60, 0, 20), P.bridge_towers("BridgeB", -70, 0, 0, 20),
           P.tower("TowerFar1", 150, 100, 20, 20, 60), P.tower("TowerFar2", 200, 180, 18, 18, 45))
    lv.scatter(lambda n, x, z, yaw: P.tree("Tree" + n, x, z, lv.rng.uniform(6, 10)), 40,
               (-400, -400, 400, 400), prefix="Tree")
    return lv


def level4():
    lv = Level(4, "Cliff Road", "Grass")
    lv.supports = True
    p = lv.road(Path(-320, -170, 90).straight(50).straight(120, rise=6, step=20).straight(80)
                .left(45, 90, 7.5).straight(60).right(90, 90, 7.5).straight(70).left(90, 90, 7.5)
                .straight(60).right(45, 90, 7.5).straight(60).straight(120, rise=-6, step=20).straight(60),
                14, "Asphalt")
    L = p.length()
    lv.route(p, 14, checkpoints_along(p, 14, margin=2.5), speed_gates=[240], respawns=[260, 480, 700, 900], pace=27.4)
    lv.time = time_limit(L, 27.4)
    lv.add(P.mountain("MountainA", -120, 200, 120, "Rock"), P.mountain("MountainB", 120, 260, 100, "Rock"),
           P.mountain("MountainC", 260, -250, 90, "Rock"))
    lv.scatter(lambda n, x, z, yaw: P.rock("Rock" + n, x, z, lv.rng.uniform(3, 7), "Rock", yaw), 30,
               (-380, -380, 380, 380), prefix="Rock")
    lv.scatter(lambda n, x, z, yaw: P.tree("Tree" + n, x, z, lv.rng.uniform(6, 9)), 30,
               (-380, -380, 380, 380), prefix="Tree")
    return lv


def level13():
    lv = Level(13, "Rain Run", "Concrete")
    lv.fog = ("#6d6f7d", 60, 420)
    p = lv.road(Path(-300, -300, 90).straight(260).left(90, 40).straight(200).right(90, 40).straight(120)
                .left(90, 40).straight(180).left(90, 45).straight(120), 12, "Asphalt")
    L = p.length()
    lv.route(p, 12, checkpoints_along(p, 12), speed_gates=[220], respawns=[400, 750], pace=23.3)
    lv.time = time_limit(L, 23.3)
    rng = lv.rng
    lv.along(p, lambda n, x, z, yaw: P.tower("TowerWarehouse" + n, x, z, 20, 26, rng.uniform(10, 16), "Metal",
                                             "Barrel", yaw), 26, 55, start=40, prefix="Tower")
    lv.along(p, lambda n, x, z, yaw: P.lamp("Lamp" + n, x, z), 10.5, 35, prefix="Lamp")
    for i, (x, z) in enumerate([(-150, -200), (-120, -200), (100, 50), (130, 50)]):
        lv.add(P.tank(f"Tank{i}", x, z, 8, 14))
    lv.add(P.water("Harbour", 0, 330, 800, 120))
    lv.scatter(lambda n, x, z, yaw: P.crate_stack("Crates" + n, x, z, rng.randint(2, 5)), 30,
               (-380, -380, 380, 260), prefix="Crates")
    return lv


def level14():
    lv = Level(14, "Snow Pass", "SnowGround")
    lv.fog = ("#dfe4ea", 80, 520)
    p = lv.road(Path(-250, -330, 0).straight(200).right(180, 50, 10).straight(150).left(180, 50, 10)
                .straight(150).right(180, 50, 10).straight(170), 14, "SnowPacked")
    L = p.length()
    lv.route(p, 14, checkpoints_along(p, 14), speed_gates=[185], respawns=[390, 790], pace=21.8)
    lv.time = time_limit(L, 21.8)
    rng = lv.rng
    pines = lambda n, x, z, yaw: P.pine("Pine" + n, x, z, rng.uniform(7, 12))
    lv.scatter(pines, 90, (-400, -400, 400, 400), prefix="Pine")
    lv.add(P.mountain("MountainA", -300, 250, 140, "SnowRocks", "SnowGround"),
           P.mountain("MountainB", 250, 250, 160, "SnowRocks", "SnowGround"),
           P.mountain("MountainC", 300, -250, 120, "SnowRocks", "SnowGround"),
           P.house("HouseLodge", 140, -320, 16, 12, 7, "SnowHomes", "Roof", 0))
    return lv


# ---- the other levels: roads, landmarks, start point and time limit ------------------------

def level3():
    lv = Level(3, "The Rescue")
    p = lv.road(Path(0, -300, 0).straight(250).right(90, 60).straight(150).right(90, 60).straight(100))
    lv.time = 150
    _houses(lv, p, start=40, walls=("HouseWall", "Brick"))
    lv.add(P.tower("TowerHospital", -60, 40, 40, 24, 22, "HouseWall", "Window"), P.sign_cross("Cross", -60, 24, 26),
           P.house("HouseFireStation", 60, -150, 24, 16, 9, "Brick", "Roof", -90))
    return lv


def level5():
    lv = Level(5, "Catch Him")
    p = lv.road(Path(-130, -160, 0).straight(260).right(90, 30).straight(260).right(90, 30).straight(260)
                .right(90, 30).straight(230), 12, "Asphalt")
    lv.time = 120
    rng = lv.rng
    lv.along(p, lambda n, x, z, yaw: P.tower("Tower" + n, x, z, rng.uniform(16, 22), rng.uniform(16, 22),
                                             rng.uniform(30, 70), rng.choice(["Concrete", "Brick"]), "Window", yaw),
             24, 45, prefix="Tower")
    return lv


def level6():
    lv = Level(6, "Escape", "Dirt")
    p = lv.road(Path(-300, -300, 45).straight(300).left(45, 80).straight(250).right(90, 60).straight(200),
                12, "Asphalt")
    lv.time = 150
    lv.add(P.tower("TowerPolice", -330, -250, 24, 16, 12, "PoliceBody", "Window"),
           P.bridge_towers("Bridge", 150, 300, 90, 18))
    _trees(lv, p, side=16, spacing=30)
    return lv


def level7():
    lv = Level(7, "Delivery Yard", "Concrete")
    p = lv.road(Path(-200, -250, 0).straight(180).right(90, 30).straight(220), 12, "Asphalt")
    lv.time = 180
    lv.add(P.flat("Yard", 60, 40, 180, 140, "ParkingArea"),
           P.tower("TowerWarehouseA", 60, 140, 60, 30, 14, "Metal", "Barrel"),
           P.tower("TowerWarehouseB", 180, 40, 30, 60, 12, "Metal", "Barrel"))
    lv.scatter(lambda n, x, z, yaw: P.crate_stack("Crates" + n, x, z, lv.rng.randint(2, 6)), 24,
               (-40, -20, 140, 110), prefix="Crates")
    return lv


def level8():
    lv = Level(8, "Rush Hour")
    p = lv.road(Path(-70, -150, 0).straight(300).right(180, 70, 10).straight(300).right(180, 70, 10),
                18, "Asphalt")
    lv.time = 150
    rng = lv.rng
    lv.along(p, lambda n, x, z, yaw: P.tower("Tower" + n, x, z, 18, 18, rng.uniform(35, 80), "Concrete", "Window",
                                             yaw), 28, 50, prefix="Tower")
    return lv


def level9():
    lv = Level(9, "Shape Shifter", "Sand")
    p = lv.road(Path(-250, -250, 30).straight(200).left(75, 70).straight(160).right(120, 70).straight(200),
                12, "Asphalt")
    lv.time = 150
    lv.scatter(lambda n, x, z, yaw: P.cactus("Cactus" + n, x, z, lv.rng.uniform(3, 6)), 50,
               (-380, -380, 380, 380), prefix="Cactus")
    lv.add(P.mountain("MountainMesa", 250, 250, 150, "Dirt"), P.mountain("MountainMesaB", -280, 220, 110, "Sand"))
    return lv


def level10():
    lv = Level(10, "Photo Safari", "Grass")
    p = lv.road(Path(0, -330, -20).straight(120).right(80, 80).straight(140).left(120, 70).straight(180),
                10, "Dirt")
    lv.time = 180
    lv.add(P.water("Lake", 150, 150, 160, 120), P.tower("TowerLighthouse", 240, 220, 8, 8, 30, "CarWhite", "CarRed"))
    lv.scatter(lambda n, x, z, yaw: P.tree("Tree" + n, x, z, lv.rng.uniform(7, 12), "GreenTrees"), 45,
               (-380, -380, 380, 380), prefix="Tree")
    lv.scatter(lambda n, x, z, yaw: P.rock("Rock" + n, x, z, lv.rng.uniform(3, 6), "Rock", yaw), 20,
               (-380, -380, 380, 380), prefix="Rock")
    return lv


def level11():
    lv = Level(11, "Rival", "Grass")
    p = lv.road(Path(-80, -175, 0).straight(350).right(180, 80, 10).straight(350).right(180, 80, 10),
                16, "Asphalt")
    lv.time = 120
    lv.add(P.stand("StandMain", -115, 0, 120, 180), P.stand("StandBack", 275, 0, 120, 0))
    lv.along(p, lambda n, x, z, yaw: P.fence("Fence" + n, x, z, 24, yaw + 90), 12, 26, prefix="Fence")
    return lv


def level12():
    lv = Level(12, "Farm Day", "Grass")
    p = lv.road(Path(-250, -200, 60).straight(220).left(60, 70).straight(200), 9, "Dirt")
    lv.time = 180
    lv.add(P.barn("Barn", 120, 150, 200), P.tank("TankSilo", 150, 190, 5, 16, "Metal"),
           P.flat("FieldA", -100, 100, 140, 90, "Dirt"), P.flat("FieldB", 100, -150, 120, 100, "GreenGround"))
    lv.along(p, lambda n, x, z, yaw: P.fence("Fence" + n, x, z, 18, yaw + 90), 8, 22, prefix="Fence")
    return lv


def level15():
    lv = Level(15, "Smash Street")
    p = lv.road(Path(-40, -350, 0).straight(400).left(60, 60).straight(200), 12, "Asphalt")
    lv.time = 150
    lv.along(p, lambda n, x, z, yaw: P.wall("Wall" + n, x, z, 14, 2.5, 0.6, "Brick", yaw + 90), 10, 45,
             prefix="Wall")
    _houses(lv, p, side=20, walls=("Brick", "Concrete"))
    return lv


def level16():
    lv = Level(16, "Into the Bay", "Sand")
    p = lv.road(Path(-300, -200, 90).straight(200).left(90, 60).straight(160), 12, "Asphalt")
    lv.road(Path(-40, 30, 0).straight(160), 10, "Wood")
    lv.time = 120
    lv.add(P.water("Bay", 0, 300, 800, 260), P.tower("TowerLighthouse", 140, 250, 8, 8, 36, "CarWhite", "CarRed"))
    _trees(lv, p, side=14, spacing=30)
    return lv


def level17():
    lv = Level(17, "Door to Door")
    p = lv.road(Path(-200, -200, 0).straight(260).right(90, 40).straight(240), 10, "Asphalt")
    lv.time = 120
    _houses(lv, p, side=16, spacing=22, walls=("HouseWall", "GreenHomes"))
    _trees(lv, p, side=9, spacing=30)
    return lv


def level18():
    lv = Level(18, "Grand Finale")
    p = lv.road(Path(-350, -300, 0).straight(500).right(90, 60).straight(560).right(90, 60).straight(380)
                .right(90, 60).straight(300), 14, "Asphalt")
    lv.time = 240
    rng = lv.rng
    lv.along(p, lambda n, x, z, yaw: P.tower("Tower" + n, x, z, 18, 18, rng.uniform(25, 60), "Concrete", "Window",
                                             yaw), 26, 70, prefix="Tower")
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
    _houses(lv, ring, side=18, spacing=30)
    return lv


BUILDERS = [level0, level1, level2, level3, level4, level5, level6, level7, level8, level9, level10,
            level11, level12, level13, level14, level15, level16, level17, level18, level19]
WHOLE = (0, 1, 2, 4, 13, 14)


def all_levels():
    return [b() for b in BUILDERS]
