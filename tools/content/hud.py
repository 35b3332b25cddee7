"""The gameplay scene's canvas: HUD, countdown and the panels (panels.py); and the vehicle
package's on-screen driving controls.

Layout is in canvas units on the 1280 x 720 reference. Text sizes stay at 26 and up, and every
label sits on a dark plate, so the HUD reads on a phone held at arm's length.
"""
import panels as P
from panels import GP, PLATE, ORANGE, GOLD
from scenekit import obj, comp, rect, image, icon, text, binding, button


def _frac(lo, hi):
    """A rect spanning fractions of its parent (the whole screen for the canvas)."""
    return comp("RectTransform", anchorMin=list(lo), anchorMax=list(hi), anchoredPosition=[0, 0], sizeDelta=[0, 0])


def _map_frame():
    """Four thin bars around the map camera's corner of the screen (viewport 0.01..0.23 x 0.58..0.97)."""
    x0, x1, y0, y1, t = 0.01, 0.23, 0.58, 0.97, 0.004
    bars = [("Top", (x0, y1), (x1, y1 + t)), ("Bottom", (x0, y0 - t), (x1, y0)),
            ("Left", (x0 - t * 0.6, y0 - t), (x0, y1 + t)), ("Right", (x1, y0 - t), (x1 + t * 0.6, y1 + t))]
    return obj("MapFrame", children=[obj(n, comps=[_frac(lo, hi), image("#ffffffd0", raycast=False)])
                                     for n, lo, hi in bars])


# Larger HUD text: texts 1.4 times their size, their plates with them. Each plate grows about its
# own anchor; the coin and life plates move under the top right buttons and the checkpoint plate
# down, which keeps them all apart at the larger size.
TEXT_SCALE = 1.4
LARGE_MOVES = {"Coins": ((1, 1), (-296, -126)), "Lives": ((1, 1), (-296, -234)),
               "CheckPoints": ((0.5, 1), (0, -150)), "Speed": ((0.5, 0), (0, 62)),
               "Mission": ((0.5, 1), (20, -262))}


def _rect_of(node):
    for c in node.get("components", []):
        if c["type"] == "RectTransform":
            return c
    return None


def _grown(node, path, k, rects, texts, move=None):
    """Entries that grow `node` and everything in it k times about each one's anchor."""
    rt = _rect_of(node)
    if rt and rt["anchorMin"] == rt["anchorMax"]:
        anchor, pos = (rt["anchorMin"], [v * k for v in rt["anchoredPosition"]]) if move is None else move
        rects.append((path, list(anchor), list(pos), [v * k for v in rt["sizeDelta"]]))
    if any(c["type"] == "Text" for c in node.get("components", [])):
        texts.append(path)
    for kid in node.get("children", []):
        _grown(kid, f"{path}/{kid['name']}", k, rects, texts)


def large_text(groups, label_paths):
    """The HudTextScale component: `groups` are (path, object) pairs of plates to grow, and the
    texts at `label_paths` only get larger. The pedals' captions stay: larger, BRAKE would spill
    over the pedal it names."""
    rects, texts = [], []
    for path, node in groups:
        _grown(node, path, TEXT_SCALE, rects, texts, LARGE_MOVES.get(node["name"]))
    return comp("HudTextScale", texts=texts + list(label_paths), textScale=TEXT_SCALE,
                rects=[p for p, _a, _x, _s in rects], anchors=[a for _p, a, _x, _s in rects],
                positions=[x for _p, _a, x, _s in rects], sizes=[s for _p, _a, _x, s in rects])


