"""Weather and environment pieces of the gameplay scene (docs/behaviours-weather.md):

- the main weather: snow and rain particles riding with the driving camera, off until a level's
  enabler asks for them;
- the screen: the rain overlay with its cleaning button and wiper, and the snow effect, switched
  by the weather detecter;
- per level: the enabler with the level's flags, and the environment setting whose groups are the
  level's own objects sorted by what they are made of, for the green and snow re-skins and the
  wet roads of rain.
"""
from scenekit import obj, comp, mesh, rect, image, text, binding, LAYER_MAP

CANVAS = "/Canvas"
OVERLAY = f"{CANVAS}/RainEffect"
WIPER = f"{CANVAS}/Wiper"
CLEANING = f"{CANVAS}/CleaningButton"
SNOW_EFFECT = f"{CANVAS}/SnowEffect"
WEATHER = "/RCC_Camera/Weather"

# What each re-skin group is made of, by the material the level's builders give it.
GROUPS = {
    "Road": ("Asphalt", "Road", "SnowPacked"),
    "RoadEnd": ("RoadEnd",),
    "ParkingArea": ("ParkingArea", "Sidewalk"),
    "Trees": ("TreeLeaves", "SnowTrees"),
    "Wood": ("TreeTrunk", "SnowWood"),
    "Rocks": ("Rock", "SnowRocks"),
    "Homes": ("HouseWall", "Brick", "SnowHomes"),
}
# The level's own ground plane, whatever it is made of, and flats of earth and grass.
GROUND_MATERIALS = ("Ground", "Grass", "Dirt", "Sand", "SnowGround")


def enabler(lv, snow=False, rain=False):
    """The level's weather: one enabler among its props."""
    lv.place(obj("Weather", comps=[comp("WeatherEnabler", SnowWeatherOn=snow, RainWeatherOn=rain)]))


def main_weather():
    """Rides inside the driving camera's rig, so the drops and flakes fall around the view wherever
    the car goes. Rain: fast, thin streaks ahead of the camera; snow: slow, soft flakes."""
    rain = obj("RainParticals", pos=[0, 11, 9], comps=[comp(
        "ParticleSystem", emissionRate=1600.0, lifetime=0.75, startSpeed=-22.0, startSize=0.045,
        startColor="#e4eefaff", endColor="#e4eefac0", maxParticles=1600, shape="Box", boxSize=[34, 1, 36],
        simulationSpace="Local", material="Rain", velocityStretch=0.06)])
    snow = obj("SnowParticals", pos=[0, 9, 8], comps=[comp(
        "ParticleSystem", emissionRate=420.0, lifetime=4.0, startSpeed=-2.8, startSize=0.32, endSizeScale=0.8,
        startColor="#ffffffee", endColor="#ffffffb0", maxParticles=1500, shape="Box", boxSize=[46, 1, 48],
        simulationSpace="Local", material="Snow")])
    # Low on the road ahead: spray thrown up in the rain, snow blowing along the ground.
    spray = obj("RoadSpray", pos=[0, -3.2, 12], comps=[comp(
        "ParticleSystem", emissionRate=260.0, lifetime=0.5, startSpeed=2.5, startSize=0.18, endSizeScale=1.8,
        startColor="#dfe8f0a0", endColor="#dfe8f000", maxParticles=300, shape="Box", boxSize=[16, 0.2, 14],
        coneAngle=30.0, material="Rain")])
    drift = obj("SnowDrift", pos=[0, -3.0, 12], comps=[comp(
        "ParticleSystem", emissionRate=160.0, lifetime=2.0, startSpeed=3.0, startSize=0.25, endSizeScale=1.5,
        startColor="#ffffffc0", endColor="#ffffff00", maxParticles=400, shape="Box", boxSize=[20, 0.4, 18],
        coneAngle=80.0, material="Snow")])
    ground = obj("GroundWeather", comps=[comp("WeatherScript", SnowParticals=f"{WEATHER}/GroundWeather/SnowDrift",
                                              RainParticals=f"{WEATHER}/GroundWeather/RoadSpray")],
                 children=[spray, drift])
    return obj("Weather", comps=[
        comp("WeatherScriptForMain", SnowParticals=f"{WEATHER}/SnowParticals", RainParticals=f"{WEATHER}/RainParticals"),
    ], children=[rain, snow, ground])


