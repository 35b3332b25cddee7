"""Level 10's photo mission (docs/behaviours-missions.md): the chain object whose direct children
are the photo points, each with its gantry, its roadside photo camera and the flash; the level's
own HUD canvas with the photo counter and the snapshot button; and the animals posing beside the
road.

Shapes tell the pieces apart as well as colours: a photo point is a purple picture-frame gantry
with a big camera body on its beam (checkpoints are cyan curtains); its camera stands on a tripod
at the right-hand verge a little further on.
"""
from roads import ROAD_TOP, offset
from scenekit import obj, comp, mesh, box_collider, solid, rect, image, text, button, binding, icon, LAYER_MAP

GAMEPLAY = "/GamePlayController"
MAIN_CAMERA = "/RCC_Camera/RCCMainCamera"
PLATE = "#1a1a1ad0"
# What the driving camera sees: everything but the map's layer.
WORLD_ONLY = 0xFFFFFFFF & ~(1 << LAYER_MAP)

# Where the photo camera's view shows, in fractions of the screen (origin bottom left): the right
# side, between the top buttons and the pedals.
PHOTO_VIEW = (0.66, 0.51, 0.32, 0.32)
# The snapshot's aerial view of the car, in the middle of the screen above the car.
SNAP_VIEW = (0.35, 0.45, 0.30, 0.30)

GANTRY_HEIGHT = 5.5
CAMERA_AHEAD = 14.0  # metres past the trigger, at the verge


def _frac(lo, hi):
    return comp("RectTransform", anchorMin=list(lo), anchorMax=list(hi), anchoredPosition=[0, 0], sizeDelta=[0, 0])


def _frame(name, view, colour="#ffffffe8", t=0.006):
    """Four bars round a camera's part of the screen."""
    x0, y0, w, h = view
    x1, y1 = x0 + w, y0 + h
    bars = [("Top", (x0 - t * 0.6, y1), (x1 + t * 0.6, y1 + t)), ("Bottom", (x0 - t * 0.6, y0 - t), (x1 + t * 0.6, y0)),
            ("Left", (x0 - t * 0.6, y0), (x0, y1)), ("Right", (x1, y0), (x1 + t * 0.6, y1))]
    return obj(name, children=[obj(n, comps=[_frac(lo, hi), image(colour, raycast=False)]) for n, lo, hi in bars])


def _caption(name, view, words, colour, inside=False):
    """A label under the view's frame at its left, or inside the frame at its top left."""
    x0, y0, w, h = view
    lo, hi = ((x0 + 0.006, y0 + h - 0.066), (x0 + w * 0.5, y0 + h - 0.008)) if inside else \
        ((x0, y0 - 0.07), (x0 + w * 0.5, y0 - 0.012))
    return obj(name, comps=[_frac(lo, hi), image(PLATE, raycast=False)],
               children=[obj("Text", comps=[rect(stretch=(0, 0, 0, 0)), text(words, 28, colour)])])


def _flash_image(name, lo, hi, peak, fade):
    return obj(name, comps=[_frac(lo, hi), image("#ffffff", raycast=False),
                            comp("FlashFade", peak=peak, fadeTime=fade)])


def photo_camera(width):
    """The roadside photo camera: off until its point is entered; then its view shows on the right
    of the screen in a white frame, and its flash goes off over the whole screen, brightest in the
    photo, with a burst of light at the lens."""
    x0, y0, w, h = PHOTO_VIEW
    flash = obj("Flash", active=False, comps=[
        comp("ParticleSystem", looping=False, duration=0.05, emissionRate=0.0, burstCount=24, lifetime=0.12,
             startSpeed=3.0, startSize=1.6, endSizeScale=2.5, coneAngle=80.0, radius=0.2, maxParticles=24,
             startColor="#ffffff", endColor="#fff6d000", material="Flash")],
        children=[obj("Shot", comps=[comp("Canvas", sortOrder=0)], children=[
            _flash_image("Screen", (0, 0), (1, 1), 0.55, 0.16),
            _flash_image("Photo", (x0, y0), (x0 + w, y0 + h), 1.0, 0.3),
        ])])
    picture = obj("Picture", comps=[comp("Canvas", sortOrder=0)],
                  children=[_frame("Frame", PHOTO_VIEW), _caption("Caption", PHOTO_VIEW, "SAY CHEESE!", "#ffe14d")])
    side = width / 2 + 3.5
    return obj("PhotoCamera", active=False, pos=[side, 1.9, CAMERA_AHEAD], rot=[4, 195, 0],
               comps=[comp("Camera", fieldOfView=34.0, nearClip=0.3, farClip=700.0, depth=1.5,
                           viewport=list(PHOTO_VIEW), cullingMask=WORLD_ONLY),
                      comp("photoCameraHandle", flash="@/Flash")],
               children=[flash, picture])


