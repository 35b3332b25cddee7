"""Coins, nitro bottles, nitro-off zones, failure zones and the finish triggers, placed in a
level. Shapes tell them apart as well as colours: coins are flat gold discs standing on edge,
nitro bottles tall blue capsules with a red cap, the nitro-off zone a grey gantry with a crossed
flame, failure zones a dark red slab below the drop, the finish flag a chequered arch.
"""
from roads import ROAD_TOP
from scenekit import obj, comp, mesh, box_collider, AIRBORNE

GAMEPLAY = "/GamePlayController"
NITRO_BUTTON = "/RCC_Canves/Nitro"
BRAKE_BUTTON = "/RCC_Canves/Brake"


SAFE_MARK = "SafeMark"  # the shape marks the colour-safe palette switches on


def _coin_diamond():
    """The colour-safe mark of a coin, kept off: a square turned corner-up in the disc's plane, so
    the coin reads as a diamond. A child of the disc, so it goes with it; turned about the disc's
    axis, whose two other scales are equal, so it stays square."""
    return obj(SAFE_MARK, active=False, rot=[0, 45, 0], scale=[0.86, 2.5, 0.86],
               comps=[mesh("Box", "SafePickup", shadows=False)])


def coin_template(level_path):
    """The coin every spawner of the level copies; kept switched off under the level."""
    base = f"{level_path}/Pickups/CoinTemplate"
    return obj("CoinTemplate", active=False, tag=AIRBORNE,
               comps=[box_collider(size=[3.0, 3.0, 3.0], center=[0, 1.2, 0], trigger=True),
                      comp("AudioSource", clip="coin_pickup", playOnAwake=False, volume=0.8),
                      comp("CoinColider", coin=f"{base}/Model", Particals=f"{base}/Particles", coinValue=1)],
               children=[
                   # Stood on its edge, the coin's own x axis is the world's up: it spins about it.
                   obj("Model", pos=[0, 1.2, 0], rot=[0, 0, 90], scale=[1.1, 0.12, 1.1],
                       comps=[mesh("Cylinder", "Coin"), comp("KunaiRotation", xSpeed=120.0)],
                       children=[_coin_diamond()]),
                   obj("Particles", active=False, pos=[0, 1.2, 0],
                       comps=[comp("ParticleSystem", emissionRate=90.0, duration=0.4, looping=False, lifetime=0.6,
                                   startSpeed=4.0, startSize=0.25, coneAngle=70.0, radius=0.5,
                                   startColor="#ffd23f", endColor="#fff7d0", material="Spark")]),
               ])


def coin_spawner(name, level_path, x, y, z, yaw=0.0):
    return obj(name, pos=[x, y + ROAD_TOP, z], rot=[0, yaw, 0],
               comps=[comp("CoinGenrater", Coin=f"{level_path}/Pickups/CoinTemplate", CheckingTimeOfCoin=30.0)])


def coin_line(level_path, prefix, a, b, count, y=0.0):
    """`count` coins evenly along the straight line from a to b (x, z pairs), ends excluded."""
    out = []
    for i in range(count):
        t = (i + 1) / (count + 1)
        x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        out.append(coin_spawner(f"{prefix}{i}", level_path, x, y, z))
    return out


def nitro_bottle(name, x, y, z):
    return obj(name, pos=[x, y + ROAD_TOP + 1.3, z], tag=AIRBORNE,
               comps=[box_collider(size=[3.0, 3.0, 3.0], trigger=True),
                      comp("pickupnos", rotationDirection=[0.0, 120.0, 0.0]), comp("nos")],
               children=[
                   obj("Bottle", scale=[0.7, 0.9, 0.7], comps=[mesh("Capsule", "Nitro")]),
                   obj("Cap", pos=[0, 1.0, 0], scale=[0.4, 0.2, 0.4], comps=[mesh("Cylinder", "CarRed")]),
                   # The colour-safe mark, kept off: a diamond plate through the bottle.
                   obj(SAFE_MARK, active=False, rot=[0, 0, 45], scale=[1.2, 1.2, 0.25],
                       comps=[mesh("Box", "SafePickup", shadows=False)]),
               ])


def nos_off_zone(name, x, y, z, yaw, width):
    """A gantry across the road: from here the nitro button cannot be pressed."""
    return obj(name, pos=[x, y + ROAD_TOP, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[width + 2, 5, 3], center=[0, 2.5, 0], trigger=True),
                      comp("NosOff", NosButton=NITRO_BUTTON)],
               children=[
                   obj("PostL", pos=[-width / 2 - 0.8, 3, 0], scale=[0.6, 6, 0.6], comps=[mesh("Box", "Metal")]),
                   obj("PostR", pos=[width / 2 + 0.8, 3, 0], scale=[0.6, 6, 0.6], comps=[mesh("Box", "Metal")]),
                   obj("Beam", pos=[0, 6.3, 0], scale=[width + 2.2, 0.6, 0.6], comps=[mesh("Box", "Metal")]),
                   obj("Sign", pos=[0, 5.0, 0], scale=[2.4, 1.6, 0.15], comps=[mesh("Box", "Nitro")]),
                   obj("Cross", pos=[0, 5.0, -0.1], rot=[0, 0, 45], scale=[2.6, 0.3, 0.1],
                       comps=[mesh("Box", "CarRed")]),
               ])


