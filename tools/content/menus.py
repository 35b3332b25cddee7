"""The main menu scene "MainMenuVortrel": the main menu with
its daily reward and exit dialog, the showroom, the vehicle and environment panels, the level
list and the settings. Each screen marks its main button (the keyboard and pad focus starts there;
it also answers Return) and its back button (Escape or the pad's B presses it)."""
import levels as L
import vehicles as V
from consent import consent_panel, privacy_panel, privacy_button
from panels import ad, SMALL_BANNER, MEDIUM_BANNER, BOTTOM_LEFT
from scenekit import obj, comp, rect, image, text, button, binding, panel, label, LAYER_MAP

MENU = "/Menu"


def _music():
    return obj("MenuMusic", comps=[comp("AudioSource", clip="menu_music", loop=True, playOnAwake=True, volume=0.6),
                                   comp("MusicManager")])


# ---- main menu scene ------------------------------------------------------------------------

MENU = "/Menu"
CANVAS = "/Canvas"
MAIN = CANVAS + "/MainPanel"
VEH = CANVAS + "/VehiclePanel"
ENV = CANVAS + "/EnvPanel"
LEVELS = CANVAS + "/LevelPanel"
SETTINGS = CANVAS + "/SettingsPanel"
GRAPHICS = CANVAS + "/GraphicsPanel"
ACCESS = CANVAS + "/AccessibilityPanel"
SOUND = CANVAS + "/SoundPanel"
CONTROLS = CANVAS + "/ControlsPanel"
DAILY = CANVAS + "/DailyRewardPanel"
EXIT = CANVAS + "/ExitDialog"
LOADING = CANVAS + "/LoadingSpin"
BLACKOUT = CANVAS + "/BlackOut"
SHOWROOM = "/Showroom"
DISPLAY = SHOWROOM + "/Display"

WINDOW = "#15263a"
PLATE = "#0b1320c8"
COIN_PLATE = "#22364dd0"
GREEN = "#2fbf5b"
BLUE = "#2d7fd3"
GREY = "#56606b"
ORANGE = "#ff8a00"
PURPLE = "#7a3fb8"
GOLD = "#ffd23f"
TOP_LEFT = 2  # a banner's position code
SOFT = "#c9d6e3"

# Coins of each vehicle in the showroom; vehicle 0 is owned from the start.
PRICES = [0, 400, 800, 1200, 1500, 1800, 2200, 2600, 3000, 3500, 4000]
MOUNTAIN_PRICE = 300
LEVELS_PER_TAB = 10
DRIVE = ["REAR", "FRONT", "4x4"]


def _coins(name, x=-30, y=-30):
    """The coin balance in a panel's top right corner."""
    return obj(name, comps=[rect((1, 1), (x, y), (260, 70)), image(COIN_PLATE, "rounded rect")], children=[
        obj("Icon", comps=[rect((0, 0.5), (38, 0), (44, 44), pivot=(0.5, 0.5)), image(GOLD, "coin", raycast=False)]),
        obj("Value", comps=[rect((1, 0.5), (-18, 0), (180, 60)), text("0", 38, "#ffffff", "MiddleRight")]),
    ])


def _title(value, y=-30, size=54, color=GOLD):
    return obj("Title", comps=[rect((0.5, 1), (0, y), (760, 90)), text(value, size, color)])


def _back(binds, pos=(30, -30)):
    return button("Back", "BACK", (0, 1), pos, (180, 80), GREY, binds, shortcut="Escape", font=32, back=True)


def _main_panel():
    big = (300, 120)
    return panel("MainPanel", None, [
        button("Career", "CAREER", (0.5, 0.5), (-165, 60), big, GREEN, [binding(MENU, "CarrerModeClick")],
               shortcut="Return", font=48, main=True),
        button("Free", "FREE DRIVE", (0.5, 0.5), (165, 60), big, BLUE,
               [binding(MENU, "FreeClick"), binding(MENU, "FreeModeClick")], font=44),
        button("Daily", "DAILY REWARD", (0.5, 0.5), (-220, -80), (200, 90), ORANGE, [binding(MENU, "GetDailyReward")],
               font=28),
        button("TenLevels", "10 LEVELS", (0.5, 0.5), (0, -80), (200, 90), PURPLE,
               [binding(MENU, "gotoLevel", "startMenu", component="SocailManager")], shortcut="T", font=30),
        button("Settings", "SETTINGS", (0.5, 0.5), (220, -80), (200, 90), GREY, [binding(MENU, "Settings")], font=30),
        button("Rate", "RATE US", (0.5, 0), (-220, 40), (200, 80), "#c0392b", [binding(MENU, "RateUs")], font=28),
        button("MoreApps", "MORE GAMES", (0.5, 0), (0, 40), (200, 80), "#1f8a8a", [binding(MENU, "MoreAppsClick")],
               font=28),
        # The exit dialog is this screen's way back.
        button("Back", "EXIT", (0.5, 0), (220, 40), (200, 80), GREY, [binding(MENU, "GameExit")], shortcut="Escape",
               font=28, back=True),
        obj("Logo", comps=[rect((0.5, 1), (0, -40), (900, 130)), text("VORTREL", 110, GOLD)]),
        obj("Tagline", comps=[rect((0.5, 1), (0, -165), (900, 50)), text("DRIVING MISSIONS", 34, "#20e0ff")]),
        obj("SoundIcon", comps=[rect((1, 1), (-40, -40), (60, 60)), image(GOLD, "speaker", raycast=False)]),
    ], extra_comps=[ad(SMALL_BANNER, TOP_LEFT)])


def _stat(name, caption, value, y):
    return obj(name, comps=[rect((0.5, 1), (0, y), (400, 40))], children=[
        obj("Caption", comps=[rect((0, 0.5), (16, 0), (220, 40)), text(caption, 26, SOFT, "MiddleLeft", False)]),
        obj("Value", comps=[rect((1, 0.5), (-16, 0), (180, 40)), text(value, 28, "#ffffff", "MiddleRight")]),
    ])


def _measured():
    # The figures the car drives, written by the vehicle-figures test (VEHICLE_FIGURES_OUT),
    # so the showroom never claims more than the car does.
    import json, os
    with open(os.path.join(os.path.dirname(__file__), "vehicle_figures.json")) as f:
        return json.load(f)