def _gantry(width):
    half = width / 2 + 1.0
    kids = [solid(f"Post{s}", [sx * half, GANTRY_HEIGHT / 2, 0], [0.6, GANTRY_HEIGHT, 0.6], "Target", collide=False)
            for s, sx in (("L", -1), ("R", 1))]
    kids += [
        solid("Beam", [0, GANTRY_HEIGHT, 0], [2 * half + 0.6, 0.6, 0.6], "Target", collide=False),
        # A camera body on the beam, lens towards the oncoming car.
        solid("Body", [0, GANTRY_HEIGHT + 1.2, 0], [3.2, 1.9, 1.2], "CarBlack", collide=False),
        solid("Lens", [0, GANTRY_HEIGHT + 1.2, -0.9], [1.3, 0.35, 1.3], "Chrome", rot=[90, 0, 0], kind="Cylinder",
              collide=False),
        solid("Bulb", [1.1, GANTRY_HEIGHT + 2.35, 0], [0.8, 0.4, 0.6], "Flash", collide=False),
    ]
    return obj("Gantry", children=kids)


def _tripod(width):
    x, z = width / 2 + 3.5, CAMERA_AHEAD
    kids = []
    for i, (dx, dz) in enumerate(((-0.5, -0.3), (0.5, -0.3), (0, 0.55))):
        kids.append(solid(f"Leg{i}", [x + dx * 0.5, 0.85, z + dz * 0.5], [0.08, 0.85, 0.08], "Metal",
                          rot=[dz * 20, 0, -dx * 20], kind="Cylinder", collide=False))
    kids.append(solid("Head", [x, 1.85, z], [0.5, 0.35, 0.35], "CarBlack", collide=False))
    return obj("Tripod", children=kids)


def photo_point(level_path, name, path, d, width, next_name, final, edge):
    x, y, z, h = path.at(d)
    fields = dict(PCH="@/PhotoCamera", camera="@/PhotoCamera", MainCamera=MAIN_CAMERA,
                  NextPhoto=f"{level_path}/Photos/{next_name}" if next_name else None,
                  PH=f"{level_path}/Photos", gameplay=GAMEPLAY)
    if final:
        fields["isFinal"] = True
    marker = obj("MapMarker", layer=LAYER_MAP, pos=[0, 4.0, 0], rot=[90, 0, 0],
                 comps=[comp("SpriteRenderer", sprite="star" if final else "camera", color="#d08cff", size=[30, 30],
                             sortingOrder=3),
                        comp("MapPoint", MapPointMidPoint=edge)])
    return obj(name, active=(name == "Photo0"), pos=[x, y + ROAD_TOP, z], rot=[0, h, 0],
               comps=[box_collider(size=[width + 2, 5, 4], center=[0, 2.5, 0], trigger=True),
                      comp("PhotoController", **fields)],
               children=[_gantry(width), _tripod(width), photo_camera(width), marker])


def edge_marker():
    return obj("PhotoEdgeMarker", active=False, layer=LAYER_MAP, rot=[90, 0, 0],
               comps=[comp("SpriteRenderer", sprite="map pin", color="#d08cff", size=[26, 26], sortingOrder=4),
                      comp("MidPoint", Distance=250.0)])