def screen_under_hud():
    """Drawn under the HUD: the rain overlay and the wiper that clears it, the snow effect."""
    overlay = obj("RainEffect", active=False, comps=[
        rect(stretch=(0, 0, 0, 0)), image("#ffffff00", "rain drops", raycast=False),
        comp("RainEffect", waitTime=10.0, repeatTime=5.0, rainImage=OVERLAY, CleaningButton=CLEANING, Wiper=WIPER,
             CleanCue=f"{CLEANING}/CleanCue"),
    ])
    wiper = obj("Wiper", active=False, comps=[
        comp("RectTransform", anchorMin=[0.47, -0.05], anchorMax=[0.53, 1.05], anchoredPosition=[0, 0],
             sizeDelta=[0, 0]),
        image("#1a1c20f0", "wiper blade", raycast=False),
        comp("WiperSweep", framesPerPass=50, **{"from": -0.05}, to=1.05, width=0.05),
    ])
    snow = obj("SnowEffect", active=False, comps=[rect(stretch=(0, 0, 0, 0)), image("#ffffffc8", "frost", raycast=False)])
    detecter = obj("WeatherEffects", comps=[comp("WeatherDetecter", RainEffect=OVERLAY, SnowEffect=SNOW_EFFECT)])
    return [overlay, wiper, snow, detecter]


def cleaning_button():
    """Shown over a full screen of rain, at the right edge between the top buttons and the nitro."""
    return obj("CleaningButton", active=False, comps=[
        rect((1, 0.5), (-100, 150), (150, 150)), image("#1e6fd0e8", "circle"),
        comp("Button", onClick=[binding(OVERLAY, "RainCleaning")], shortcut="Q"),
    ], children=[
        obj("Icon", comps=[rect((0.5, 0.5), (0, 22), (76, 76)), image("#ffffff", "wiper icon", raycast=False)]),
        obj("Caption", comps=[rect((0.5, 0), (0, 22), (140, 40)), text("WIPE", 28, "#ffffff")]),
        # Sound made visible: the rain's call to clean the screen, written on the button's top.
        obj("CleanCue", active=False, comps=[rect((0.5, 1), (0, -4), (146, 48)),
                                             image("#000000e0", "rounded rect", raycast=False)], children=[
            obj("Text", comps=[rect(stretch=(4, 2, 4, 2)), text("CLEAN THE\nSCREEN", 17, "#ffd23f")])]),
    ])


def attach(objects):
    """Puts the weather into the gameplay scene's objects: the particles into the camera rig, the
    screen effects under the HUD and the cleaning button above it."""
    by_name = {o["name"]: o for o in objects}
    by_name["RCC_Camera"].setdefault("children", []).append(main_weather())
    canvas = by_name["Canvas"].setdefault("children", [])
    canvas[0:0] = screen_under_hud()
    hud_at = next(i for i, c in enumerate(canvas) if c["name"] == "HUD")
    canvas.insert(hud_at + 1, cleaning_button())


# ---- the environment of each level ----------------------------------------------------------

def _walk(o, path, out):
    for c in o.get("components", []):
        if c.get("type") == "MeshRenderer":
            out.append((path, o, c.get("material")))
    for ch in o.get("children", []):
        _walk(ch, f"{path}/{ch['name']}", out)