def hud():
    # While driving, the arrows steer: the HUD's buttons stay out of the keyboard focus.
    top_btn = (96, 96)
    return obj("HUD", comps=[rect(stretch=(0, 0, 0, 0))], children=[
        _map_frame(),
        obj("Clock", comps=[rect((0.5, 1), (0, -14), (240, 86)), image(PLATE, raycast=False)], children=[
            obj("Value", comps=[rect(stretch=(0, 0, 0, 0)), text("00:00", 56, "#ffffff")]),
        ]),
        obj("Coins", comps=[rect((0.245, 1), (0, -14), (200, 70), pivot=(0, 1)), image(PLATE, raycast=False)],
            children=[
                obj("Icon", comps=[rect((0, 0.5), (12, 0), (50, 50), pivot=(0, 0.5)),
                                   image(GOLD, "coin", raycast=False)]),
                obj("Value", comps=[rect((0, 0.5), (74, 0), (116, 60), pivot=(0, 0.5)),
                                    text("0", 42, GOLD, "MiddleLeft")]),
            ]),
        obj("Lives", comps=[rect((0.245, 1), (0, -94), (200, 70), pivot=(0, 1)), image(PLATE, raycast=False)],
            children=[
                obj("Icon", comps=[rect((0, 0.5), (12, 0), (50, 50), pivot=(0, 0.5)),
                                   image("#ffa3c4", "restart", raycast=False)]),
                obj("Value", comps=[rect((0, 0.5), (74, 0), (116, 60), pivot=(0, 0.5)),
                                    text("1", 42, "#ffffff", "MiddleLeft")]),
            ]),
        # Switched on by a checkpoint route at its start; the leg timer lives inside it.
        obj("CheckPoints", active=False, comps=[rect((0.5, 1), (100, -110), (420, 70)), image(PLATE, raycast=False)],
            children=[
                obj("Flag", comps=[rect((0, 0.5), (14, 0), (18, 46), pivot=(0, 0.5)),
                                   image("#20e0ff", raycast=False)]),
                obj("Count", comps=[rect((0, 0.5), (44, 0), (140, 60), pivot=(0, 0.5)),
                                    text("0 / 0", 40, "#20e0ff", "MiddleLeft")]),
                # The leg's own clock, told apart from the level's clock above it.
                obj("LegLabel", comps=[rect((1, 0.5), (-150, 0), (80, 60), pivot=(1, 0.5)),
                                       text("LEG", 26, "#c9d6e3", "MiddleRight", False)]),
                obj("LegTimer", comps=[rect((1, 0.5), (-14, 0), (130, 60), pivot=(1, 0.5)),
                                       comp("Timer", TimerText="/Canvas/HUD/CheckPoints/LegTimer/Value",
                                            HurryText="/Canvas/HUD/CheckPoints/LegTimer/Hurry",
                                            gController=GP, MaxTime=1800.0, Interval=7.0,
                                            isCheckPointFormat=False)],
                    children=[
                        obj("Value", comps=[rect(stretch=(0, 0, 0, 0)), text("00:00", 40, "#ffffff", "MiddleRight")]),
                        obj("Hurry", active=False, comps=[rect((1, 0), (14, -14), (420, 70), pivot=(1, 1)),
                                                          image("#1a1a1ae0", raycast=False)],
                            children=[obj("Text", comps=[rect(stretch=(0, 0, 0, 0)),
                                                         text("HURRY UP!", 44, ORANGE)])]),
                    ]),
            ]),
        mission_plate(),
        button("PauseButton", "", (1, 1), (-16, -16), top_btn, PLATE,
               [binding(GP, "PausedClick")], shortcut="Escape", children=[icon("Icon", "pause", (56, 56))],
               navigable=False),
        button("CameraButton", "", (1, 1), (-124, -16), top_btn, PLATE,
               [binding(GP, "CameraSwitch"), binding("/RCC_Camera", "CycleView", component="VehicleCamera")],
               children=[icon("Icon", "view switch", (64, 64))], navigable=False),
        # The plate swaps the on-screen steering between the arrows and the wheel; its icon is
        # the kind a press brings up. It starts as a fresh save's arrows ("Dpad") want it, and
        # TruckControlSwich sets it from the stored choice at start.
        button("ControlSwitch", "", (1, 1), (-232, -16), top_btn, PLATE,
               [binding("/Canvas/HUD/ControlSwitch", "changeController", component="TruckControlSwich")],
               extra_comps=[comp("TruckControlSwich", switchBTN="/Canvas/HUD/ControlSwitch/Icon",
                                 steeringWheel="steering_wheel", arrowBTN="arrows", isSteering=False)],
               children=[icon("Icon", "steering_wheel", (60, 60))], navigable=False),
    ])


def brief_plate():
    """The level's brief (briefs.py): its title and one line, under the top plates while the
    countdown waits; the level's LevelBrief fills it and takes it away."""
    # Right of the map's corner, the width of the clear road ahead.
    return obj("Brief", active=False, comps=[rect((0.5, 1), (150, -192), (900, 108)), image(PLATE, raycast=False)],
               children=[
        obj("Title", comps=[rect((0.5, 1), (0, -6), (880, 50)), text("", 38, GOLD)]),
        obj("Line", comps=[rect((0.5, 0), (0, 8), (880, 44)), text("", 28, "#ffffff", bold=False)]),
    ])


def mission_plate():
    """The live mission line (a DistanceLine, RaceLine or TargetsLeftLine of the level), under the
    checkpoint plate once the countdown has gone."""
    # Left of where the photo level's last picture shows.
    return obj("Mission", active=False, comps=[rect((0.5, 1), (-40, -188), (470, 56)), image(PLATE, raycast=False)],
               children=[obj("Value", comps=[rect(stretch=(10, 0, 10, 0)), text("", 28, "#ffffff")])])