def chain(level_path, path, width, distances):
    """The photo points at `distances` along the road, visited in that order; the last completes."""
    edge = f"{level_path}/PhotoEdgeMarker"
    names = [f"Photo{i}" for i in range(len(distances))]
    points = [photo_point(level_path, n, path, d, width, names[i + 1] if i + 1 < len(names) else None,
                          i + 1 == len(names), edge) for i, (n, d) in enumerate(zip(names, distances))]
    hud_path = f"{level_path}/PhotoHud"
    photos = obj("Photos", comps=[comp("PhotosHander", Photos=[f"{level_path}/Photos/{n}" for n in names],
                                       PhotoTarget=f"{hud_path}/Counter", TargetText=f"{hud_path}/Counter/Count")],
                 children=points)
    return [photos, edge_marker(), hud(level_path)]


def snapshot_effect():
    """What the snapshot button shows while the time runs slow: a white flash over the screen and
    an aerial view of the car held in a frame in the middle."""
    x0, y0, w, h = SNAP_VIEW
    rig = obj("SnapCamera", comps=[comp("VehicleCamera", camera="@/Lens", view=3, followSpeed=30.0, turnSpeed=30.0,
                                             restFieldOfView=24.0)],
              children=[obj("Lens", comps=[comp("Camera", fieldOfView=24.0, nearClip=0.3, farClip=400.0, depth=1.6,
                                                viewport=list(SNAP_VIEW), cullingMask=WORLD_ONLY)])])
    return obj("SnapShotEffect", active=False, children=[
        rig,
        _frame("Frame", SNAP_VIEW, "#ffffff"),
        _caption("Caption", SNAP_VIEW, "SNAPSHOT", "#ffffff", inside=True),
        _flash_image("Flash", (0, 0), (1, 1), 0.85, 0.12),
    ])


def hud(level_path):
    """The level's own canvas: the photo counter under the clock, and the snapshot
    button (P on the keyboard) at the left, above the steering buttons."""
    base = f"{level_path}/PhotoHud"
    # Right of the lives plate.
    counter = obj("Counter", active=False, comps=[rect((0.5, 1), (30, -110), (280, 70)), image(PLATE, raycast=False)],
                  children=[icon("Icon", "camera", (50, 50), "#d08cff", pos=(-100, 0)),
                            obj("Count", comps=[rect((0, 0.5), (80, 0), (190, 60), pivot=(0, 0.5)),
                                                text("0 / 0", 40, "#d08cff", "MiddleLeft")])])
    snap = button("SnapButton", "", (0, 0.5), (84, -30), (116, 116), PLATE,
                  [binding(base, "SnapShotOn", component="SnapShot")], shortcut="P",
                  children=[icon("Icon", "camera", (56, 56), "#ffffff", pos=(0, 14)),
                            obj("Key", comps=[rect((0.5, 0), (0, 6), (100, 30), pivot=(0.5, 0)),
                                              text("SNAP", 24, "#ffe14d")])])
    return obj("PhotoHud", comps=[comp("Canvas", sortOrder=0), comp("SnapShot", SnapShotEffect=f"{base}/SnapShotEffect")],
               children=[counter, snap, snapshot_effect()])


# ---- the animals that pose by the road ----------------------------------------------------------

def _legs(length, width, height, material, thick=0.35):
    out = []
    for i, (sx, sz) in enumerate(((-1, 1), (1, 1), (-1, -1), (1, -1))):
        out.append(solid(f"Leg{i}", [sx * width * 0.32, height / 2, sz * length * 0.35], [thick, height / 2, thick],
                         material, kind="Cylinder", collide=False))
    return out


def giraffe(name, x, z, yaw):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=_legs(2.6, 1.2, 2.6, "CarOrange", 0.25) + [
        solid("Body", [0, 3.0, 0], [1.2, 1.2, 2.6], "CarOrange"),
        solid("Neck", [0, 4.9, 1.1], [0.45, 3.2, 0.45], "CarOrange", rot=[18, 0, 0], collide=False),
        solid("Head", [0, 6.5, 1.8], [0.55, 0.55, 1.0], "TaxiYellow", collide=False),
        solid("Spot", [0.61, 3.1, 0.3], [0.02, 0.5, 0.6], "TreeTrunk", collide=False),
    ])