def _details(i):
    name, _c, _s, length, _w, _h, _r, mass, torque, _top, grip, _steer, drive, _x = V.VEHICLES[i]
    measured = _measured()[i]
    return obj(f"Details{i}", active=i == 0, comps=[rect((0, 0), (30, 30), (420, 250)), image(PLATE)], children=[
        obj("Name", comps=[rect((0.5, 1), (0, -10), (400, 60)), text(name.upper(), 44, "#ffffff")]),
        _stat("Speed", "Top speed", f"{measured['topKmh']:.0f} km/h", -80),
        _stat("Sprint", "0-100 km/h", f"{measured['zeroTo100']:.1f} s", -122),
        _stat("Mass", "Mass", f"{mass} kg", -164),
        _stat("Drive", "Drive", DRIVE[drive], -206),
    ])


# The vehicle panel's two vehicles sold for coins ("LockBus1", "LockBus2"): showroom vehicles,
# owned on both screens once bought on either, at the showroom's price.
SOLD_VEHICLES = [9, 10]


def _sold_vehicle(k, vehicle, anchor, x):
    """A sold vehicle's button: a press drives it (SelectBusNum) once bought. Child 0 is its lock,
    itself the buy button, drawn over the whole plate until the vehicle is bought; the plate's own
    text sits on the plate, beneath it."""
    name = V.VEHICLES[vehicle][0].upper()
    price = PRICES[vehicle]
    # Buying spends coins, so the focus never lands on it by itself.
    lock = spending(button("Lock", None, (0.5, 0.5), (0, 0), (300, 110), "#101a26",
                  [binding(VEH, f"PurchaseBus{k}", price, "BusSelection")], children=[
        obj("Icon", comps=[rect((0, 0.5), (44, 0), (48, 48), pivot=(0.5, 0.5)), image(GOLD, "lock", raycast=False)]),
        obj("Text", comps=[rect((1, 0.5), (-16, 0), (210, 96), pivot=(1, 0.5)),
                           text(f"{name}\nBUY {price}", 28, GOLD, "MiddleRight")]),
    ]))
    return button(f"LockBus{k}", None, anchor, (x, -125), (300, 110), PURPLE,
                  [binding(VEH, "SelectBusNum", vehicle, "BusSelection")], children=[lock],
                  extra_comps=[text(f"{name}\nTAP TO DRIVE", 28, "#ffffff")])


def _vehicle_panel():
    n = len(V.VEHICLES)
    arrows = []
    for name, caption, anchor, x, method, down, up in (
            ("Left", "<", (0, 0.5), 95, "MoveLeft", "Onpointleft_Move", "OFFpointleft_Move"),
            ("Right", ">", (1, 0.5), -95, "MoveRight", "OnpointRight_Move", "OFFnpointRight_Move")):
        # The arrow itself is white: holding it tints it red.
        arrows.append(obj(name + "Plate", comps=[rect(anchor, (x, 40), (120, 120), pivot=(0.5, 0.5)),
                                                 image(PLATE, "circle", raycast=False)]))
        b = showroom_arrow(button(name, None, anchor, (x, 40), (90, 90), "#ffffff",
                                  [binding(VEH, method, component="CarMovingScript")], pivot=(0.5, 0.5),
                                  sprite="arrow left" if name == "Left" else "arrow right"), name)
        btn = b["components"][2]
        btn["onPointerDown"] = [binding(VEH, down, component="CarMovingScript")]
        btn["onPointerUp"] = [binding(VEH, up, component="CarMovingScript")]
        arrows.append(b)
    car_moving = comp("CarMovingScript", RotationObj=DISPLAY, BusCounter=0,
                      CarDetails=[f"{VEH}/Details/Details{i}" for i in range(n)], playButton=f"{VEH}/Play",
                      GameSounds="/GameSounds", CarCoins=PRICES[:n], unlockButton=f"{VEH}/Buy",
                      coinsText=f"{VEH}/Coins/Value", LifeText=f"{VEH}/Number/Value", DontEnoughCoins=f"{VEH}/Price",
                      DonthavecoinsButton=f"{VEH}/Locked", Cars=[f"{DISPLAY}/Model{i}" for i in range(n)],
                      DontHaveEnoughCoin=f"{VEH}/NotEnough", Left_move=f"{VEH}/Left", Right_Move=f"{VEH}/Right",
                      turnSpeed=20.0)
    bus = comp("BusSelection", BlackOut=BLACKOUT, TotalCoins=f"{VEH}/Coins/Value", LoadingSpin=LOADING,
               GameSounds="/GameSounds", LevelSelection=LEVELS, MainMenu=MAIN, RotationObj=DISPLAY,
               VehicleSelection3D=SHOWROOM, SoundImage=MAIN + "/SoundIcon", LockBus1=f"{VEH}/LockBus1",
               LockBus2=f"{VEH}/LockBus2", LockBus1Vehicle=SOLD_VEHICLES[0], LockBus2Vehicle=SOLD_VEHICLES[1])
    return panel("VehiclePanel", None, [
        button("Play", "PLAY", (1, 0), (-30, 30), (280, 110), GREEN, [binding(VEH, "PlayClick", component="BusSelection")],
               shortcut="Return", font=52, main=True),
        spending(button("Buy", "BUY", (1, 0), (-30, 30), (280, 110), ORANGE,
                        [binding(VEH, "unlockCar", component="CarMovingScript")], font=52, active=False)),
        _back([binding(VEH, "Close", component="BusSelection")]),
        _coins("Coins"),
        obj("Number", comps=[rect((0.5, 1), (0, -30), (260, 80)), image(PLATE)], children=[
            obj("Caption", comps=[rect((0, 0.5), (16, 0), (140, 60)), text("VEHICLE", 26, SOFT, "MiddleLeft", False)]),
            obj("Value", comps=[rect((1, 0.5), (-20, 0), (90, 60)), text("1", 44, "#ffffff", "MiddleRight")]),
        ]),
        obj("Details", comps=[rect(stretch=(0, 0, 0, 0))], children=[_details(i) for i in range(n)]),
        obj("Locked", active=False, comps=[rect((0.5, 1), (0, -122), (260, 50)), image("#e0403a")], children=[
            obj("Text", comps=[rect(stretch=(0, 0, 0, 0)), text("LOCKED", 30, "#ffffff")])]),
        # The price of a locked vehicle: its text is the price alone.
        obj("Price", active=False, comps=[rect((1, 0), (-330, 30), (220, 110), pivot=(1, 0)),
                                          image(COIN_PLATE, "rounded rect"), text("0", 44, GOLD)], children=[
            obj("Coin", comps=[rect((0, 0.5), (34, 0), (40, 40), pivot=(0.5, 0.5)), image(GOLD, "coin", raycast=False)])]),
        # Above the BUY button it answers, clear of the LOCKED tag under the vehicle's number.
        obj("NotEnough", active=False, comps=[rect((1, 0), (-30, 160), (560, 90), pivot=(1, 0)), image("#c0392bf0")],
            children=[
            obj("Text", comps=[rect(stretch=(0, 0, 0, 0)), text("NOT ENOUGH COINS", 40, "#ffffff")])]),
        # Under BACK and the coins, clear of the arrows and the plates below.
        _sold_vehicle(1, SOLD_VEHICLES[0], (0, 1), 30),
        _sold_vehicle(2, SOLD_VEHICLES[1], (1, 1), -30),
    ] + arrows, active=False, extra_comps=[car_moving, bus])