def countdown():
    return obj("CountDown", comps=[
        rect(stretch=(0, 0, 0, 0)),
        comp("CountDownTime", CountDowntime="/Canvas/CountDown", countDowntext="/Canvas/CountDown/Number",
             beepStart="countdown_beep", beepEnd="go_beep", TGP=GP, WaitTime=5.0),
        comp("AudioSource", playOnAwake=False, volume=1.0),
    ], children=[
        # Over the road ahead, clear of the car and of the plates above; the level's brief has
        # gone by the time it shows.
        obj("Number", comps=[rect((0.5, 0.5), (0, 82), (300, 190)), image(PLATE, raycast=False),
                             text("3", 170, "#ffe14d")]),
    ])


def controls_help():
    """What the controls do, over the first level a player starts, while the countdown waits."""
    # The behaviour writes the lines with the keys the player has bound; these are the defaults.
    rows = [("GAS  Up   |   BRAKE  Down   |   STEER  Left / Right", "#ffffff"),
            ("NITRO  Left Shift   |   HANDBRAKE  Space", "#ffffff"),
            ("CAMERA  C   |   PAUSE  Escape   |   on touch: the buttons on screen", "#c9d6e3")]
    kids = [obj("Title", comps=[rect((0.5, 1), (0, -12), (700, 50)), text("HOW TO DRIVE", 38, GOLD)])]
    for i, (line, colour) in enumerate(rows):
        kids.append(obj(f"Line{i}", comps=[rect((0.5, 1), (0, -66 - 44 * i), (660, 42)),
                                            text(line, 25, colour, bold=False)]))
    # Under the level's brief and over the car, gone just before the countdown's number shows.
    return obj("ControlsHelp", comps=[rect((0.5, 0.5), (0, -62), (680, 210)), image(PLATE, raycast=False),
                                      comp("ControlsHelp", panel="/Canvas/ControlsHelp", showFor=4.8,
                                           lines=[f"/Canvas/ControlsHelp/Line{i}" for i in range(len(rows))])],
               children=kids)


def career_end(panel):
    """The completion panel with the career's closing notice under its figures (CareerEnd)."""
    # In the gap between the figures and SAVE REPLAY.
    notice = obj("CareerDone", active=False, comps=[rect((0.5, 1), (0, -358), (600, 40)), image("#2a4a1ee8")],
                 children=[obj("Text", comps=[rect(stretch=(0, 0, 0, 0)),
                                              text("CAREER COMPLETE: EVERY LEVEL DONE!", 26, GOLD)])])
    window = next(k for k in panel["children"] if k["name"] == "Window")
    window["children"].append(notice)
    panel["components"].append(comp("CareerEnd", notice="/Canvas/CompletePanel/Window/CareerDone", controller=GP))
    return panel


def canvas(controls):
    """The gameplay canvas; `controls` is the driving controls' canvas, whose speedometer the
    larger-text preset grows with the HUD."""
    head = hud()
    plates = [(f"/Canvas/HUD/{k['name']}", k) for k in head["children"]
              if k["name"] in ("Clock", "Coins", "Lives", "CheckPoints", "Mission")]
    speed = next(k for k in controls["children"] if k["name"] == "Speed")
    head["components"].append(large_text(plates + [("/RCC_Canves/Speed", speed)], []))
    # High contrast redraws every canvas of the scene as the level starts, and puts the screen's
    # weather (weather.screen_under_hud) under the driving controls (HudContrast).
    contrast = comp("HudContrast", outlineWidth=4.0, underneath="/RCC_Canves",
                    effects=["/Canvas/RainEffect", "/Canvas/Wiper", "/Canvas/SnowEffect"])
    return obj("Canvas", comps=[comp("Canvas", sortOrder=1), contrast], children=[
        # The brief stands beside the HUD, as the controls help does: at the larger text size it
        # would not fit over the road, so it keeps its size.
        head, brief_plate(), countdown(), controls_help(), career_end(P.complete_panel()), P.fail_panel(), P.pause_panel(),
        P.rate_dialog(),
        P.loading(),
    ])


# One-handed: every driving control within a thumb's reach of the bottom right corner (about 420
# canvas units), pedals on the edge, steering to their left, the nitro between, nothing covering
# anything in any control mode. Name: anchor, position, size.
ONE_HANDED = {
    "Gas": ((1, 0), (-90, 100), (130, 160)),
    "Brake": ((1, 0), (-90, 265), (160, 130)),
    "Right": ((1, 0), (-250, 85), (130, 130)),
    "Left": ((1, 0), (-400, 85), (130, 130)),
    "Nitro": ((1, 0), (-230, 270), (110, 110)),
    "NitroBar": ((1, 0), (-230, 345), (176, 28)),
    "SteeringWheel": ((1, 0), (-360, 110), (200, 200)),
}


