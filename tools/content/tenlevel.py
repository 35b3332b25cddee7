"""The ten-level game: its lock screen "startMenu", its "loading" screen and its play scene
"TenLevelVortrel" with ten levels side by side, each with its own start, road and look."""
import json
import os

from scenekit import (CONTENT, obj, comp, mesh, rect, image, text, button, binding, panel, solid, box_collider,
                      LAYER_GROUND, LAYER_MAP)

PLAY_SCENE = "TenLevelVortrel"
LOCKS = "/LockScreen"
GM = "/TenLevelGame"

# Per level: title, road length (m), road material, verge material, prop material, the tag of the
# object that completes the level at the destination. A level whose tag is not "Player" has that
# object on its road (PUSHED) for the player to push down to the destination.
LEVELS = [
    ("FIRST DROP", 120, "Road", "Grass", "Crate", "Player"),
    ("SNOW LINE", 150, "SnowRoad", "SnowGround", "SnowTrees", "Ball"),
    ("GREEN MILE", 180, "GreenRoad", "GreenGround", "GreenTrees", "Player"),
    ("DUNE RUN", 160, "Asphalt", "Sand", "Rock", "Cargo"),
    ("DOCKS", 200, "Concrete", "Water", "Barrel", "Player"),
    ("BRICK ROW", 220, "Road", "Sidewalk", "Brick", "Ball"),
    ("DIRT TRACK", 190, "Dirt", "Grass", "Wood", "Player"),
    ("HOME STRETCH", 240, "GreenRoad", "GreenGround", "GreenHomes", "Cargo"),
    ("FROST PASS", 260, "SnowRoad", "SnowGround", "SnowRocks", "Player"),
    ("LAST DELIVERY", 300, "Asphalt", "ParkingArea", "Metal", "Cargo"),
]
# Where each pushed object starts, across and along its road: close to the start, and sometimes off
# the middle so the player has to line up behind it.
PUSHED_AT = {"Ball": (0.0, 22.0), "Cargo": (0.0, 20.0)}
PUSHED_OFFSET = {5: (-2.5, 26.0), 9: (2.0, 24.0)}
PUSHED_NAME = {"Ball": "ball", "Cargo": "crate"}
SPACING = 60  # metres between the levels' roads, along x
ROAD_WIDTH = 10


def level_x(i):
    return (i - 4.5) * SPACING


def _level_items(i):
    title, length, road, verge, prop, tag = LEVELS[i]
    x = level_x(i)
    mid = length / 2
    kids = [
        solid("Road", [x, 0.02, mid], [ROAD_WIDTH, 0.04, length + 20], road, collide=False, shadows=False),
        solid("VergeLeft", [x - ROAD_WIDTH, 0.01, mid], [ROAD_WIDTH, 0.02, length + 20], verge, collide=False,
              shadows=False),
        solid("VergeRight", [x + ROAD_WIDTH, 0.01, mid], [ROAD_WIDTH, 0.02, length + 20], verge, collide=False,
              shadows=False),
    ]
    # Props along both verges, a level's own spacing, so each road reads differently.
    step = 16 + 2 * i
    z = 10
    n = 0
    while z < length - 10:
        for side in (-1, 1):
            kids.append(solid(f"Prop{n}", [x + side * (ROAD_WIDTH + 2), 1.5, z], [2, 3, 2], prop))
            n += 1
        z += step
    kids.append(obj("Destination", pos=[x, 1.5, length], comps=[
        box_collider([ROAD_WIDTH, 3, 4], trigger=True), comp("DestinationManager", Tag=tag)], children=[
        solid("Marker", [0, 1, 0], [ROAD_WIDTH, 0.3, 1], "RoadLine", collide=False),
        solid("PostLeft", [-ROAD_WIDTH / 2, 0, 0], [0.5, 3, 0.5], "CarYellow", collide=False),
        solid("PostRight", [ROAD_WIDTH / 2, 0, 0], [0.5, 3, 0.5], "CarYellow", collide=False),
    ]))
    if tag != "Player":
        kids.append(_pushed(i, tag))
    return obj(f"Items{i}", children=kids)


