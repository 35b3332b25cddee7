"""The boot scene (build position 0) and the quick start menu "MainMenuVortrel"."""
import levels as L
import vehicles as V
from scenekit import obj, comp, rect, image, text, button, binding, panel, LAYER_MAP

MENU = "/Menu"


def _music():
    return obj("MenuMusic", comps=[comp("AudioSource", clip="menu_music", loop=True, playOnAwake=True, volume=0.6),
                                   comp("MusicManager")])


def _arrow(name, caption, x, y, method):
    return button(name, caption, (0.5, 0.5), (x, y), (110, 110), "#2d7fd3", [binding(MENU, method)], font=64,
                  pivot=(0.5, 0.5))


def main_menu():
    names = [b().title for b in L.BUILDERS]
    vnames = [v[0].upper() for v in V.VEHICLES]
    models = []
    for i in range(len(V.VEHICLES)):
        # Showroom models: the car on the turntable only; nothing drives or sounds.
        models.append({"prefab": f"prefabs/vehicles/Vehicle{i}.json", "name": f"Model{i}", "tag": "Untagged",
                       "active": False, "position": [0, 0.6, 0],
                       "overrides": {"": {"components": {"Rigidbody": {"isKinematic": True, "useGravity": False},
                                                         "VehicleController": {"enabled": False},
                                                         "AudioSource": {"playOnAwake": False}}}}})
    menu = comp("QuickStartMenu", levelNames=names, vehicleNames=vnames,
                levelText="/Canvas/LevelPicker/Name", vehicleText="/Canvas/VehiclePicker/Name",
                lockedMark="/Canvas/LevelPicker/Locked", playButton="/Canvas/Play",
                vehicleModels=[f"/Showroom/Model{i}" for i in range(len(V.VEHICLES))],
                loading="/Canvas/Loading", clickSound="/GameSounds", turnSpeed=25.0)
    picker_plate = "#0b1320c8"
    return {"objects": [
        obj("Menu", comps=[menu, comp("FirebaseCallScript")]),
        obj("GameSounds", comps=[comp("SoundController", ButtonAudioClip="button_click")]),
        _music(),
        obj("Showroom", children=[
            obj("Turntable", pos=[0, 0.3, 0], scale=[14, 0.3, 14], comps=[comp("MeshRenderer", mesh="Cylinder",
                                                                              material="Chrome")]),
            obj("Floor", scale=[6, 1, 6], comps=[comp("MeshRenderer", mesh="Plane", material="ParkingArea")]),
            obj("BackWall", pos=[-20, 10, 22], rot=[0, -34, 0], scale=[90, 20, 1],
                comps=[comp("MeshRenderer", mesh="Box", material="Brick")]),
        ] + models),
        obj("Sun", rot=[45, -30, 0], comps=[comp("Light", lightType="Directional", intensity=1.15)]),
        obj("Environment", comps=[comp("SceneRenderSettings", sky="SkyBox1", ambientLight="#9aa3b6",
                                       sun="/Sun")]),
        # The models' map icons stay out of this view.
        obj("Camera", tag="MainCamera", pos=[5.5, 3.2, -8.5], rot=[14, -33, 0],
            comps=[comp("Camera", fieldOfView=50.0, cullingMask=0xFFFFFFFF & ~(1 << LAYER_MAP)),
                   comp("AudioListener")]),
        obj("Canvas", comps=[comp("Canvas")], children=[
            obj("Title", comps=[rect((0.5, 1), (0, -20), (900, 110)), text("VORTREL", 90, "#ffd23f")]),
            obj("LevelPicker", comps=[rect((0, 0.5), (40, 120), (520, 200), pivot=(0, 0.5)), image(picker_plate)],
                children=[
                    obj("Caption", comps=[rect((0.5, 1), (0, -10), (500, 44)), text("LEVEL", 32, "#c9d6e3", bold=False)]),
                    obj("Name", comps=[rect((0.5, 0.5), (0, -14), (280, 130)), text("LEVEL 1 / 20", 38, "#ffffff")]),
                    _arrow("Previous", "<", -195, -14, "PreviousLevel"),
                    _arrow("Next", ">", 195, -14, "NextLevel"),
                    obj("Locked", active=False, comps=[rect((0.5, 0), (0, -26), (300, 50)), image("#e0403a")],
                        children=[obj("Text", comps=[rect(stretch=(0, 0, 0, 0)), text("LOCKED", 32, "#ffffff")])]),
                ]),
            obj("VehiclePicker", comps=[rect((0, 0.5), (40, -130), (520, 200), pivot=(0, 0.5)), image(picker_plate)],
                children=[
                    obj("Caption", comps=[rect((0.5, 1), (0, -10), (500, 44)),
                                          text("VEHICLE", 32, "#c9d6e3", bold=False)]),
                    obj("Name", comps=[rect((0.5, 0.5), (0, -14), (280, 130)), text(vnames[0], 44, "#ffffff")]),
                    _arrow("Previous", "<", -195, -14, "PreviousVehicle"),
                    _arrow("Next", ">", 195, -14, "NextVehicle"),
                ]),
            button("TenLevels", "10 LEVELS", (1, 0), (-360, 40), (300, 120), "#ff8a00",
                   [binding(MENU, "TenLevels")], shortcut="T", font=44),
            button("Play", "PLAY", (1, 0), (-40, 40), (300, 120), "#2fbf5b", [binding(MENU, "Play")],
                   shortcut="Return", font=56),
            panel("Loading", "#0b1320", [
                obj("Text", comps=[rect((0.5, 0.5), (0, 0), (600, 100)), text("LOADING...", 56, "#ffffff")]),
            ], active=False),
        ]),
    ]}