def environment(level, level_path):
    """The environment setting of a built level: its objects sorted into the eight re-skin groups,
    the green and snow material of each group, and the wet road for rain."""
    found = []
    _walk(level, level_path, found)
    groups = {g: [] for g in ("Road", "Ground", "Trees", "Wood", "ParkingArea", "RoadEnd", "Rocks", "Homes")}
    for path, o, material in found:
        if path == f"{level_path}/Ground" or (material in GROUND_MATERIALS and path.startswith(f"{level_path}/Props/")
                                              and o.get("components", [{}])[0].get("mesh") == "Plane"):
            groups["Ground"].append(path)
            continue
        if material in ("Asphalt", "Road", "SnowPacked") and not path.startswith(f"{level_path}/Roads/"):
            continue  # asphalt that is not a road: a yard, a square
        for g, materials in GROUPS.items():
            if material in materials:
                groups[g].append(path)
                break
    fields = {}
    for g, paths in groups.items():
        fields[g] = paths
        fields[f"Green{g}"] = f"Green{g}"
        fields[f"Snow{g}"] = f"Snow{g}"
    fields["WetRoad"] = "WetRoad"
    # The corner map's ground in each re-skin, over the level's own: off until a re-skin shows one.
    me = f"{level_path}/EnvironmentSetting"
    maps = [obj(name, active=False, layer=LAYER_MAP, pos=[0, -0.5, 0], scale=[200, 1, 200],
                comps=[mesh("Plane", material, False)]) for name, material in (("GreenMap", "MapGreen"),
                                                                                 ("SnowMap", "MapSnow"))]
    fields["GreenMap"] = f"{me}/GreenMap"
    fields["SnowMap"] = f"{me}/SnowMap"
    # The stored rain lets the main rain fall on any level at once.
    return obj("EnvironmentSetting", comps=[comp("EnviormentSetting", RainActive=f"{WEATHER}/RainParticals",
                                                 BlackOut=f"{CANVAS}/Loading", **fields)], children=maps)


def dress(lv):
    """Builds a level with its environment setting."""
    level = lv.build()
    level.setdefault("children", []).append(environment(level, lv.path))
    return level


# ---- level 18, the grand finale: the long loop with traffic and police in the rain -----------

FINALE_WIDTH = 24
FINALE_LANE = 9.5   # metres off the centre: the traffic's lanes
FINALE_PACE = 20.0
# name, kind ("nav" steers itself, "ai" drives), where, facing, speed (m/s for "nav", km/h for "ai")
FINALE_POLICE = [("PoliceCar1", "nav", (-350, -470), 0, 9.0),
                 ("PoliceCar2", "nav", (-480, -380), 30, 8.0),
                 ("PoliceCar3", "ai", (-350, -520), 0, 70.0)]


def finale_traffic(lv, p, per_lane=9):
    """Traffic both ways in the outer lanes, and the checks that arm every vehicle against it."""
    import chase
    import vehicles as V
    same = chase.lane(p, FINALE_LANE, step=6.0)
    against = chase.lane(p, -FINALE_LANE, step=6.0, reverse=True)
    cars = []
    for i in range(per_lane):
        cars.append(chase.traffic_car(f"Traffic{len(cars)}", i, same, i * len(same) // per_lane + 12,
                                      9.0 + (i % 3)))
        cars.append(chase.traffic_car(f"Traffic{len(cars)}", i + 3, against, (i * len(against)) // per_lane + 5,
                                      10.0 + (i % 2) * 1.5))
    return [obj("Traffic", children=cars), chase.traffic_checks(lv.path, len(V.VEHICLES))]


def finale_police(lv):
    """The police start behind the start line and follow the car round the loop."""
    import chase
    base = lv.path + "/Props"
    cars = []
    for name, kind, (x, z), yaw, speed in FINALE_POLICE:
        make = chase.police_navmesh if kind == "nav" else chase.police_ai
        cars.append(make(name, base, [x, 0.05, z], yaw, speed))
    reset = obj("PoliceResetPoint", tag="PoliceResetPoint", pos=[-350, 0.05, -430])
    return obj("Police", children=cars + [reset])