# "SelectedEnv" as the level's environment setting reads it: 0 the level's own look, 1 the green
# re-skin, 2 the snow re-skin.
OWN_ENV, GREEN_ENV, SNOW_ENV = 0, 1, 2


def spending(button_obj):
    """A button that spends coins or quits: it never takes the focus by itself (it is no screen's
    main button, answers no shortcut and is passed over when the focus has to fall somewhere),
    so only a press meant for it works it."""
    btn = next(c for c in button_obj["components"] if c["type"] == "Button")
    btn.pop("shortcut", None)
    btn.pop("mainButton", None)
    btn["guarded"] = True
    return button_obj


def showroom_arrow(button_obj, side):
    """The showroom's arrows answer the Left and Right keys (and the pad's d-pad) themselves and
    stay out of the focus, so the arrows browse the vehicles instead of walking the focus."""
    btn = next(c for c in button_obj["components"] if c["type"] == "Button")
    btn["shortcut"] = side
    btn["navigable"] = False
    return button_obj


def _env_card(name, caption, about, x, color, binds, locked=False, main=False, free_lock=False):
    kids = []
    if free_lock:
        # Child 0 is where a lock would be: this world is free, so it never shows.
        kids.append(obj("Lock", active=False, comps=[rect(stretch=(0, 0, 0, 0))]))
    if locked:
        # Child 0 is the lock overlay the panel tests.
        kids.append(obj("Lock", comps=[rect(stretch=(0, 0, 0, 0)), image("#000000a0", "rounded rect", raycast=False)],
                        children=[
            obj("Icon", comps=[rect((0.5, 0.5), (0, -25), (60, 60)), image(GOLD, "lock", raycast=False)]),
            obj("Text", comps=[rect((0.5, 0), (0, 20), (220, 40)), text(f"{MOUNTAIN_PRICE} COINS", 28, GOLD)])]))
    kids.append(obj("Label", comps=[rect((0.5, 1), (0, -20), (240, 60)), text(caption, 38, "#ffffff")]))
    kids.append(obj("About", comps=[rect((0.5, 1), (0, -80), (230, 40)), text(about, 22, "#ffffff", bold=False)]))
    return button(name, None, (0.5, 0.5), (x, 10), (250, 250), color, binds, children=kids, main=main)


def _env_panel():
    env = comp("EnvSelection", busSelection=VEH, LoadingSpin=LOADING, BlackOut=BLACKOUT, TotalCoins=f"{ENV}/Coins/Value",
               LockEnv1=f"{ENV}/Mountain")
    jeep = comp("JeepEnvSelection", AutoSelection=SHOWROOM, RotationObj=DISPLAY, LoadingSpine=LOADING,
                LevelSelection=LEVELS, VehicleSelection3D=SHOWROOM)
    return panel("EnvPanel", "#0b1320e0", [
        _env_card("City", "CITY", "Pick a level", -290, GREEN,
                  [binding(ENV, "SelectEnvNum", OWN_ENV, "EnvSelection"),
                   binding(ENV, "GreenEnvSelectButtonOnClick", component="JeepEnvSelection")], main=True),
        _env_card("Snow", "SNOW", "Snow Pass", 0, "#6fa8dc",
                  [binding(ENV, "SelectEnvNum", SNOW_ENV, "EnvSelection"),
                   binding(ENV, "SnowEnvSelectButtonOnClick", component="JeepEnvSelection"),
                   binding(ENV, "SelectEnv", f"{ENV}/Snow", "EnvSelection")], free_lock=True),
        # Bought, it opens the level list with every level in green hills; locked, it takes no press.
        _env_card("Mountain", "MOUNTAIN", "Levels in green hills", 290, "#8e6c3a",
                  [binding(ENV, "SelectEnvNum", GREEN_ENV, "EnvSelection"),
                   binding(ENV, "MountainSelection", component="JeepEnvSelection")], locked=True),
        button("BuyMountain", f"BUY {MOUNTAIN_PRICE}", (0.5, 0.5), (290, -190), (250, 80), ORANGE,
               [binding(ENV, "PurchaseEnv1", MOUNTAIN_PRICE, "EnvSelection")], font=32),
        _back([binding(ENV, "Close", component="EnvSelection"),
               binding(ENV, "CloseDialogue", component="JeepEnvSelection")]),
        _title("CHOOSE A WORLD"),
        _coins("Coins"),
        obj("Hint", comps=[rect((0.5, 0.5), (-145, -190), (520, 60)),
                           text("Bought once, the mountain stays open", 24, SOFT, bold=False)]),
    ], active=False, extra_comps=[env, jeep])


PULSE = {"states": [{"name": "Pulse", "loop": True,
                     "scale": [[0, [1, 1, 1]], [0.4, [1.07, 1.07, 1]], [0.8, [1, 1, 1]]]}]}