def _pushed(i, tag):
    """The level's own object for the destination: a crate that slides or a ball that rolls."""
    dx, z = PUSHED_OFFSET.get(i, PUSHED_AT[tag])
    x = level_x(i) + dx
    if tag == "Ball":
        return obj("Ball", tag=tag, pos=[x, 1.0, z], scale=[2.0, 2.0, 2.0],
                   comps=[mesh("Sphere", "CarYellow"), comp("SphereCollider", radius=0.5),
                          comp("Rigidbody", mass=40.0, drag=0.6, angularDrag=0.8)])
    return obj("Cargo", tag=tag, pos=[x, 0.8, z], scale=[1.6, 1.6, 1.6],
               comps=[mesh("Box", "Wood"), box_collider(), comp("Rigidbody", mass=60.0, drag=0.4, angularDrag=0.6)])


def _map(i):
    _, length, _, _, _, _ = LEVELS[i]
    x = level_x(i)
    return obj(f"Map{i}", layer=LAYER_MAP, children=[
        obj("Route", layer=LAYER_MAP, pos=[x, 40, length / 2], scale=[ROAD_WIDTH * 2, 0.1, length],
            comps=[comp("MeshRenderer", mesh="Box", material="RoadLine", castShadows=False)]),
        obj("Goal", layer=LAYER_MAP, pos=[x, 40.5, length], scale=[16, 0.1, 16],
            comps=[comp("MeshRenderer", mesh="Box", material="CarRed", castShadows=False)]),
        # Each map brings its own top-down camera over its road, so only the chosen one films.
        obj("MapCamera", pos=[x, 60, length / 2], rot=[90, 0, 0],
            comps=[comp("Camera", orthographic=True, orthographicSize=length / 2 + 20, nearClip=1.0,
                        farClip=120.0, depth=2.0, viewport=[0.01, 0.58, 0.22, 0.39], clearFlags="SolidColor",
                        clearColor="#1b2f1b", cullingMask=["MapMarker"])]),
    ])


def _end_panel(name, title, colour, buttons, back="Home"):
    kids = [obj("Title", comps=[rect((0.5, 0.5), (0, 120), (900, 110)), text(title, 80, colour)])]
    # The Return button takes the focus as the panel opens; Escape (the pad's B) presses `back`.
    for j, (bname, caption, methods, shortcut) in enumerate(buttons):
        methods = [methods] if isinstance(methods, str) else methods
        kids.append(button(bname, caption, (0.5, 0.5), ((j - (len(buttons) - 1) / 2) * 300, -60), (280, 110),
                           "#2a6fc4", [binding(GM, m) for m in methods], shortcut=shortcut, font=44,
                           main=shortcut == "Return", back=bname == back))
    # Dark enough that the titles read over the brightest road behind.
    return panel(name, "#0b1320e8", kids, active=False)


