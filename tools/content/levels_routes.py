"""The six levels whose checkpoint route is built whole: 0, 1, 2, 4, 13 and 14."""
import landmarks as M
import props as P
import pickups as K
from levelkit import Level, time_limit, checkpoints_along
from levels_common import houses
from reflection import wet
from roads import Path, offset
from scenekit import obj
import weather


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
    # A market town: pastel houses under grey slate gables and stone kerbs; the driving school's
    # yard and a filling station along the first street, and the town hall's clock tower at its
    # end, over the square where the street bends.
    lv.kerb = "KerbStone"
    houses(lv, p, start=30, walls=("PastelBlue", "PastelPink", "PastelMint", "HouseWall"), roof="RoofSlate",
           pitch=32, keep_out=[(-125, -150, 30), (-190, -110, 22), (-160, 62, 34)])
    lv.along(p, lambda n, x, z, yaw: P.lamp("Lamp" + n, x, z), 10.5, 30, start=15, prefix="Lamp")
    lv.add(P.flat("Square", -160, 48, 44, 30, "Sidewalk"))
    lv.place(M.clear_of_roads(lv, M.town_hall("TownHall", -160, 70, 180), 16),
             M.clear_of_roads(lv, M.petrol_station("PetrolStation", -190, -110, 90), 12, margin=2),
             M.clear_of_roads(lv, M.driving_school("DrivingSchool", -130, -150, 90), 0, margin=5,
                              spots=[(-18, -25), (-18, 25)]))
    for i, (x, z) in enumerate([(-250, -150), (-250, -100), (150, -80), (160, 0), (-30, 140), (20, 160)]):
        lv.add(P.tree(f"TreePark{i}", x, z, 8))
    return lv


def level1():
    # Town streets: it shares the city ambience with the other town levels of its sound group.
    lv = Level(1, "Coin Run")
    p = lv.road(Path(0, -340, 0).straight(140).left(60, 60).straight(80).right(120, 60).straight(80)
                .left(120, 60).straight(80).right(60, 60).straight(220), 12, "Asphalt")
    L = p.length()
    lv.route(p, 12, checkpoints_along(p, 12), speed_gates=[L - 40], respawns=[300, 620], pace=24.0)
    lv.time = time_limit(L, 24.0)
    # A seaside resort: whitewashed and ochre houses under terracotta roofs, blue and white kerbs,
    # the beach and a pier to the east, a big wheel and a helter-skelter on the front, and the
    # run's giant gold coin turning on the square.
    lv.kerb = "KerbBlue"
    houses(lv, p, side=22, spacing=26, start=30, walls=("Whitewash", "Whitewash", "Ochre", "SeaBlue"),
           roof="RoofTerracotta", pitch=22)
    lv.along(p, lambda n, x, z, yaw: P.lamp("Lamp" + n, x, z), 10.5, 34, start=15, prefix="Lamp")
    lv.add(P.billboard("BoardCoins", 40, -200, "Coin", yaw=-90),
           P.tower("TowerBank", -150, 120, 24, 20, 30, "Concrete", "Window"),
           P.flat("Square", 70, 30, 60, 50, "Sidewalk"))
    lv.place(M.clear_of_roads(lv, M.giant_coin("GiantCoin", 70, 30, -90), 5),
             M.clear_of_roads(lv, M.ferris_wheel("BigWheel", 100, -110, 90), 18),
             M.clear_of_roads(lv, M.helter_skelter("HelterSkelter", 90, 160), 6),
             M.seafront("Seafront", 130, 40, 900))
    lv.route_objs.append(_coin_run_pickups(lv, p))
    return lv


def _coin_run_pickups(lv, p):
    """Level 1's coin lines on the driving lines, a nitro bottle before each long straight, and a
    nitro-off gantry through the chicane in the middle, where boosting would throw the car off."""
    kids = [K.coin_template(lv.path)]
    for i, (a, b) in enumerate(lv.legs):
        length = ((b[0] - a[0]) ** 2 + (b[1] - a[1]) ** 2) ** 0.5
        if length > 45:
            kids += K.coin_line(lv.path, f"CoinL{i}_", a, b, min(6, int(length // 18)))
    L = p.length()
    for j, d in enumerate((30.0, L - 300.0)):
        x, y, z, _ = p.at(d)
        kids.append(K.nitro_bottle(f"Nitro{j}", x, y, z))
    x, y, z, h = p.at(L * 0.45)
    kids.append(K.nos_off_zone("NosOff", x, y, z, h, 12))
    return obj("Pickups", children=kids)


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
    lv.route_objs.append(_cliff_drops(p, 14))
    return lv


def _cliff_drops(p, width):
    """Level 4's failure zones: on the ground on both sides wherever the road runs raised, so a
    car that goes over the edge spends a life and is put back on the last respawn point."""
    kids = []
    d, L = 20.0, p.length()
    while d < L - 20:
        pt = p.at(d)
        if pt[1] > 2.0:
            for side in (-1, 1):
                x, _, z = offset(pt, side * (width / 2 + 7.5), 0)
                kids.append(K.fail_zone(f"Drop{len(kids)}", x, 0.0, z, 11, 22, pt[3]))
        d += 20.0
    return obj("Drops", children=kids)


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
    weather.enabler(lv, rain=True)
    wet(lv)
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
    weather.enabler(lv, snow=True)
    return lv
