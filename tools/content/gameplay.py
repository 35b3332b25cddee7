"""The gameplay scene "GamePlayVortrel": the gameplay controller, the twenty levels, the eleven
vehicles, the sounds, the canvas, the driving controls, the cameras, the light and the sky.
(docs/behaviours-play.md lists what each behaviour expects.)"""
import briefs
import cues
import hud
import levels as L
import reflection
import vehicles as V
import weather
from scenekit import obj, comp, mesh, LAYER_GROUND, LAYER_MAP

GP = "/GamePlayController"


def controller():
    c = "/Canvas"
    return obj("GamePlayController", comps=[
        comp("TruckGamePlay",
             RCC_Canves="/RCC_Canves",
             TLevels=[f"/Levels/Level{i}" for i in range(20)],
             RickShaws=[f"/Vehicles/Vehicle{i}" for i in range(len(V.VEHICLES))],
             GameCompleteController=f"{c}/CompletePanel", GameOverController=f"{c}/FailPanel",
             PausedController=f"{c}/PausePanel", GameSounds="/GameSounds", loading=f"{c}/Loading",
             RateUsDlg=f"{c}/RateUs",
             CompleteTimeText=f"{c}/CompletePanel/Window/Time/Value",
             CompleteBestText=f"{c}/CompletePanel/Window/Time/Best",
             CompleteLevelText=f"{c}/CompletePanel/Window/Level/Value",
             CompleteCoinText=f"{c}/CompletePanel/Window/Earned/Value",
             CompleteTotalCoinsText=f"{c}/CompletePanel/Window/Total/Value",
             FailedTimeText=f"{c}/FailPanel/Window/Time/Value",
             FailedLevelText=f"{c}/FailPanel/Window/Level/Value",
             FailedTotalCoinsText=f"{c}/FailPanel/Window/Total/Value",
             FailedReasonText=f"{c}/FailPanel/Window/Reason",
             GamePlayTimeText=f"{c}/HUD/Clock/Value", GamePlayCoinText=f"{c}/HUD/Coins/Value",
             LifeText=f"{c}/HUD/Lives/Value",
             SkyBox1="SkyBox1", SkyBox2="SkyBox2", SkyBox3="SkyBox3",
             smallBannerObject="/SmallBanner"),
        comp("FirebaseCallScript"),
    ])


def vehicles():
    kids = []
    for i in range(len(V.VEHICLES)):
        # Parked apart, off every road, until the controller places the chosen one.
        # Switched on, the chosen one hands itself to the map camera to follow.
        kids.append({"prefab": f"prefabs/vehicles/Vehicle{i}.json", "name": f"Vehicle{i}", "active": False,
                     "position": [-480 + i * 14, 0.1, 480],
                     "components": [comp("setMapCamera", rccCameraFollow="/MapCamera")]})
    return obj("Vehicles", children=kids)


def sounds():
    return [
        obj("GameSounds", comps=[comp("SoundController", ButtonAudioClip="button_click")]),
        obj("Ambience", comps=[
            # By level group: 0, 2, 4 leave town for the open road; 1, 3, 5, 8 are in town;
            # 6, 7, 9, 10 are out in the country. The others keep the source's clip.
            comp("AudioSource", clip="ambience_outskirts", loop=True, playOnAwake=True, volume=0.5),
            comp("AudioHandler", audiosource="/Ambience",
                 clips=["ambience_outskirts", "ambience_city", "ambience_birds"]),
        ]),
        obj("HappySound", comps=[
            comp("AudioSource", playOnAwake=False, volume=0.9),
            comp("HappySoundScript", audioSource="/HappySound", happyAudioClips=["cheer_1", "cheer_2", "cheer_3"],
                 FireWorkSound="fireworks", EatSound="eat_sound", WaterSplash="water_splash",
                 NosPickJoy="nitro_cheer"),
        ]),
        obj("HitSound", comps=[comp("BusSoundController", hitSourceClip="hit_sound")]),
    ]


