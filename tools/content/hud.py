"""The gameplay scene's canvas: HUD, countdown, the completion, failure and pause panels, the
rate dialog and the loading overlay; and the vehicle package's on-screen driving controls.

Layout is in canvas units on the 1280 x 720 reference. Text sizes stay at 30 and up, and every
label sits on a dark plate, so the HUD reads on a phone held at arm's length.
"""
from scenekit import obj, comp, rect, image, icon, text, binding, button, panel

GP = "/GamePlayController"
PLATE = "#0b1320c0"
WINDOW = "#15263af2"
GREEN = "#2fbf5b"
BLUE = "#2d7fd3"
GREY = "#56606b"
ORANGE = "#ff8a00"
GOLD = "#ffd23f"


def _frac(lo, hi):
    """A rect spanning fractions of its parent (the whole screen for the canvas)."""
    return comp("RectTransform", anchorMin=list(lo), anchorMax=list(hi), anchoredPosition=[0, 0], sizeDelta=[0, 0])


def _stat(name, caption, value, y):
    """A caption on the left and its value on the right, one row of a panel window."""
    return obj(name, comps=[rect((0.5, 1), (0, y), (520, 56))], children=[
        obj("Caption", comps=[rect((0, 0.5), (20, 0), (300, 56)), text(caption, 32, "#c9d6e3", "MiddleLeft", False)]),
        obj("Value", comps=[rect((1, 0.5), (-20, 0), (260, 56)), text(value, 38, "#ffffff", "MiddleRight")]),
    ])


def _window(title, title_color, rows, buttons, height=540):
    return obj("Window", comps=[rect((0.5, 0.5), (0, 0), (640, height)), image(WINDOW)], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -26), (600, 80)), text(title, 56, title_color)]),
    ] + rows + buttons)


def _map_frame():
    """Four thin bars around the map camera's corner of the screen (viewport 0.01..0.23 x 0.58..0.97)."""
    x0, x1, y0, y1, t = 0.01, 0.23, 0.58, 0.97, 0.004
    bars = [("Top", (x0, y1), (x1, y1 + t)), ("Bottom", (x0, y0 - t), (x1, y0)),
            ("Left", (x0 - t * 0.6, y0 - t), (x0, y1 + t)), ("Right", (x1, y0 - t), (x1 + t * 0.6, y1 + t))]
    return obj("MapFrame", children=[obj(n, comps=[_frac(lo, hi), image("#ffffffd0", raycast=False)])
                                     for n, lo, hi in bars])