def elephant(name, x, z, yaw):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=_legs(3.4, 2.2, 1.8, "Concrete", 0.7) + [
        solid("Body", [0, 2.6, 0], [2.4, 2.0, 3.6], "Concrete"),
        solid("Head", [0, 3.0, 2.2], [1.6, 1.5, 1.2], "Concrete", collide=False),
        solid("EarL", [-1.0, 3.1, 2.0], [0.15, 1.3, 1.1], "Concrete", collide=False),
        solid("EarR", [1.0, 3.1, 2.0], [0.15, 1.3, 1.1], "Concrete", collide=False),
        solid("Trunk", [0, 1.8, 2.85], [0.4, 1.6, 0.4], "Concrete", kind="Cylinder", collide=False),
        solid("Tusk", [0.4, 2.2, 2.8], [0.12, 0.5, 0.12], "CarWhite", rot=[60, 0, 0], kind="Cylinder", collide=False),
    ])


def deer(name, x, z, yaw):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=_legs(1.6, 0.7, 1.3, "TreeTrunk", 0.14) + [
        solid("Body", [0, 1.5, 0], [0.7, 0.7, 1.6], "TreeTrunk"),
        solid("Neck", [0, 2.1, 0.7], [0.3, 0.9, 0.3], "TreeTrunk", rot=[25, 0, 0], collide=False),
        solid("Head", [0, 2.5, 1.0], [0.35, 0.35, 0.6], "TreeTrunk", collide=False),
        solid("AntlerL", [-0.25, 3.0, 0.9], [0.06, 0.7, 0.06], "Wood", rot=[0, 0, -25], kind="Cylinder", collide=False),
        solid("AntlerR", [0.25, 3.0, 0.9], [0.06, 0.7, 0.06], "Wood", rot=[0, 0, 25], kind="Cylinder", collide=False),
        solid("Tail", [0, 1.7, -0.85], [0.2, 0.2, 0.1], "CarWhite", collide=False),
    ])


def bear(name, x, z, yaw):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=_legs(1.8, 1.2, 1.0, "CarBlack", 0.45) + [
        solid("Body", [0, 1.5, 0], [1.4, 1.3, 2.0], "CarBlack"),
        solid("Head", [0, 1.9, 1.25], [0.9, 0.8, 0.8], "CarBlack", collide=False),
        solid("Snout", [0, 1.75, 1.75], [0.4, 0.35, 0.4], "TreeTrunk", collide=False),
        solid("EarL", [-0.35, 2.4, 1.2], [0.25, 0.25, 0.1], "CarBlack", kind="Sphere", collide=False),
        solid("EarR", [0.35, 2.4, 1.2], [0.25, 0.25, 0.1], "CarBlack", kind="Sphere", collide=False),
    ])


def ostrich(name, x, z, yaw):
    return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], children=[
        solid("LegL", [-0.2, 0.8, 0], [0.1, 0.8, 0.1], "Sand", kind="Cylinder", collide=False),
        solid("LegR", [0.2, 0.8, 0], [0.1, 0.8, 0.1], "Sand", kind="Cylinder", collide=False),
        solid("Body", [0, 1.8, 0], [0.9, 0.8, 1.3], "CarBlack", kind="Sphere"),
        solid("Tail", [0, 2.0, -0.7], [0.6, 0.4, 0.3], "CarWhite", kind="Sphere", collide=False),
        solid("Neck", [0, 2.7, 0.45], [0.12, 0.8, 0.12], "Sand", kind="Cylinder", collide=False),
        solid("Head", [0, 3.5, 0.55], [0.3, 0.25, 0.45], "Sand", collide=False),
    ])


ANIMALS = [giraffe, elephant, deer, bear, ostrich, giraffe, elephant]


def poses(path, distances, width):
    """An animal (or a pair) on the left verge just past each photo point, in the photo camera's
    picture as the car passes; props, so the level keeps them clear of the road."""
    out = []
    for i, d in enumerate(distances):
        make = ANIMALS[i % len(ANIMALS)]
        for j, (side, ahead, turn) in enumerate(((width / 2 + 9, 20, 70), (width / 2 + 14, 27, 110))):
            if j and make in (elephant, bear):
                continue
            x, _, z = offset(path.at(d), -side, ahead)
            out.append(make(f"Animal{i}x{j}", x, z, path.at(d)[3] + turn))
    return out