def play_scene():
    positions = [f"/Starts/Start{i}" for i in range(len(LEVELS))]
    game = obj("TenLevelGame", comps=[
        comp("GameManager", pauseMenu="/Canvas/PausePanel", levelFailedMenu="/Canvas/FailPanel",
             levelCompleteMenu="/Canvas/CompletePanel", levelCompleteSound="cheer_1",
             levelFailSound="hit_sound"),
        comp("PlayerPositionManager", playerPositions=positions,
             levelItems=[f"/Levels/Items{i}" for i in range(len(LEVELS))],
             maps=[f"/Maps/Map{i}" for i in range(len(LEVELS))], playerHolder="/Vehicle"),
        comp("AudioSource", playOnAwake=False, volume=0.9),
    ])
    starts = [obj(f"Start{i}", pos=[level_x(i), 0.1, 0]) for i in range(len(LEVELS))]
    vehicle = {"prefab": "prefabs/vehicles/Vehicle0.json", "name": "Vehicle", "position": [0, 0.1, -40]}
    canvas = obj("Canvas", comps=[comp("Canvas")], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -20), (900, 70)), text("TEN LEVELS", 44, "#ffd23f")]),
        button("Pause", "II", (1, 1), (-30, -30), (100, 100), "#2d7fd3", [binding(GM, "pauseGame")],
               shortcut="Escape", font=48, navigable=False),
        # Giving up leaves the pause and fails the level, so its panel offers the restart.
        _end_panel("PausePanel", "PAUSED", "#ffffff", [("Resume", "RESUME", "resumeGame", "Return"),
                                                       ("Again", "RESTART", "restartGame", None),
                                                       ("GiveUp", "GIVE UP", ["resumeGame", "levelFailed"], None),
                                                       ("Home", "HOME", "backToMain", None)], back="Resume"),
        _end_panel("FailPanel", "LEVEL FAILED", "#ff6b5e", [("Again", "RESTART", "restartGame", "Return"),
                                                           ("Home", "HOME", "backToMain", None)]),
        _end_panel("CompletePanel", "LEVEL COMPLETE", "#8cff5a", [("Next", "NEXT", "nextLevel", "Return"),
                                                                 ("Home", "HOME", "backToMain", None)]),
    ])
    return {"objects": [
        game,
        obj("Starts", children=starts),
        obj("Levels", children=[_level_items(i) for i in range(len(LEVELS))]),
        obj("Maps", children=[_map(i) for i in range(len(LEVELS))]),
        vehicle,
        canvas,
        obj("Accessibility", comps=[comp("AutoThrottle")]),
        obj("RCC_Camera", tag="RCC_Camera", pos=[0, 4, -10],
            comps=[comp("VehicleCamera", camera="/RCC_Camera/RCCMainCamera", distance=9.5, height=3.4),
                   comp("SteadyViews")],
            children=[obj("RCCMainCamera", tag="MainCamera", rot=[-5, 0, 0],
                          comps=[comp("Camera", fieldOfView=60.0, nearClip=0.3, farClip=1200.0,
                                      cullingMask=0xFFFFFFFF & ~(1 << LAYER_MAP)),
                                 comp("AudioListener")])]),
        obj("Sun", pos=[0, 100, 0], rot=[50, -35, 0],
            comps=[comp("Light", lightType="Directional", color="#fff4dc", intensity=1.1, shadows=True)]),
        obj("Environment", comps=[comp("SceneRenderSettings", sky="Sky", fog=True, fogColor="#c9dcec",
                                       fogMode="Linear", fogStart=180.0, fogEnd=900.0, ambientLight="#8a93a6",
                                       sun="/Sun")]),
        obj("GroundPlate", pos=[0, -0.01, 150], scale=[800, 0.02, 500],
            comps=[comp("MeshRenderer", mesh="Box", material="Ground")]),
        obj("Ground", layer=LAYER_GROUND, comps=[comp("PlaneCollider")]),
    ]}


BUTTON_W, BUTTON_GAP = 220, 24
STRIP = "/Canvas/View/Strip"
VIEW_W = 1000
STRIP_W = len(LEVELS) * (BUTTON_W + BUTTON_GAP) + BUTTON_GAP


def _level_button(i):
    # Level one is always open; the others carry their lock icon as first child.
    pos = (BUTTON_GAP + i * (BUTTON_W + BUTTON_GAP), 0)  # its left edge: the pivot follows the anchor
    lock = obj("Lock", comps=[rect((1, 1), (-10, -10), (60, 60), pivot=(1, 1)), image("#e0403a", raycast=False)],
               children=[obj("Text", comps=[rect(stretch=(0, 0, 0, 0)), text("X", 36, "#ffffff")])])
    goal = "" if LEVELS[i][5] == "Player" else f"\npush the {PUSHED_NAME[LEVELS[i][5]]}"
    caption = obj("Label", comps=[rect(stretch=(0, 0, 0, 0)),
                                  text(f"{i + 1}\n{LEVELS[i][0]}{goal}", 30, "#ffffff")])
    kids = [caption] if i == 0 else [lock, caption]
    return button(f"Level{i + 1}", None, (0, 0.5), pos, (BUTTON_W, 300), "#2d7fd3",
                  [binding(LOCKS, "startLevel", i)], font=30, children=kids,
                  shortcut=str(i + 1) if i < 9 else "0", main=i == 0)