def _tile(i, x, y):
    title = L.BUILDERS[i]().title
    stars = [obj(f"Star{k}", comps=[rect((0.5, 0.5), ((k - 1) * 40, 0), (34, 34)), image("#3a4654", "star", raycast=False)])
             for k in range(3)]
    kids = [
        obj("Name", comps=[rect((0.5, 1), (0, -8), (186, 34)), text(title.upper(), 20, SOFT, bold=False)]),
        obj("Stars", comps=[rect((0.5, 0), (0, 24), (130, 34))], children=stars),
        obj("Badge", comps=[rect((0.5, 0.5), (0, 6), (74, 74)), image("#e8eef5", "circle", raycast=False)]),
        obj("Caption", comps=[rect((0.5, 0.5), (0, 52), (120, 24)), text("", 18, SOFT, bold=False)]),
        # Child 4: the label the list colours for the highest open level.
        obj("Label", comps=[rect((0.5, 0.5), (0, 6), (74, 74)), text(str(i + 1), 40, "#22303f")]),
        # The shade alone let the number show through the lock; an opaque disc over the badge hides it.
        obj("Lock", comps=[rect(stretch=(0, 0, 0, 0)), image("#000000b0", "rounded rect", raycast=False)], children=[
            obj("Plate", comps=[rect((0.5, 0.5), (0, 6), (78, 78)), image("#16202b", "circle", raycast=False)]),
            obj("Icon", comps=[rect((0.5, 0.5), (0, 6), (60, 60)), image("#ff8a80", "lock", raycast=False)])]),
        # The level's best completed time, under the stars; empty until it is completed.
        obj("Best", comps=[rect((0.5, 0), (0, 4), (186, 22)), text("", 18, GOLD)]),
    ]
    # Each tab opens with the focus on its first tile; picking a level hands it to Play.
    return button(f"Level{i}", None, (0.5, 0.5), (x, y), (200, 170), "#2d4a66",
                  [binding(LEVELS, "SelectLevelNum", i, "TaskSelection"),
                   binding(LEVELS, "StarAssignment", i, "TaskSelection")], children=kids,
                  main=i % LEVELS_PER_TAB == 0,
                  extra_comps=[comp("Animator", controller=PULSE, enabled=False)])


def _level_panel():
    count = len(L.BUILDERS)
    tabs = []
    for t in range(0, count, LEVELS_PER_TAB):
        tiles = []
        for j, i in enumerate(range(t, min(t + LEVELS_PER_TAB, count))):
            tiles.append(_tile(i, -460 + 230 * (j % 5), 95 - 190 * (j // 5)))
        tabs.append(obj(f"Tab{t // LEVELS_PER_TAB}", comps=[rect((0.5, 0.5), (0, 10), (1200, 400))], children=tiles))
    ntabs = len(tabs)
    dots = [obj(f"Dot{k}", comps=[rect((0.5, 0.5), ((k - (ntabs - 1) / 2) * 34, 0), (22, 22)),
                                   image(GOLD, "circle", raycast=False)]) for k in range(ntabs)]
    dim = [obj(f"Ring{k}", comps=[rect((0.5, 0.5), ((k - (ntabs - 1) / 2) * 34, 0), (22, 22)),
                                   image("#56606b", "circle", raycast=False)]) for k in range(ntabs)]
    paging = comp("LevelsPaging", circuls=[f"{LEVELS}/TabBar/Dots/Dot{k}" for k in range(ntabs)],
                  LevelTabs=[f"{LEVELS}/Tabs/Tab{k}" for k in range(ntabs)], LevelTabSize=LEVELS_PER_TAB,
                  NextBtn=f"{LEVELS}/TabBar/Next", PreBtn=f"{LEVELS}/TabBar/Previous")
    task = comp("TaskSelection", BlackOut=BLACKOUT, TotalCoins=f"{LEVELS}/Coins/Value",
                Tasks=[f"{LEVELS}/Tabs/Tab{i // LEVELS_PER_TAB}/Level{i}" for i in range(count)],
                Taskslock=[f"{LEVELS}/Tabs/Tab{i // LEVELS_PER_TAB}/Level{i}/Lock" for i in range(count)],
                LoadingSpin=LOADING,
                LevelStars=[f"{LEVELS}/Tabs/Tab{i // LEVELS_PER_TAB}/Level{i}/Stars" for i in range(count)],
                GameSounds="/GameSounds", EnvSelection=ENV, MainMenu=MAIN, playButton=f"{LEVELS}/Play",
                WatchAdButtton=f"{LEVELS}/WatchAd", VehicleSelection3d=SHOWROOM, AdNotAvialWindow=f"{LEVELS}/NoAd",
                BestTimes=[f"{LEVELS}/Tabs/Tab{i // LEVELS_PER_TAB}/Level{i}/Best" for i in range(count)])
    return panel("LevelPanel", "#0b1320", [
        button("WatchAd", "WATCH AD TO OPEN", (1, 0), (-30, 24), (330, 96), ORANGE,
               [binding(LEVELS, "WatchAdButton_Click", component="TaskSelection")], font=30, active=False),
        _back([binding(LEVELS, "Close", component="TaskSelection")]),
        _title("SELECT LEVEL"),
        _coins("Coins"),
        obj("Tabs", comps=[rect(stretch=(0, 0, 0, 0))], children=tabs),
        # Drawn after the tabs: when the list opens with a level already picked (back from
        # NEXT), PLAY and the tab's first tile come into view together and the top one, PLAY,
        # takes the focus.
        button("Play", "PLAY", (1, 0), (-30, 24), (250, 96), GREEN, [binding(LEVELS, "PlayLevel", component="TaskSelection")],
               shortcut="Return", font=48, active=False, main=True),
        obj("TabBar", comps=[rect((0.5, 0), (0, 30), (400, 90)), paging], children=[
            button("Previous", "<", (0.5, 0.5), (-130, 0), (90, 80), BLUE,
                   [binding(LEVELS + "/TabBar", "PrePage", component="LevelsPaging")], font=48),
            button("Next", ">", (0.5, 0.5), (130, 0), (90, 80), BLUE,
                   [binding(LEVELS + "/TabBar", "NextPage", component="LevelsPaging")], font=48),
            obj("Rings", comps=[rect((0.5, 0.5), (0, 0), (160, 30))], children=dim),
            obj("Dots", comps=[rect((0.5, 0.5), (0, 0), (160, 30))], children=dots),
        ]),
        obj("NoAd", active=False, comps=[rect((0.5, 0.5), (0, 0), (620, 220)), image(WINDOW)], children=[
            obj("Text", comps=[rect(stretch=(20, 20, 20, 20)),
                               text("NO AD AVAILABLE\nTry again later", 40, "#ffffff")])]),
    ], active=False, extra_comps=[task])


def _tick():
    return obj("Tick", comps=[rect((1, 1), (-6, -6), (28, 28)), image(GREEN, "check", raycast=False)])


def _choice(name, caption, x, y, target, method, arg=None, component=None, anchor=(0.5, 1)):
    return button(name, caption, anchor, (x, y), (200, 80), PURPLE, [binding(target, method, arg, component)],
                  font=26, children=[_tick()], pivot=(0.5, 0.5))


def _settings_panel():
    settings = comp("MenuSettings", Mainmenu=MAIN, Settings=SETTINGS, VolumeSlider=f"{SETTINGS}/Window/Volume",
                    Sounds="/MenuMusic", DpadTick=f"{SETTINGS}/Window/Buttons/Tick",
                    GyroTick=f"{SETTINGS}/Window/Tilt/Tick", SteerTick=f"{SETTINGS}/Window/Wheel/Tick",
                    GraphicsPanel=GRAPHICS, AccessibilityPanel=ACCESS)
    # The slider takes a fingertip's height (72, 9 mm on a phone) around its thin bar, and its
    # knob (the slider's height and 14 more) takes the pointer too, so a finger can grab the
    # knob where it shows.
    slider = obj("Volume", comps=[rect((0.5, 1), (90, -150), (420, 72), pivot=(0.5, 0.5)), image("#00000000"),
                                  comp("Slider", minValue=0.0, maxValue=1.0, value=0.5,
                                       fillRect=f"{SETTINGS}/Window/Volume/Bar/Fill",
                                       handleRect=f"{SETTINGS}/Window/Volume/Handle",
                                       onValueChanged=[binding(SETTINGS, "VolumeControl", component="MenuSettings")])],
                 children=[obj("Bar", comps=[rect(stretch=(0, 18, 0, 18)), image("#2a3a4d", raycast=False)], children=[
                               obj("Fill", comps=[rect(stretch=(0, 0, 0, 0)), image(GOLD, raycast=False)])]),
                           obj("Handle", comps=[rect((0.5, 0.5), (0, 0), (30, 14)), image("#ffffff", "rounded rect")])])
    # Rows from the top: title, volume, mute, steering, graphics; OK at the bottom.
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (760, 640)), image(WINDOW)], children=[
        button("Close", "OK", (0.5, 0), (0, 30), (240, 90), GREEN, [binding(SETTINGS, "Ok", component="MenuSettings")],
               shortcut="Return", font=40, main=True, back=True),
        obj("Title", comps=[rect((0.5, 1), (0, -60), (700, 80), pivot=(0.5, 0.5)), text("SETTINGS", 56, GOLD)]),
        obj("VolumeCaption", comps=[rect((0, 1), (50, -150), (180, 40), pivot=(0, 0.5)),
                                    text("Volume", 30, SOFT, "MiddleLeft", False)]),
        slider,
        button("Mute", "MUTE", (0.5, 1), (0, -232), (190, 72), GREY, [binding(SETTINGS, "Mute", component="MenuSettings")],
               font=28, pivot=(0.5, 0.5)),
        obj("ControlsCaption", comps=[rect((0.5, 1), (0, -290), (700, 40), pivot=(0.5, 0.5)),
                                      text("Steering", 30, SOFT, bold=False)]),
        _choice("Buttons", "BUTTONS", -220, -350, SETTINGS, "SetControlType", "Dpad", "MenuSettings"),
        _choice("Tilt", "TILT", 0, -350, SETTINGS, "SetControlType", "Gyro", "MenuSettings"),
        _choice("Wheel", "WHEEL", 220, -350, SETTINGS, "SetControlType", "Steer", "MenuSettings"),
        button("Graphics", "GRAPHICS", (0.5, 1), (0, -450), (240, 70), BLUE,
               [binding(SETTINGS, "Graphics", component="MenuSettings")], font=30, pivot=(0.5, 0.5)),
        privacy_button(SETTINGS),
        _sound_button(),
        _controls_button(),
        _ghost_toggle(),
        button("Accessibility", "ACCESSIBILITY", (0.5, 1), (-250, -450), (240, 70), BLUE,
               [binding(SETTINGS, "Accessibility", component="MenuSettings")], font=24, pivot=(0.5, 0.5)),
    ])
    return panel("SettingsPanel", "#000000a0", [win], active=False, extra_comps=[settings])