def hud():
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
                                   image("#ff6fa0", "restart", raycast=False)]),
                obj("Value", comps=[rect((0, 0.5), (74, 0), (116, 60), pivot=(0, 0.5)),
                                    text("1", 42, "#ffffff", "MiddleLeft")]),
            ]),
        # Switched on by a checkpoint route at its start; the leg timer lives inside it.
        obj("CheckPoints", active=False, comps=[rect((0.5, 1), (100, -110), (420, 70)), image(PLATE, raycast=False)],
            children=[
                obj("Flag", comps=[rect((0, 0.5), (14, 0), (18, 46), pivot=(0, 0.5)),
                                   image("#20e0ff", raycast=False)]),
                obj("Count", comps=[rect((0, 0.5), (44, 0), (170, 60), pivot=(0, 0.5)),
                                    text("0 / 0", 40, "#20e0ff", "MiddleLeft")]),
                obj("LegTimer", comps=[rect((1, 0.5), (-14, 0), (190, 60), pivot=(1, 0.5)),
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
        button("PauseButton", "", (1, 1), (-16, -16), top_btn, PLATE,
               [binding(GP, "PausedClick")], shortcut="Escape", children=[icon("Icon", "pause", (56, 56))]),
        button("CameraButton", "", (1, 1), (-124, -16), top_btn, PLATE,
               [binding(GP, "CameraSwitch"), binding("/RCC_Camera", "CycleView", component="VehicleCamera")],
               children=[icon("Icon", "camera", (60, 60))]),
        # The plate presses; its icon shows the kind of controls (TruckControlSwich swaps it).
        button("ControlSwitch", "", (1, 1), (-232, -16), top_btn, PLATE,
               [binding("/Canvas/HUD/ControlSwitch", "changeController", component="TruckControlSwich")],
               extra_comps=[comp("TruckControlSwich", switchBTN="/Canvas/HUD/ControlSwitch/Icon",
                                 steeringWheel="steering_wheel", arrowBTN="arrows", isSteering=True)],
               children=[icon("Icon", "arrows", (60, 60))]),
    ])


def countdown():
    return obj("CountDown", comps=[
        rect(stretch=(0, 0, 0, 0)),
        comp("CountDownTime", CountDowntime="/Canvas/CountDown", countDowntext="/Canvas/CountDown/Number",
             beepStart="countdown_beep", beepEnd="go_beep", TGP=GP, WaitTime=5.0),
        comp("AudioSource", playOnAwake=False, volume=1.0),
    ], children=[
        obj("Hint", comps=[rect((0.5, 0.5), (0, -150), (700, 80)), text("GET READY", 48, "#ffffff")]),
        obj("Number", comps=[rect((0.5, 0.5), (0, 40), (500, 260)), text("3", 200, "#ffe14d")]),
    ])


def complete_panel():
    rows = [_stat("Level", "Level", "1", -120), _stat("Time", "Time", "00:00", -180),
            _stat("Earned", "Coins earned", "0", -240), _stat("Total", "Total coins", "0", -300)]
    btns = [
        button("Home", "HOME", (0.5, 0), (-205, 40), (180, 96), GREY, [binding(GP, "HomeClick")]),
        button("Restart", "RETRY", (0.5, 0), (0, 40), (180, 96), BLUE, [binding(GP, "RestartClick")]),
        button("Next", "NEXT", (0.5, 0), (205, 40), (180, 96), GREEN, [binding(GP, "NextClick")], shortcut="Return"),
    ]
    return panel("CompletePanel", "#000000b0", [_window("LEVEL COMPLETE", "#8cff5a", rows, btns)], active=False)


def fail_panel():
    rows = [_stat("Level", "Level", "1", -130), _stat("Time", "Time", "00:00", -190),
            _stat("Total", "Total coins", "0", -250)]
    btns = [
        button("Home", "HOME", (0.5, 0), (-120, 40), (200, 96), GREY, [binding(GP, "HomeClick")]),
        button("Restart", "RETRY", (0.5, 0), (120, 40), (200, 96), GREEN, [binding(GP, "RestartClick")],
               shortcut="Return"),
    ]
    return panel("FailPanel", "#000000b0", [_window("LEVEL FAILED", "#ff6b5e", rows, btns, height=480)], active=False)


def pause_panel():
    controls = obj("Controls", comps=[rect((0.5, 1), (0, -250), (600, 150))], children=[
        obj("Caption", comps=[rect((0.5, 1), (0, 0), (600, 44)), text("Steering", 30, "#c9d6e3", bold=False)]),
        button("Tilt", "TILT", (0.5, 0), (-195, 0), (180, 90), "#7a3fb8", [binding(GP, "TiltControls")], font=30),
        button("Buttons", "BUTTONS", (0.5, 0), (0, 0), (180, 90), "#7a3fb8", [binding(GP, "DPadControls")], font=30),
        button("Wheel", "WHEEL", (0.5, 0), (195, 0), (180, 90), "#7a3fb8", [binding(GP, "SteerControls")], font=30),
    ])
    btns = [
        button("Home", "HOME", (0.5, 0), (-205, 40), (180, 96), GREY, [binding(GP, "HomeClick")]),
        button("Restart", "RETRY", (0.5, 0), (0, 40), (180, 96), BLUE, [binding(GP, "RestartClick")]),
        button("Resume", "RESUME", (0.5, 0), (205, 40), (180, 96), GREEN, [binding(GP, "ResumedClick")],
               shortcut="Return", font=30),
    ]
    return panel("PausePanel", "#000000b0", [_window("PAUSED", "#ffffff", [controls], btns, height=500)], active=False)


def rate_dialog():
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (560, 340)), image(WINDOW)], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -24), (520, 70)), text("ENJOYING VORTREL?", 44, GOLD)]),
        obj("Message", comps=[rect((0.5, 1), (0, -110), (520, 80)),
                              text("Rate us on the store!", 32, "#ffffff", bold=False)]),
        button("No", "LATER", (0.5, 0), (-120, 36), (200, 90), GREY, [binding(GP, "Rate_No")]),
        button("Yes", "RATE", (0.5, 0), (120, 36), (200, 90), GREEN, [binding(GP, "Rate_Us")]),
    ])
    return panel("RateUs", "#00000090", [win], active=False)


def loading():
    return panel("Loading", "#0b1320", [
        obj("Text", comps=[rect((0.5, 0.5), (0, 0), (600, 100)), text("LOADING...", 56, "#ffffff")]),
    ], active=False)


def canvas():
    return obj("Canvas", comps=[comp("Canvas", sortOrder=1)], children=[
        hud(), countdown(), complete_panel(), fail_panel(), pause_panel(), rate_dialog(), loading(),
    ])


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
             steeringWheel=f"{root}/SteeringWheel"),
    ], children=[
        pad("Gas", "GAS", (1, 0), (-90, 110), (130, 160), "#2fbf5bd0", "pedal", font=30),
        pad("Brake", "BRAKE", (1, 0), (-240, 90), (130, 120), "#e0403ad0", "pedal", font=26),
        pad("Left", "", (0, 0), (90, 90), (130, 130), "#ffffffa0", "arrow left"),
        pad("Right", "", (0, 0), (240, 90), (130, 130), "#ffffffa0", "arrow right"),
        pad("Nitro", "", (1, 0), (-90, 260), (110, 110), "#3fa9ffe0", "flame", tag="nosbutton"),
        obj("NitroBar", comps=[rect((1, 0), (-90, 340), (184, 28), (0.5, 0.5)), image("#0b1320c0", "bar", raycast=False)], children=[
            obj("Gauge", tag="nosred", comps=[rect(stretch=(2, 2, 2, 2)), image("#3fa9ff", "gauge bar", raycast=False)]),
        ]),
        obj("SteeringWheel", comps=[rect((0, 0), (170, 150), (240, 240), (0.5, 0.5)), image("#ffffffb0", "steering_wheel"),
                                    comp("SteeringWheel")]),
    ])