def _developer_page():
    """The maker's page, as the build's settings give it."""
    with open(os.path.join(CONTENT, "build.json"), encoding="utf-8") as f:
        return json.load(f)["settings"]["developerPage"]


DEVELOPER_PAGE = _developer_page()


def start_menu():
    # The strip is wider than its view: the scrollbar under it, dragged or stepped by the arrow
    # buttons, slides it. `moveLeft` moves the strip left (on to the later levels), so it sits on
    # the right-hand arrow.
    manager = comp("LevelLockManager", viewSlider="/Canvas/ScrollBar", slideValue=0.25,
                   buttons=[f"{STRIP}/Level{i + 1}" for i in range(1, len(LEVELS))])
    view = obj("View", comps=[rect((0.5, 0.5), (0, 30), (VIEW_W, 320)),
                              comp("ScrollView", content=STRIP, scrollbar="/Canvas/ScrollBar")],
               children=[obj("Strip", comps=[rect((0, 0.5), (0, 0), (STRIP_W, 320), pivot=(0, 0.5))],
                             children=[_level_button(i) for i in range(len(LEVELS))])])
    bar = obj("ScrollBar", comps=[rect((0.5, 0.5), (0, -155), (VIEW_W, 28)), image("#1d2b3f"),
                                  comp("Scrollbar", size=round(VIEW_W / STRIP_W, 4),
                                       handleRect="/Canvas/ScrollBar/Handle", navigable=False)],
              children=[obj("Handle", comps=[rect(stretch=(0, 0, 0, 0)), image("#20e0ff", raycast=False)])])
    return {"objects": [
        obj("LockScreen", comps=[manager, comp("SocailManager")]),
        obj("Camera", tag="MainCamera",
            comps=[comp("Camera", clearFlags="SolidColor", clearColor="#0b1320"), comp("AudioListener")]),
        obj("Canvas", comps=[comp("Canvas")], children=[
            obj("Title", comps=[rect((0.5, 1), (0, -20), (900, 110)), text("SELECT LEVEL", 80, "#ffd23f")]),
            view,
            bar,
            button("Previous", "<", (0.5, 0.5), (-VIEW_W / 2 - 70, 30), (90, 160), "#2d7fd3",
                   [binding(LOCKS, "moveRight")], shortcut="PageUp", font=60),
            button("Following", ">", (0.5, 0.5), (VIEW_W / 2 + 70, 30), (90, 160), "#2d7fd3",
                   [binding(LOCKS, "moveLeft")], shortcut="PageDown", font=60),
            button("Back", "BACK", (0, 0), (140, 55), (220, 80), "#6b7a90", [binding(LOCKS, "backToMain")],
                   shortcut="Escape", font=40, back=True),
            button("Missions", "MISSIONS", (1, 0), (-170, 55), (280, 80), "#2fbf5b",
                   [binding(LOCKS, "gotoLevel", MISSIONS_SCENE, component="SocailManager")], shortcut="M", font=40),
            button("MoreGames", "MORE GAMES", (0.5, 0), (-130, 55), (240, 80), "#1f8a8a",
                   [binding(LOCKS, "openThisLink", DEVELOPER_PAGE, component="SocailManager")], font=30),
            button("Quit", "QUIT", (0.5, 0), (130, 55), (240, 80), "#c0392b",
                   [binding(LOCKS, "quitGame", component="SocailManager")], font=30),
        ]),
    ]}


MISSIONS_SCENE = "TenLevelMissions"
MS = "/MissionScreen"
# One entry per level: what its mission asks.
MISSION_TEXTS = [
    f"Level {i + 1}, {LEVELS[i][0].title()}: " +
    (f"drive {LEVELS[i][1]} m down the road to the goal posts." if LEVELS[i][5] == "Player" else
     f"push the {PUSHED_NAME[LEVELS[i][5]]} {LEVELS[i][1]} m down the road between the goal posts.")
    for i in range(len(LEVELS))
]