def _sound_button():
    """Beside MUTE: the music, effects and engine volumes under the master."""
    return button("Sound", "SOUND MIX", (0.5, 1), (220, -228), (190, 72), BLUE,
                  [binding(SOUND, "Open", component="SoundMixSetting")], font=24, pivot=(0.5, 0.5))


def _ghost_toggle():
    """Left of OK on the bottom row: whether the ghost of the kept fastest run drives beside the player."""
    path = f"{SETTINGS}/Window/Ghost"
    return button("Ghost", "GHOST", (0.5, 0), (-250, 75), (190, 72), PURPLE,
                  [binding(path, "Toggle", component="GhostSetting")], font=26, pivot=(0.5, 0.5),
                  extra_comps=[comp("GhostSetting", Tick=f"{path}/Tick")], children=[_tick()])


# The volumes under the master, top to bottom: object name, caption, the handler its slider calls.
SOUND_GROUPS = [("Music", "Music", "SetMusic"), ("Effects", "Effects", "SetEffects"), ("Engine", "Engine", "SetEngine")]


def _group_slider(i, name, caption, method):
    y = -150 - 90 * i
    path = f"{SOUND}/Window/{name}"
    return [obj(f"{name}Caption", comps=[rect((0, 1), (50, y), (180, 40), pivot=(0, 0.5)),
                                         text(caption, 30, SOFT, "MiddleLeft", False)]),
            obj(name, comps=[rect((0.5, 1), (90, y), (420, 36), pivot=(0.5, 0.5)), image("#2a3a4d"),
                             comp("Slider", minValue=0.0, maxValue=1.0, value=1.0, fillRect=f"{path}/Fill",
                                  handleRect=f"{path}/Handle",
                                  onValueChanged=[binding(SOUND, method, component="SoundMixSetting")])],
                children=[obj("Fill", comps=[rect(stretch=(0, 0, 0, 0)), image(GOLD, raycast=False)]),
                          obj("Handle", comps=[rect((0.5, 0.5), (0, 0), (30, 50)),
                                               image("#ffffff", "rounded rect", raycast=False)])])]