def cameras():
    return [
        obj("RCC_Camera", tag="RCC_Camera", pos=[0, 4, -10],
            # Far enough back that the bus and the truck leave the road ahead in view.
            comps=[comp("VehicleCamera", camera="/RCC_Camera/RCCMainCamera", distance=9.5, height=3.4),
                   comp("SteadyViews")],
            children=[
            obj("RCCMainCamera", tag="MainCamera", rot=[-5, 0, 0],
                comps=[comp("Camera", fieldOfView=60.0, nearClip=0.3, farClip=1200.0, depth=0.0,
                            cullingMask=0xFFFFFFFF & ~(1 << LAYER_MAP)),
                       comp("AudioListener")] + reflection.managers()),
        ]),
        # Top-down over the player's vehicle, north up; sees the map layer only. Low, so the haze
        # of the level (which starts farther off) leaves the map clear. Half its height is a
        # little more than the edge markers' reach (250 m), so a far target's pin stays inside.
        obj("MapCamera", pos=[0, 55, 0], rot=[90, 0, 0],
            comps=[comp("Camera", orthographic=True, orthographicSize=280.0, nearClip=1.0, farClip=120.0,
                        depth=2.0, viewport=[0.01, 0.58, 0.22, 0.39], clearFlags="SolidColor",
                        clearColor="#1b2f1b", cullingMask=["MapMarker"]),
                   comp("RadarCameraFollow", distance=1.0, height=55.0, rotationDamping=0.0, heightDamping=0.0)]),
    ]


# The colour-safe palette's swaps: checkpoints, hazards, failure zones and pickups.
SAFE_MATERIALS = [("Checkpoint", "SafeCheckpoint"), ("Hazard", "SafeHazard"), ("FailZone", "SafeFailZone"),
                  ("Coin", "SafePickup"), ("Nitro", "SafePickup")]


def accessibility():
    """The presets that act on the whole level: auto-accelerate and the colour-safe palette."""
    return obj("Accessibility", comps=[
        comp("AutoThrottle"),
        comp("SafePalette", to=[t for _f, t in SAFE_MATERIALS], markName="SafeMark",
             **{"from": [f for f, _t in SAFE_MATERIALS]}),
    ])


def target_arrow():
    """A chevron floating over the player's car that turns towards what to drive for next."""
    def bar(name, x, z, yaw, length):
        return obj(name, pos=[x, 0, z], rot=[0, yaw, 0], scale=[0.38, 0.22, length],
                   comps=[mesh("Box", "PointerArrow", shadows=False)])
    # Tipped nose-up, so the chase camera behind and below it sees its face, not its edge.
    arrow = obj("Arrow", active=False, rot=[-50, 0, 0], children=[
        bar("Shaft", 0, -0.55, 0, 1.5),
        bar("HeadL", -0.36, 0.42, 40, 1.15),
        bar("HeadR", 0.36, 0.42, -40, 1.15),
    ])
    return obj("TargetArrow", comps=[comp("TargetArrow", arrow="/TargetArrow/Arrow", height=3.4)], children=[arrow])


def environment():
    return [
        obj("Sun", pos=[0, 100, 0], rot=[50, -35, 0],
            comps=[comp("Light", lightType="Directional", color="#fff4dc", intensity=1.1, shadows=True)]),
        obj("Environment", comps=[
            comp("SceneRenderSettings", sky="Sky", fog=True, fogColor="#c9dcec", fogMode="Linear",
                 fogStart=180.0, fogEnd=900.0, ambientLight="#8a93a6", sun="/Sun"),
        ]),
        # The ground under everything: an endless static plane, so no car falls out of the world.
        obj("Ground", layer=LAYER_GROUND, comps=[comp("PlaneCollider")]),
    ]


def intro():
    """The intro cut-scene (StartSceneScript): a camera sweeps down over the town for 9 s, drawn
    over the driving camera and under the map; 2 s later the cut-scene object goes."""
    sweep = {"states": [{"name": "Sweep", "loop": False,
                         "position": [[0, [-120, 70, -160]], [9, [0, 14, -40]]],
                         "rotation": [[0, [28, 35, 0]], [9, [12, 0, 0]]]}]}
    return obj("IntroCutScene", comps=[comp("StartSceneScript", SceneCam="/IntroCutScene/SceneCam")], children=[
        obj("SceneCam", active=False, pos=[-120, 70, -160], rot=[28, 35, 0], comps=[
            comp("Camera", fieldOfView=55.0, nearClip=0.3, farClip=1200.0, depth=1.0,
                 cullingMask=0xFFFFFFFF & ~(1 << LAYER_MAP)),
            comp("Animator", controller=sweep)]),
    ])


def scene():
    lvls = L.all_levels()
    objects = [controller(), obj("Levels", children=[briefs.dress(weather.dress(lv)) for lv in lvls]), vehicles()]
    objects += sounds()
    controls = hud.driving_controls()
    objects.append(hud.canvas(controls))
    # The small banner shows while driving; the controller hides it under the panels.
    objects.append(obj("SmallBanner", comps=[comp("AdsShow", adsType=0, adPosition=1)]))
    objects.append(controls)
    objects.append(accessibility())
    objects += cameras()
    objects.append(target_arrow())
    objects.append(intro())
    objects += environment()
    weather.attach(objects)
    cues.attach(objects)
    return {"objects": objects}, lvls