def one_handed(root):
    names = list(ONE_HANDED)
    return comp("OneThumbLayout", rects=[f"{root}/{n}" for n in names], anchors=[ONE_HANDED[n][0] for n in names],
                positions=[ONE_HANDED[n][1] for n in names], sizes=[ONE_HANDED[n][2] for n in names])


def boost_kick(nitro, root):
    """The nitro button's press also throws the view wide (Boots), as the boost kicks in."""
    here = f"{root}/{nitro['name']}"
    button = next(c for c in nitro["components"] if c["type"] == "Button")
    button["onPointerDown"] = [binding(here, "onpointer", component="Boots")]
    button["onPointerUp"] = [binding(here, "downpointer", component="Boots")]
    nitro["components"].append(comp("Boots"))
    return nitro


DISC = "#0b1320d8"


def on_disc(button_obj, sprite, size, color="#ffffff"):
    """A control drawn as a dark disc with its symbol on it."""
    button_obj.setdefault("children", []).append(icon("Symbol", sprite, size, color))
    return button_obj


def on_plate(button_obj, caption, font, color):
    """A pedal: a dark plate with the pedal in its colour at the top and the caption under it,
    off the pedal, so the white caption has the dark plate behind it."""
    button_obj.setdefault("children", []).extend([
        obj("Symbol", comps=[rect(stretch=(26, 42, 26, 10)), image(color, "pedal", raycast=False)]),
        obj("Label", comps=[rect((0.5, 0), (0, 4), (150, 36), (0.5, 0)), text(caption, font, "#ffffff")]),
    ])
    return button_obj


def driving_controls():
    """The vehicle package's on-screen controls (tag "RCC_Canves"): the mode picks what shows."""
    def pad(name, caption, anchor, pos, size, color, sprite, tag=None, font=34):
        b = button(name, caption, anchor, pos, size, color, [], font=font, pivot=(0.5, 0.5), sprite=sprite)
        if tag:
            b["tag"] = tag
        return b

    root = "/RCC_Canves"
    return obj("RCC_Canves", tag="RCC_Canves", comps=[
        comp("Canvas", sortOrder=0),
        comp("DrivingControls", gasButton=f"{root}/Gas", brakeButton=f"{root}/Brake", leftButton=f"{root}/Left",
             rightButton=f"{root}/Right", nitroButton=f"{root}/Nitro", nitroGauge=f"{root}/NitroBar/Gauge",
             steeringWheel=f"{root}/SteeringWheel", speedText=f"{root}/Speed/Value"),
        one_handed(root),
    ], children=[
        # Every control on a dark plate or disc, its symbol and caption on that, so each reads
        # on snow, sand and grass alike.
        on_plate(pad("Gas", None, (1, 0), (-90, 110), (130, 160), DISC, "rounded rect"), "GAS", 28, "#3ddc6e"),
        on_plate(pad("Brake", None, (1, 0), (-265, 90), (160, 130), DISC, "rounded rect"), "BRAKE", 26, "#ff8a80"),
        on_disc(pad("Left", "", (0, 0), (90, 90), (130, 130), DISC, "circle"), "arrow left", (84, 84)),
        on_disc(pad("Right", "", (0, 0), (240, 90), (130, 130), DISC, "circle"), "arrow right", (84, 84)),
        boost_kick(on_disc(pad("Nitro", "", (1, 0), (-90, 260), (110, 110), DISC, "circle", tag="nosbutton"), "flame",
                           (70, 70), "#5cb8ff"), root),
        obj("NitroBar", comps=[rect((1, 0), (-90, 340), (176, 28), (0.5, 0.5)), image("#0b1320c0", "bar", raycast=False)], children=[
            obj("Gauge", tag="nosred", comps=[rect(stretch=(2, 2, 2, 2)), image("#3fa9ff", "gauge bar", raycast=False)]),
        ]),
        obj("SteeringWheel", comps=[rect((0, 0), (170, 150), (240, 240), (0.5, 0.5)), image("#ffffffb0", "steering_wheel"),
                                    comp("SteeringWheel")]),
        # The speedometer, bottom centre between the steering and the pedals, over the ad banner.
        obj("Speed", comps=[rect((0.5, 0), (0, 62), (200, 104), (0.5, 0)), image(PLATE, raycast=False)], children=[
            obj("Value", comps=[rect((0.5, 1), (0, -4), (190, 62), (0.5, 1)), text("0", 56, "#ffffff")]),
            obj("Unit", comps=[rect((0.5, 0), (0, 4), (190, 34), (0.5, 0)), text("km/h", 26, "#c9d6e3", bold=False)]),
        ]),
    ])