def _sound_panel():
    mix = comp("SoundMixSetting", SoundPanel=SOUND, MusicSlider=f"{SOUND}/Window/Music",
               EffectsSlider=f"{SOUND}/Window/Effects", EngineSlider=f"{SOUND}/Window/Engine")
    rows = [part for i, g in enumerate(SOUND_GROUPS) for part in _group_slider(i, *g)]
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (760, 500)), image(WINDOW)], children=[
        button("Close", "OK", (0.5, 0), (0, 30), (240, 90), GREEN,
               [binding(SOUND, "Ok", component="SoundMixSetting")], shortcut="Return", font=40,
               main=True, back=True),
        obj("Title", comps=[rect((0.5, 1), (0, -20), (700, 70)), text("SOUND MIX", 50, GOLD)]),
        obj("Caption", comps=[rect((0.5, 1), (0, -85), (700, 40)),
                              text("Each under the master volume", 26, SOFT, bold=False)]),
    ] + rows)
    # Over the settings, like the graphics panel.
    return panel("SoundPanel", "#000000a0", [win], active=False, extra_comps=[mix, comp("Modal")])


def _controls_button():
    """Left of MUTE: the keys and pad buttons of every action."""
    return button("Controls", "CONTROLS", (0.5, 1), (-220, -228), (190, 72), BLUE,
                  [binding(CONTROLS, "Open", component="ControlsSetting")], font=24, pivot=(0.5, 0.5))


# Every action the player can bind, in the order of their stored keys (game/services/Controls.hpp):
# object name and caption. The driving actions come first, then the menus'.
CONTROL_ACTIONS = [("Throttle", "THROTTLE"), ("Brake", "BRAKE / REVERSE"), ("SteerLeft", "STEER LEFT"),
                   ("SteerRight", "STEER RIGHT"), ("Handbrake", "HANDBRAKE"), ("Nitro", "NITRO"),
                   ("Camera", "CAMERA"), ("Pause", "PAUSE"), ("Photo", "PHOTO"), ("CleanScreen", "CLEAN SCREEN"),
                   ("GetInOut", "GET IN / OUT"), ("MenuUp", "MENU UP"), ("MenuDown", "MENU DOWN"),
                   ("MenuLeft", "MENU LEFT"), ("MenuRight", "MENU RIGHT"), ("MenuPress", "MENU PRESS"),
                   ("MenuBack", "MENU BACK")]
DRIVING_ACTIONS = 11
CONTROL_COLUMNS = ["KEY", "KEY 2", "PAD", "PAD 2"]
CONTROL_ROW = 30
CONTROL_CELL = (160, 27)


def _control_y(i):
    # A step between the driving rows and the menus'.
    return -96 - CONTROL_ROW * i - (10 if i >= DRIVING_ACTIONS else 0)


def _control_x(column):
    return -215 + 175 * column


def _control_row(i, name, caption):
    y = _control_y(i)
    cells = [button(f"{name}{c}", "-", (0.5, 1), (_control_x(c), y), CONTROL_CELL,
                    "#24384f" if c < 2 else "#3a2f52", [binding(CONTROLS, "Choose", i * len(CONTROL_COLUMNS) + c,
                                                             "ControlsSetting")],
                    font=16, pivot=(0, 0.5), main=i == 0 and c == 0)
             for c in range(len(CONTROL_COLUMNS))]
    return [obj(f"{name}Caption", comps=[rect((0.5, 1), (-480, y), (250, CONTROL_CELL[1]), pivot=(0, 0.5)),
                                         text(caption, 18, SOFT, "MiddleLeft")])] + cells


def _controls_panel():
    rows = [part for i, a in enumerate(CONTROL_ACTIONS) for part in _control_row(i, *a)]
    cells = [f"{CONTROLS}/Window/{name}{c}/Label" for name, _caption in CONTROL_ACTIONS
             for c in range(len(CONTROL_COLUMNS))]
    setting = comp("ControlsSetting", ControlsPanel=CONTROLS, Cells=cells, Status=f"{CONTROLS}/Window/Status")
    heads = [obj(f"Head{c}", comps=[rect((0.5, 1), (_control_x(c), -70), (CONTROL_CELL[0], 24), pivot=(0, 0.5)),
                                    text(head, 18, GOLD)]) for c, head in enumerate(CONTROL_COLUMNS)]
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (1000, 704)), image(WINDOW)], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -8), (900, 48)), text("CONTROLS", 40, GOLD)]),
        # What the screen waits for, what it bound, or who holds the key that was refused.
        obj("Status", comps=[rect((0.5, 0), (0, 84), (940, 30), pivot=(0.5, 0.5)), text("", 20, "#ffffff")]),
        button("Reset", "RESET", (0.5, 0), (-130, 10), (220, 56), GREY,
               [binding(CONTROLS, "Reset", component="ControlsSetting")], font=30),
        # No shortcut: while a cell waits, Escape is the cancel, not this button's key.
        button("Close", "BACK", (0.5, 0), (130, 10), (220, 56), GREEN,
               [binding(CONTROLS, "Back", component="ControlsSetting")], font=30, back=True),
    ] + heads + rows)
    # Over the settings, like the graphics panel.
    return panel("ControlsPanel", "#000000c0", [win], active=False, extra_comps=[setting, comp("Modal")])


def _graphics_panel():
    ram = comp("RamSelectionSetting", RamSelectionPanel=GRAPHICS, Tick1GB=f"{GRAPHICS}/Window/Ram1/Tick",
               Tick2GB=f"{GRAPHICS}/Window/Ram2/Tick", Tick3GB=f"{GRAPHICS}/Window/Ram3/Tick")
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (700, 420)), image(WINDOW)], children=[
        button("Close", "OK", (0.5, 0), (0, 30), (240, 90), GREEN,
               [binding(GRAPHICS, "Ok", component="RamSelectionSetting")], shortcut="Return", font=40,
               main=True, back=True),
        obj("Title", comps=[rect((0.5, 1), (0, -20), (660, 70)), text("GRAPHICS", 50, GOLD)]),
        obj("Caption", comps=[rect((0.5, 1), (0, -95), (660, 40)),
                              text("Pick your phone's memory size", 28, SOFT, bold=False)]),
        _choice("Ram1", "1 GB", -220, 10, GRAPHICS, "Control1GB", component="RamSelectionSetting", anchor=(0.5, 0.5)),
        _choice("Ram2", "2 GB", 0, 10, GRAPHICS, "Control2GB", component="RamSelectionSetting", anchor=(0.5, 0.5)),
        _choice("Ram3", "3 GB", 220, 10, GRAPHICS, "Control3GB", component="RamSelectionSetting", anchor=(0.5, 0.5)),
    ])
    # Over the settings, so it takes Return and the pointer while it is open.
    return panel("GraphicsPanel", "#000000a0", [win], active=False, extra_comps=[ram, comp("Modal")])