def missions():
    """The mission selection screen: an entry button per level on the left, the chosen one's
    mission card on the right. Entries above the stored unlock are dimmed and marked locked."""
    n = len(LEVELS)
    entries = []
    for i in range(n):
        col, row = i % 2, i // 2
        lock = obj("Lock", comps=[rect((1, 1), (-6, -6), (26, 26), pivot=(1, 1)), image("#e0403a", raycast=False)])
        entries.append(button(f"Entry{i + 1}", None, (0.5, 0.5), (-400 + col * 210, 200 - row * 92), (200, 80),
                              "#2d7fd3", [binding(MS, "LevelDidSelected", i)], font=30, main=i == 0,
                              children=[lock, obj("Label", comps=[rect(stretch=(0, 0, 0, 0)),
                                                                  text(f"{i + 1}\n{LEVELS[i][0]}", 24)])]))
    cards = [obj(f"Mission{i + 1}", comps=[rect(stretch=(0, 0, 0, 0)), image(["#2d7fd3", "#2fbf5b"][i % 2])],
                 children=[obj("Title", comps=[rect((0.5, 1), (0, -50), (600, 80)),
                                               text(LEVELS[i][0], 50, "#ffffff")])])
             for i in range(n)]
    return {"objects": [
        obj("MissionScreen", comps=[
            comp("SelectionSceneHandler", MissionsGO="/Canvas/Card/Missions", ButtonsGO="/Canvas/Entries",
                 PlayButton="/Canvas/Select", LevelMissionTexts=MISSION_TEXTS,
                 LevelMissionLabel="/Canvas/Card/Description", LockText="/Canvas/Card/Locked"),
            comp("SocailManager")]),
        obj("Camera", tag="MainCamera",
            comps=[comp("Camera", clearFlags="SolidColor", clearColor="#0b1320"), comp("AudioListener")]),
        obj("Canvas", comps=[comp("Canvas")], children=[
            obj("Title", comps=[rect((0.5, 1), (0, -20), (900, 90)), text("MISSIONS", 64, "#ffd23f")]),
            obj("Entries", comps=[rect(stretch=(0, 0, 0, 0))], children=entries),
            obj("Card", comps=[rect((0.5, 0.5), (230, 0), (540, 420)), image("#1d2b3f")], children=[
                obj("Missions", comps=[rect((0.5, 1), (0, -10), (520, 130), pivot=(0.5, 1))], children=cards),
                obj("Description", comps=[rect((0.5, 0.5), (0, -20), (480, 160)),
                                          text(MISSION_TEXTS[0], 30, "#ffffff", "UpperLeft", bold=False)]),
                obj("Locked", active=False, comps=[rect((0.5, 0), (0, 40), (400, 60)),
                                                   text("LOCKED", 44, "#e0403a")]),
            ]),
            button("Select", "SELECT", (1, 0), (-170, 55), (280, 80), "#2fbf5b",
                   [binding(MS, "NextButtonPressed"), binding(MS, "gotoLevel", "startMenu", component="SocailManager")],
                   shortcut="Return", font=40),
            button("Back", "BACK", (0, 0), (140, 55), (220, 80), "#6b7a90",
                   [binding(MS, "BackButtonPressed"), binding(MS, "gotoLevel", "startMenu", component="SocailManager")],
                   shortcut="Escape", font=40, back=True),
        ]),
    ]}


def loading():
    # The bar shows the load's progress; it is a read-out, so the pointer cannot drag it.
    bar = "/Canvas/ProgressBar"
    return {"objects": [
        obj("Loading", comps=[comp("LoadingManager", LevelName=PLAY_SCENE, loadingSlider=bar)]),
        obj("Camera", tag="MainCamera",
            comps=[comp("Camera", clearFlags="SolidColor", clearColor="#0b1320"), comp("AudioListener")]),
        obj("Canvas", comps=[comp("Canvas")], children=[
            obj("Text", comps=[rect((0.5, 0.5), (0, 40), (600, 100)), text("LOADING...", 56, "#ffffff")]),
            obj("ProgressBar", comps=[rect((0.5, 0.5), (0, -60), (600, 26)), image("#1d2b3f"),
                                      comp("Slider", interactable=False, disabledColor="#ffffff", fillRect=f"{bar}/Fill")], children=[
                obj("Fill", comps=[rect(stretch=(4, 4, 4, 4)), image("#20e0ff", raycast=False)]),
            ]),
        ]),
    ]}