def fail_zone(name, x, y, z, w, d, yaw=0.0):
    """A failure zone: a dark red slab where a car that leaves the road lands."""
    return obj(name, pos=[x, y, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[w, 6, d], center=[0, 2.5, 0], trigger=True), comp("LevelFail")],
               children=[obj("Slab", pos=[0, 0.04, 0], scale=[w / 10, 1, d / 10],
                             comps=[mesh("Plane", "FailZone", shadows=False)])])


def finish_point(level_path, name, x, y, z, yaw, width):
    """A finish line: chequered arch, a camera that watches the car arrive, particles."""
    return obj(name, pos=[x, y + ROAD_TOP, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[width + 2, 5, 4], center=[0, 2.5, 0], trigger=True),
                      comp("FinishPoint", GamePlay=GAMEPLAY, finishcamera="@/FinishCameraRig",
                           BrakButton=BRAKE_BUTTON, Particals="@/Particles"),
                      comp("AudioSource", clip="cheer_3", playOnAwake=False)],
               children=[
                   obj("ArchL", pos=[-width / 2 - 0.6, 3.5, 0], scale=[0.6, 7, 0.6], comps=[mesh("Box", "CheckpointFinal")]),
                   obj("ArchR", pos=[width / 2 + 0.6, 3.5, 0], scale=[0.6, 7, 0.6], comps=[mesh("Box", "CheckpointFinal")]),
                   obj("Banner", pos=[0, 7.2, 0], scale=[width + 2, 1.4, 0.3], comps=[mesh("Box", "CheckpointFinal")]),
                   # Beside the road well past the line: the car runs on for a second before it is
                   # held. The rig turns slowly about the line, so the shot circles the arrival.
                   obj("FinishCameraRig", active=False, comps=[comp("rotatecamera", speed=9.0)], children=[
                       obj("FinishCamera", pos=[width / 2 + 16, 5, 34], rot=[10, 235, 0],
                           comps=[comp("Camera", fieldOfView=50.0, depth=5.0)])]),
                   obj("Particles", active=False, pos=[0, 7.5, 0],
                       comps=[comp("ParticleSystem", looping=True, emissionRate=120.0, lifetime=1.6, startSpeed=9.0,
                                   startSize=0.35, gravity=0.6, coneAngle=50.0, radius=width / 2, maxParticles=300,
                                   startColor="#ffffff", endColor="#ffd23f", material="Confetti")]),
               ])


def free_coin(name, x, y, z):
    """A free-mode coin: goes when touched, and pays nothing."""
    return obj(name, pos=[x, y + ROAD_TOP, z], tag=AIRBORNE,
               comps=[box_collider(size=[3.0, 3.0, 3.0], center=[0, 1.2, 0], trigger=True),
                      comp("CoinAddController", GameplayController=GAMEPLAY)],
               children=[obj("Model", pos=[0, 1.2, 0], rot=[0, 0, 90], scale=[1.1, 0.12, 1.1],
                             comps=[mesh("Cylinder", "Coin")], children=[_coin_diamond()])])


def fan(name, x, y, z, yaw=0.0, size=8.0):
    """A big turning fan across a shortcut: touching its blades ends the level."""
    blades = [obj(f"Blade{i}", rot=[0, i * 60, 0], scale=[size, 0.4, 1.2], comps=[mesh("Box", "Hazard")])
              for i in range(3)]
    return obj(name, pos=[x, y + 1.2, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[size, 2.4, size], trigger=True), comp("Fan", TruckGamePlay=GAMEPLAY)],
               children=blades + [obj("Hub", scale=[1.4, 1.0, 1.4], comps=[mesh("Cylinder", "Metal")])])


def race_finish(name, x, y, z, yaw, width):
    """The race finish line: whoever of the player and the rival crosses first decides the race.
    A chequered gantry with red-and-white posts, wider than the road so neither can go round."""
    return obj(name, pos=[x, y + ROAD_TOP, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[width + 6, 5, 4], center=[0, 2.5, 0], trigger=True), comp("LevControllerT")],
               children=[
                   obj("Stripe", pos=[0, 0.01, 0], scale=[width, 0.02, 2.0], comps=[mesh("Box", "CheckpointFinal", False)]),
                   obj("PostL", pos=[-width / 2 - 0.8, 4, 0], scale=[0.8, 8, 0.8], comps=[mesh("Box", "Hazard")]),
                   obj("PostR", pos=[width / 2 + 0.8, 4, 0], scale=[0.8, 8, 0.8], comps=[mesh("Box", "Hazard")]),
                   obj("Banner", pos=[0, 8.2, 0], scale=[width + 2.4, 1.6, 0.3], comps=[mesh("Box", "CheckpointFinal")]),
               ])