# The accessibility presets in their stored order (game/services/Accessibility.hpp), each a switch
# with its caption and what it does.
ACCESS_PRESETS = [("Motion", "REDUCED MOTION", "No view kicks, no cut-aways"),
                  ("AutoGas", "AUTO-ACCELERATE", "Gas held; brake still works"),
                  ("OneHand", "ONE-HANDED", "Driving buttons on the right"),
                  ("Palette", "COLOUR-SAFE", "Shapes and brightness differ"),
                  ("BigText", "LARGER TEXT", "HUD text 1.4 times larger"),
                  ("SoundCues", "SOUND MADE VISIBLE", "Beeps flash the edge; cues as labels")]
# High contrast.
ACCESS_PRESETS.append(("Contrast", "HIGH CONTRAST", "Black plates, outlined buttons"))


def _access_row(i, name, caption, about):
    # 72 tall: a fingertip (9 mm) on a phone held across; seven of them fill the window.
    return button(name, None, (0.5, 1), (0, -112 - 74 * i), (620, 72), "#24384f",
                  [binding(ACCESS, "TogglePreset", i, "AccessibilitySetting")], pivot=(0.5, 0.5), children=[
        obj("Caption", comps=[rect((0, 0.5), (20, 0), (250, 50), pivot=(0, 0.5)),
                              text(caption, 26, "#ffffff", "MiddleLeft")]),
        obj("About", comps=[rect((0, 0.5), (280, 0), (266, 50), pivot=(0, 0.5)),
                            text(about, 18, SOFT, "MiddleLeft", False)]),
        obj("Box", comps=[rect((1, 0.5), (-16, 0), (40, 40), pivot=(1, 0.5)), image("#0b1320", "rounded rect",
                                                                                 raycast=False)], children=[
            obj("Tick", active=False, comps=[rect((0.5, 0.5), (0, 0), (34, 34)), image(GREEN, "check", raycast=False)])]),
    ])


def _accessibility_panel():
    access = comp("AccessibilitySetting", Ticks=[f"{ACCESS}/Window/{n}/Box/Tick" for n, _c, _a in ACCESS_PRESETS])
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (700, 700)), image(WINDOW)], children=[
        button("Close", "OK", (0.5, 0), (0, 14), (240, 72), GREEN,
               [binding(ACCESS, "Ok", component="AccessibilitySetting")], shortcut="Return", font=40,
               main=True, back=True),
        obj("Title", comps=[rect((0.5, 1), (0, -12), (660, 60)), text("ACCESSIBILITY", 50, GOLD)]),
    ] + [_access_row(i, *p) for i, p in enumerate(ACCESS_PRESETS)])
    # Over the settings, like the graphics panel.
    return panel("AccessibilityPanel", "#000000a0", [win], active=False, extra_comps=[access, comp("Modal")])


def _daily_panel():
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (600, 380)), image(WINDOW)], children=[
        button("Close", "OK", (0.5, 0), (0, 30), (220, 90), GREEN, [binding(MENU, "CloseDailyReward")],
               shortcut="Return", font=40, main=True, back=True),
        obj("Title", comps=[rect((0.5, 1), (0, -20), (560, 70)), text("DAILY REWARD", 50, GOLD)]),
        obj("Text", comps=[rect((0.5, 0.5), (0, 20), (560, 140)),
                           text("+50 COINS\nCome back tomorrow for more", 34, "#ffffff")]),
    ])
    # The dialogs carry the medium banner, clear of their window.
    return panel("DailyRewardPanel", "#000000a0", [win], active=False,
                 extra_comps=[comp("Modal"), ad(MEDIUM_BANNER, BOTTOM_LEFT)])


def _exit_dialog():
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (640, 360)), image(WINDOW)], children=[
        spending(button("Quit", "YES", (0.5, 0), (-205, 30), (180, 90), "#c0392b", [binding(MENU, "Yes")], font=36)),
        button("Rate", "RATE US", (0.5, 0), (0, 30), (180, 90), ORANGE, [binding(MENU, "GameExitRateUs")], font=30),
        # The dialog opens on staying: a Return pressed on the way in keeps the game.
        button("Close", "NO", (0.5, 0), (205, 30), (180, 90), GREEN, [binding(MENU, "no")], shortcut="Escape",
               font=36, back=True, main=True),
        obj("Title", comps=[rect((0.5, 1), (0, -24), (600, 70)), text("LEAVE THE GAME?", 48, GOLD)]),
        obj("Text", comps=[rect((0.5, 0.5), (0, 30), (600, 60)), text("Your progress is saved.", 30, SOFT, bold=False)]),
    ])
    return panel("ExitDialog", "#000000b0", [win], active=False,
                 extra_comps=[comp("Modal"), ad(MEDIUM_BANNER, BOTTOM_LEFT)])


# The loading indicator steps right by SPIN_SPEED every half second from its start and loads the
# gameplay scene on the step after it reaches x = 0; its bar fills over the same time.
SPIN_SPEED = 10.0
SPIN_STEPS = 1
SPIN_SECONDS = 0.5 * (SPIN_STEPS + 1)
SHOWROOM_LENGTH = 5.2  # metres: the longest vehicle the showroom shows at full size


def _loading():
    fill = {"states": [{"name": "Fill", "loop": False, "scale": [[0, [0, 1, 1]], [SPIN_SECONDS, [1, 1, 1]]]}]}
    p = panel("LoadingSpin", "#0b1320", [
        obj("Text", comps=[rect((0.5, 0.5), (0, 40), (600, 100)), text("LOADING...", 56, "#ffffff")]),
        obj("Bar", comps=[rect((0.5, 0.5), (0, -60), (528, 26)), image("#1d2b3f", raycast=False)], children=[
            obj("Fill", comps=[rect((0, 0.5), (4, 0), (520, 18), pivot=(0, 0.5)), image(GOLD, raycast=False),
                               comp("Animator", controller=fill)])]),
    ], active=False, extra_comps=[comp("LoadingSpin", speed=SPIN_SPEED)])
    p["position"] = [-SPIN_SPEED * SPIN_STEPS, 0, 0]
    return p


