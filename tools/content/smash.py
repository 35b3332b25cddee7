"""What the car smashes (docs/behaviours-missions.md, "Smashing"): brick walls across the road that
burst into loose bricks (destruction, Health 1 so the player's car breaks them), and glass walls
of panes (BreakGlass) that shatter into falling shards when the car's glass breaker meets them
fast enough. Every vehicle carries a GlassBreaker (vehicles.py); the broken-pane templates and
the break sound wait switched off in the level.
"""
import random

from roads import ROAD_TOP, offset
from scenekit import obj, comp, mesh, box_collider

BRICK_MASS = 8.0
PANE_HEIGHT = 3.8  # the top beam clears the chase camera's eye, 3.4 m over the road
WALL_MASS = 250.0


def brick_wall(base, name, x, z, yaw, width=4.0, height=2.4, thick=0.5, material="Brick", cols=4, rows=3,
               health=1):
    """One breakable wall segment standing on the road: a light dynamic body (a car shoves it as
    it breaks) whose model hides and whose bricks fly when it breaks. The bricks face back along
    the road, so the burst (along their backward axis) carries them away from the car."""
    path = f"{base}/{name}"
    bw, bh = width / cols, height / rows
    chunks = []
    for r in range(rows):
        for c in range(cols):
            chunks.append(obj(f"Brick{r}_{c}", active=False,
                              pos=[-width / 2 + bw * (c + 0.5), bh * (r + 0.5), 0], rot=[0, 180, 0],
                              scale=[bw * 0.96, bh * 0.94, thick],
                              comps=[mesh("Box", material), box_collider(),
                                     comp("Rigidbody", mass=BRICK_MASS, drag=0.1, angularDrag=0.3)]))
    return obj(name, pos=[x, ROAD_TOP + 0.01, z], rot=[0, yaw, 0],
               comps=[comp("Rigidbody", mass=WALL_MASS, drag=0.05, angularDrag=0.5),
                      box_collider(size=[width, height, thick], center=[0, height / 2, 0]),
                      comp("destruction", Chunks=[f"{path}/{c['name']}" for c in chunks],
                           HidingObjs=[f"{path}/Model"], Health=health, ExplosionForce=1500.0,
                           ChunksRotation=3.0, strength=5.0, DestroyAftertime=True, time=8.0),
                      comp("AudioSource", clip="hit_sound", playOnAwake=False, volume=0.9)],
               children=[obj("Model", pos=[0, height / 2, 0], scale=[width, height, thick],
                             comps=[mesh("Box", material)])] + chunks)


def shard_template(name, width, height, cols, rows, seed, lifetime_fade=1.2):
    """A broken pane: its direct children are the shards, laid out over the pane in metres with
    a jitter of their own, so two templates break differently."""
    rng = random.Random(seed)
    sw, sh = width / cols, height / rows
    # However a shard is turned it stays inside its own cell, so no two start out overlapping
    # (which would only make the physics push them apart in the first frame).
    most = min(sw, sh) * 0.68
    shards = []
    for r in range(rows):
        for c in range(cols):
            a, b = most * rng.uniform(0.7, 1.0), most * rng.uniform(0.7, 1.0)
            room = (min(sw, sh) - (a * a + b * b) ** 0.5) / 2
            jx, jy = rng.uniform(-room, room), rng.uniform(-room, room)
            shards.append(obj(f"Shard{r}_{c}", pos=[-width / 2 + sw * (c + 0.5) + jx, -height / 2 + sh * (r + 0.5) + jy, 0],
                              rot=[0, 0, rng.uniform(0, 360)],
                              scale=[a, b, 0.05],
                              comps=[mesh("Box", "GlassBroken", shadows=False), box_collider(),
                                     comp("Rigidbody", mass=0.5, drag=0.2, angularDrag=0.2)]))
    return obj(name, active=False, comps=[comp("ShardFade", fadeFor=lifetime_fade)], children=shards)


def glass_kit(base, width=3.0, height=PANE_HEIGHT, cols=5, rows=5):
    """The level's broken-pane templates and break sound, switched off until a pane copies them."""
    return obj("GlassKit", children=[
        shard_template("ShardsA", width, height, cols, rows, 11),
        shard_template("ShardsB", width, height, cols, rows, 23),
        obj("BreakSound", active=False, comps=[comp("AudioSource", clip="glass_break", playOnAwake=True, volume=1.0)]),
    ])


def glass_wall(base, kit, name, x, z, yaw, panes=4, width=3.0, height=PANE_HEIGHT, lifetime=4.0):
    """A row of glass panes across the road between two posts under a beam; each pane breaks on
    its own. The beam sits above the chase camera's path, so the view goes through the gap."""
    total = panes * width
    kids = []
    for i in range(panes):
        px = -total / 2 + width * (i + 0.5)
        kids.append(obj(f"Pane{i}", pos=[px, 0.3 + height / 2, 0],
                        comps=[box_collider(size=[width, height, 0.12]),
                               comp("BreakGlass", BrokenGlassGO=[f"{kit}/ShardsA", f"{kit}/ShardsB"],
                                    BreakSound=True, SoundEmitter=f"{kit}/BreakSound", SoundEmitterLifetime=2.0,
                                    ShardsLifetime=lifetime, ShardMass=0.5, ShardMaterial="Shard",
                                    BreakByVelocity=True, BreakVelocity=2.0, SlowdownCoefficient=0.6, time=0.1)],
                        children=[obj("Glass", scale=[width, height, 0.06], comps=[mesh("Box", "Glass", shadows=False)])]))
    for i, side in enumerate((-1, 1)):
        kids.append(obj(f"Post{i}", pos=[side * (total / 2 + 0.15), (height + 0.6) / 2, 0], scale=[0.3, height + 0.6, 0.3],
                        comps=[mesh("Box", "Metal"), box_collider()]))
    kids.append(obj("Top", pos=[0, height + 0.6, 0], scale=[total + 0.2, 0.18, 0.18], comps=[mesh("Box", "Metal")]))
    return obj(name, pos=[x, ROAD_TOP, z], rot=[0, yaw, 0], children=kids)


def smash_street(lv, p, walls, glass, road_width=12.0):
    """Level 15's obstacles: brick walls across the road at the distances in `walls`, glass walls
    at those in `glass`, each as wide as the road."""
    base = f"{lv.path}/Smash"
    kit = f"{base}/GlassKit"
    kids = [glass_kit(base)]
    segments = 3
    seg = road_width / segments
    for i, d in enumerate(walls):
        x, y, z, h = p.at(d)
        for s in range(segments):
            sx, _, sz = offset((x, y, z, h), -road_width / 2 + seg * (s + 0.5), 0)
            kids.append(brick_wall(base, f"Wall{i}_{s}", sx, sz, h, width=seg))
    for i, d in enumerate(glass):
        x, y, z, h = p.at(d)
        kids.append(glass_wall(base, kit, f"GlassWall{i}", x, z, h, panes=int(road_width // 3), width=3.0))
    return obj("Smash", children=kids)
