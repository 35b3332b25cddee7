"""The mid-level vehicle change (docs/behaviours-missions.md): every vehicle carries its starting
body and two more body models with their own wheels, and the `CarChanging` behaviour that swaps
them; level 9 lays the "Collider" markers on the road in two shifter gantries, each an entry
marker (the swap) and an exit marker (only counted).

The second body is another shape of the same size class in violet with fat tyres, the third
another again in chrome on chrome wheels, so each change reads at a glance.
"""
from roads import ROAD_TOP
from scenekit import obj, comp, mesh, box_collider, solid, LAYER_VEHICLE

# Each vehicle changes into the two shapes after its own in its size class.
LOW = ["car", "jeep", "sports", "pickup", "rickshaw"]
TALL = ["van", "truck", "bus"]
MODELS = [("ModelCar_1", "Target", "Tyre", 1.6), ("ModelCar_2", "Chrome", "Chrome", 1.0)]
WHEELS = ("FL", "FR", "RL", "RR")


def _shapes(shape):
    ring = TALL if shape in TALL else LOW
    i = ring.index(shape)
    return [ring[(i + 1) % len(ring)], ring[(i + 2) % len(ring)]]


def bodies(root, shape, L, W, H, rad, colour, wheels, body_parts, steer_wheel):
    """The starting body ("Body") and the two models, inactive, each with its four wheels; and the
    `CarChanging` component of the vehicle's root object `root`. Each model turns its own steering
    wheel (`steer_wheel`, a part of the body), since the root's turns only the starting body's."""
    kids = [obj("Body", children=body_parts(shape, L, W, H, rad, colour))]
    fields = {}
    for k, ((name, material, tyre, fat), other) in enumerate(zip(MODELS, _shapes(shape))):
        model_wheels = []
        for w, start in zip(WHEELS, wheels):
            sx, sy, sz = start["scale"]
            model_wheels.append(obj(f"Wheel{w}{k + 1}", layer=LAYER_VEHICLE, pos=start["position"],
                                    rot=start["rotation"], scale=[sx, sy * fat, sz], comps=[mesh("Cylinder", tyre)]))
            fields[f"{w}{k + 1}"] = f"/{root}/{name}/Wheel{w}{k + 1}"
        turn = comp("SteeringWheelRotation", steerWheel=f"/{root}/{name}/{steer_wheel}", RB=f"/{root}")
        kids.append(obj(name, active=False, comps=[turn],
                        children=body_parts(other, L, W, H, rad, material) + model_wheels))
        fields[name] = f"/{root}/{name}"
    changer = comp("CarChanging", MainParent=f"/{root}", MainParentChasis=f"/{root}/Body", **fields)
    return kids, changer


# ---- level 9's markers ---------------------------------------------------------------------------

SHIFTER_LENGTH = 30.0


def marker(name, z, width):
    """A marker across the road, tagged "Collider", that the vehicle's changer counts."""
    return obj(name, tag="Collider", pos=[0, 0, z],
               comps=[box_collider(size=[width + 2, 5, 3], center=[0, 2.5, 0], trigger=True)])


def shifter(name, path, d, width):
    """A gantry of violet arches over the road from `d` on: the entry marker at its mouth swaps the
    body a second later, inside; the exit marker at its far end only counts."""
    x, y, z, h = path.at(d)
    half = width / 2 + 1.2
    kids = [marker("Entry", 0, width), marker("Exit", SHIFTER_LENGTH, width)]
    for i in range(4):
        az = i * SHIFTER_LENGTH / 3
        kids += [solid(f"Arch{i}L", [-half, 3.2, az], [0.7, 6.4, 0.7], "Target"),
                 solid(f"Arch{i}R", [half, 3.2, az], [0.7, 6.4, 0.7], "Target"),
                 solid(f"Arch{i}Top", [0, 6.6, az], [2 * half + 0.7, 0.6, 0.9], "Target", collide=False),
                 solid(f"Arch{i}Light", [0, 6.2, az], [2 * half - 1.0, 0.2, 0.3], "Flash", collide=False)]
    kids.append(obj("Sparks", pos=[0, 6.0, SHIFTER_LENGTH / 3],
                    comps=[comp("ParticleSystem", looping=True, emissionRate=40.0, lifetime=1.2, startSpeed=2.0,
                                startSize=0.3, gravity=0.4, coneAngle=180.0, radius=half,
                                maxParticles=80, startColor="#e0b0ff", endColor="#ffffff00", material="Spark")]))
    return obj(name, pos=[x, y + ROAD_TOP, z], rot=[0, h, 0], children=kids)


def shifters(path, distances, width):
    return obj("Shifters", children=[shifter(f"Shifter{i + 1}", path, d, width) for i, d in enumerate(distances)])