def _splash():
    """The opening splash over the menu: the main panel stays back until it is gone. It starts
    after the menu controller, so a menu that opened straight onto the showroom stays there."""
    return panel("Splash", "#0b1320", [
        obj("Logo", comps=[rect((0.5, 0.5), (0, 60), (900, 180)), text("VORTREL", 150, GOLD)]),
        obj("Tagline", comps=[rect((0.5, 0.5), (0, -70), (900, 60)), text("DRIVING MISSIONS", 40, "#20e0ff")]),
    ], extra_comps=[comp("StartGame", MainMenu=MAIN)])


# A drag over the showroom (off the panels' controls) circles the car; the wheel zooms. From
# (5.5, 3.2, -8.5) pitched 14 and turned -33 degrees, 10 m along the view is this point, 0.78 m
# over the turntable's middle: the camera starts just where it stood.
ORBIT_TARGET = (0.216, 0.0, -0.362)
ORBIT_HEIGHT = 0.781


def showroom_orbit():
    return comp("CameraOrbit", target=SHOWROOM + "/OrbitTarget", targetHeight=ORBIT_HEIGHT, distance=10.0,
                minDistance=3.4, maxDistance=16.0, yMinLimit=3, yMaxLimit=60)


def _black_out():
    """Switched on around panel changes: black at once, it fades and hides itself, and takes the
    pointer while it shows, so nothing beneath is pressed through the change."""
    return obj("BlackOut", active=False, comps=[rect(stretch=(0, 0, 0, 0)), image("#000000"),
                                                comp("BlackOutController"),
                                                comp("BlackOutFade", image=BLACKOUT)])


def _rate_dialog():
    """The rating dialog the menu keeps closed: MainMenuButtons finds it by name as the menu opens."""
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (600, 340)), image(WINDOW)], children=[
        button("Rate", "RATE", (0.5, 0), (120, 30), (200, 90), GREEN,
               [binding(MENU, "RateUs"), binding(MENU, "CloseRateUs", component="MainMenuButtons")],
               shortcut="Return", font=36, main=True),
        button("Close", "LATER", (0.5, 0), (-120, 30), (200, 90), GREY,
               [binding(MENU, "CloseRateUs", component="MainMenuButtons")], shortcut="Escape", font=36, back=True),
        obj("Title", comps=[rect((0.5, 1), (0, -24), (560, 70)), text("ENJOYING VORTREL?", 44, GOLD)]),
        obj("Text", comps=[rect((0.5, 0.5), (0, 30), (560, 60)), text("Rate us on the store!", 30, SOFT, bold=False)]),
    ])
    return panel("RateUsDialogue", "#000000a0", [win], extra_comps=[comp("Modal")])


def main_menu():
    models = []
    for i in range(len(V.VEHICLES)):
        # Showroom models: the car on the turntable only; nothing drives or sounds. The long ones
        # are shown smaller, so that a whole turn stays clear of the panel's plates and buttons.
        fit = min(1.0, SHOWROOM_LENGTH / V.VEHICLES[i][3])
        models.append({"prefab": f"prefabs/vehicles/Vehicle{i}.json", "name": f"Model{i}", "tag": "Untagged",
                       "active": i == 0, "position": [0, 0.6, 0], "scale": [round(fit, 3)] * 3,
                       "overrides": {"": {"components": {"Rigidbody": {"isKinematic": True, "useGravity": False},
                                                         "VehicleController": {"enabled": False},
                                                         "AudioSource": {"playOnAwake": False}}}}})
    menu = comp("MainMenu", BusSelection=VEH, LevelSelection=LEVELS, blackOut=BLACKOUT, Loading=LOADING,
                RotationObj=DISPLAY, GameSounds="/GameSounds", Mainmenu=MAIN, VehicleSlection3D=SHOWROOM,
                SettingsPanel=SETTINGS, dailyRewardPanel=DAILY, DialyRewrdText=f"{DAILY}/Window/Text",
                Sound="/MenuMusic", SoundImage=MAIN + "/SoundIcon", gameexit=EXIT)
    return {"objects": [
        obj("Menu", comps=[menu, comp("MainMenuButtons"), comp("SocailManager"), comp("FirebaseCallScript")]),
        obj("GameSounds", comps=[comp("SoundController", ButtonAudioClip="button_click")]),
        _music(),
        obj("Showroom", comps=[comp("AutoSelection", RotationObj=DISPLAY)], children=[
            # Dark, so the white van and the silver cars stand out on it.
            obj("Turntable", pos=[0, 0.3, 0], scale=[14, 0.3, 14], comps=[comp("MeshRenderer", mesh="Cylinder",
                                                                              material="Turntable")]),
            obj("Floor", scale=[6, 1, 6], comps=[comp("MeshRenderer", mesh="Plane", material="ParkingArea")]),
            obj("BackWall", pos=[-20, 10, 22], rot=[0, -34, 0], scale=[90, 20, 1],
                comps=[comp("MeshRenderer", mesh="Box", material="Brick")]),
            obj("Display", children=models),
            # What the orbit camera circles, facing the way the camera first looks, so the
            # arrows swing the view back home.
            obj("OrbitTarget", pos=list(ORBIT_TARGET), rot=[0, -33, 0]),
        ]),
        obj("Sun", rot=[45, -30, 0], comps=[comp("Light", lightType="Directional", intensity=1.15)]),
        obj("Environment", comps=[comp("SceneRenderSettings", sky="SkyBox1", ambientLight="#9aa3b6",
                                       sun="/Sun")]),
        # The models' map icons stay out of this view.
        obj("Camera", tag="MainCamera", pos=[5.5, 3.2, -8.5], rot=[14, -33, 0],
            comps=[comp("Camera", fieldOfView=50.0, cullingMask=0xFFFFFFFF & ~(1 << LAYER_MAP)),
                   comp("AudioListener"), showroom_orbit(),
                   # Logs where the pointer goes down over the showroom (each frame's line only
                   # under --log-level debug).
                   comp("myscriptForCam")]),
        obj("Canvas", comps=[comp("Canvas")], children=[
            _main_panel(),
            _vehicle_panel(),
            _env_panel(),
            _level_panel(),
            _settings_panel(),
            _graphics_panel(),
            privacy_panel(SETTINGS),
            _accessibility_panel(),
            _sound_panel(),
            _controls_panel(),
            _daily_panel(),
            _exit_dialog(),
            _rate_dialog(),
            _black_out(),
            _loading(),
            _splash(),
            # Over the splash and every panel: a fresh save answers it before anything else.
            consent_panel(),
        ]),
    ]}