def water_finish(name, x, y, z, w, d):
    """The water finish: a wide stretch of the bay; a car that lands in it ends the level."""
    return obj(name, pos=[x, y, z],
               comps=[box_collider(size=[w, 9, d], center=[0, 4.5, 0], trigger=True), comp("FinishPointShark"),
                      comp("AudioSource", clip="cheer_2", playOnAwake=False)],
               children=[obj(f"Buoy{i}", pos=[bx, 0.4, -d / 2 + 4], scale=[1.2, 0.8, 1.2],
                             comps=[mesh("Sphere", "CheckpointFinal")])
                         for i, bx in enumerate((-w / 2 + 6, -w / 4, w / 4, w / 2 - 6))])


def sea_monster(name, x, z_end, pier_width):
    """The sea monster: its open jaws below the end of the pier, its humps along the pier's
    sides. The jaws and the water along both sides swallow a car that comes down in them."""
    jaws = 12.0
    side = 70.0
    kids = [
        obj("Jaws", pos=[0, 1.6, jaws / 2], comps=[box_collider(size=[pier_width + 8, 3.2, jaws], trigger=True),
                                                   comp("PlayerHide")]),
        obj("Head", pos=[0, 1.0, jaws + 3], scale=[7, 4, 7], comps=[mesh("Sphere", "GreenTrees")]),
        obj("JawUpper", pos=[0, 3.2, jaws - 1], rot=[-25, 0, 0], scale=[pier_width + 4, 0.8, 9],
            comps=[mesh("Box", "GreenTrees")]),
        obj("JawLower", pos=[0, 0.3, jaws - 2], rot=[10, 0, 0], scale=[pier_width + 4, 0.6, 8],
            comps=[mesh("Box", "GreenTrees")]),
        obj("EyeL", pos=[-2.2, 3.6, jaws + 4.5], scale=[1.2, 1.2, 1.2], comps=[mesh("Sphere", "Headlight")]),
        obj("EyeR", pos=[2.2, 3.6, jaws + 4.5], scale=[1.2, 1.2, 1.2], comps=[mesh("Sphere", "Headlight")]),
    ]
    for i in range(4):
        kids.append(obj(f"Tooth{i}", pos=[-pier_width / 2 + (i + 0.5) * pier_width / 4, 2.2, jaws - 4.5],
                        rot=[0, 0, 45], scale=[0.9, 0.9, 0.5], comps=[mesh("Box", "CarWhite")]))
    for s in (-1, 1):
        kids.append(obj("Side" + ("L" if s < 0 else "R"), pos=[s * (pier_width / 2 + 9), 1.6, -side / 2],
                        comps=[box_collider(size=[16, 3.2, side], trigger=True), comp("PlayerHide")]))
        for i in range(3):
            kids.append(obj(f"Hump{'LR'[s > 0]}{i}", pos=[s * (pier_width / 2 + 12), 0.2, -12 - i * 20],
                            scale=[4, 3, 6], comps=[mesh("Sphere", "GreenTrees")]))
    return obj(name, pos=[x, 0, z_end], children=kids)


def plane_trigger(name, x, y, z, width, plane):
    """Across the road: the car driving through sets the plane off along its path."""
    return obj(name, pos=[x, y + ROAD_TOP, z],
               comps=[box_collider(size=[width + 4, 5, 3], center=[0, 2.5, 0], trigger=True),
                      comp("PlanHandler", Plan=plane)])


def drop_off_bay(name, x, y, z, yaw, passenger):
    """The drop-off: a bright bay marked on the road with posts at its corners; the car driving
    in lets the passenger out, who sets off for the door."""
    kids = [obj("Pad", pos=[0, 0.02, 0], scale=[0.5, 1, 1.0], comps=[mesh("Plane", "Destination", shadows=False)])]
    for i, (px, pz) in enumerate(((-2.6, -5), (2.6, -5), (-2.6, 5), (2.6, 5))):
        kids.append(obj(f"Post{i}", pos=[px, 0.6, pz], scale=[0.3, 1.2, 0.3], comps=[mesh("Cylinder", "Destination")]))
    return obj(name, pos=[x, y + ROAD_TOP, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[5.5, 4, 10], center=[0, 2, 0], trigger=True),
                      comp("PlanHandler", Plan=passenger)],
               children=kids)


def door_trigger(name, x, z, yaw, hinge):
    """At the front door: the passenger arriving opens the door and completes the level."""
    return obj(name, pos=[x, ROAD_TOP, z], rot=[0, yaw, 0],
               comps=[box_collider(size=[2.5, 3, 2.5], center=[0, 1.5, 0], trigger=True),
                      comp("WappointCollisionScript", GameplayControler=GAMEPLAY, leftDoor=hinge)])
