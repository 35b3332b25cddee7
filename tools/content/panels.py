"""The gameplay scene's panels: completion, failure and pause, the rate dialog and the loading
overlay. Each panel's main button also answers Return and takes the keyboard and pad focus when
the panel opens; Escape (the pad's B) presses its back button. Its ad placement asks for its ad
while it is open. The completion and failure panels offer to save the run as a replay, on a row
of its own between the figures and the buttons, so the arrows reach it from either."""
from scenekit import obj, rect, image, text, binding, button, panel, comp

GP = "/GamePlayController"
PLATE = "#0b1320c0"
WINDOW = "#15263af2"
# The panels' button colours are deep enough for a white caption to read at 4.5:1 or better.
GREEN = "#1e7a3c"
BLUE = "#2a6fc4"
GREY = "#56606b"
ORANGE = "#ff8a00"
DEEP_ORANGE = "#a85600"
TEAL = "#176f6f"
GOLD = "#ffd23f"
PURPLE = "#7a3fb8"
RETRY = "Restart"  # not a stored key: the retry button's object name

# Ad placements (AdsShow): the kind, and the position code of a banner.
SMALL_BANNER, MEDIUM_BANNER, INTERSTITIAL = 0, 1, 2
TOP, BOTTOM, BOTTOM_LEFT = 0, 1, 4


def ad(kind, position=BOTTOM):
    return comp("AdsShow", adsType=kind, adPosition=position)


def stat(name, caption, value, y):
    """A caption on the left and its value on the right, one row of a panel window."""
    return obj(name, comps=[rect((0.5, 1), (0, y), (520, 56))], children=[
        obj("Caption", comps=[rect((0, 0.5), (20, 0), (300, 56)), text(caption, 32, "#c9d6e3", "MiddleLeft", False)]),
        obj("Value", comps=[rect((1, 0.5), (-20, 0), (260, 56)), text(value, 38, "#ffffff", "MiddleRight")]),
    ])


def save_replay(panel_name, x=0, width=300, font=28):
    path = f"/Canvas/{panel_name}/Window/SaveReplay"
    # 72 tall: at least 9 mm under a fingertip on a phone held across (640x360 CSS px).
    return button("SaveReplay", "SAVE REPLAY", (0.5, 0), (x, 156), (width, 72), PURPLE, [binding(path, "SaveReplay")],
                  font=font, extra_comps=[comp("SaveReplayButton", caption=f"{path}/Label")])


def window(title, title_color, rows, buttons, height=540):
    return obj("Window", comps=[rect((0.5, 0.5), (0, 0), (640, height)), image(WINDOW)], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -26), (600, 80)), text(title, 56, title_color)]),
    ] + rows + buttons)


def time_with_best(y):
    """The time row of the completion panel, with the level's best time between caption and value."""
    row = stat("Time", "Time", "00:00", y)
    row["children"].append(obj("Best", comps=[rect((0.5, 0.5), (10, 0), (180, 56)), text("", 26, GOLD)]))
    return row


def complete_panel():
    rows = [stat("Level", "Level", "1", -120), time_with_best(-180),
            stat("Earned", "Coins earned", "0", -240), stat("Total", "Total coins", "0", -300)]
    btns = [
        button("Home", "HOME", (0.5, 0), (-205, 40), (180, 96), GREY, [binding(GP, "HomeClick")], back=True),
        button(RETRY, "RETRY", (0.5, 0), (0, 40), (180, 96), BLUE, [binding(GP, "RestartClick")]),
        button("Next", "NEXT", (0.5, 0), (205, 40), (180, 96), GREEN, [binding(GP, "NextClick")], shortcut="Return",
               main=True),
        # The row between the figures and the buttons: the level's coins paid a second time (once),
        # the maker's other games, and the run saved as a replay straight above NEXT.
        button("DoubleCoins", "DOUBLE COINS", (0.5, 0), (-205, 156), (190, 72), DEEP_ORANGE, [binding(GP, "CoinSaver")],
               font=24),
        button("MoreGames", "MORE GAMES", (0.5, 0), (0, 156), (190, 72), TEAL, [binding(GP, "ShopClick")],
               font=24),
        save_replay("CompletePanel", x=205, width=190, font=24),
    ]
    return panel("CompletePanel", "#000000b0", [window("LEVEL COMPLETE", "#8cff5a", rows, btns, height=620)],
                 active=False,
                 extra_comps=[ad(INTERSTITIAL)])


def fail_panel():
    # Under the title, what ended the level: the clock, the police, traffic, the last life...
    reason = obj("Reason", comps=[rect((0.5, 1), (0, -108), (600, 48)), text("", 34, "#ffd0c8")])
    rows = [reason, stat("Level", "Level", "1", -170), stat("Time", "Time", "00:00", -230),
            stat("Total", "Total coins", "0", -290)]
    btns = [
        button("Home", "HOME", (0.5, 0), (-120, 40), (200, 96), GREY, [binding(GP, "HomeClick")], back=True),
        button(RETRY, "RETRY", (0.5, 0), (120, 40), (200, 96), GREEN, [binding(GP, "RestartClick")],
               shortcut="Return", main=True),
        save_replay("FailPanel"),
    ]
    return panel("FailPanel", "#000000b0", [window("LEVEL FAILED", "#ff6b5e", rows, btns, height=600)], active=False,
                 extra_comps=[ad(MEDIUM_BANNER, BOTTOM_LEFT)])


def pause_panel():
    controls = obj("Controls", comps=[rect((0.5, 1), (0, -130), (600, 150))], children=[
        obj("Caption", comps=[rect((0.5, 1), (0, 0), (600, 44)), text("Steering", 30, "#c9d6e3", bold=False)]),
        button("Tilt", "TILT", (0.5, 0), (-195, 0), (180, 90), PURPLE, [binding(GP, "TiltControls")], font=30),
        button("Buttons", "BUTTONS", (0.5, 0), (0, 0), (180, 90), PURPLE, [binding(GP, "DPadControls")], font=30),
        button("Wheel", "WHEEL", (0.5, 0), (195, 0), (180, 90), PURPLE, [binding(GP, "SteerControls")], font=30),
    ])
    btns = [
        button("Home", "HOME", (0.5, 0), (-205, 40), (180, 96), GREY, [binding(GP, "HomeClick")]),
        button(RETRY, "RETRY", (0.5, 0), (0, 40), (180, 96), BLUE, [binding(GP, "RestartClick")]),
        button("Resume", "RESUME", (0.5, 0), (205, 40), (180, 96), GREEN, [binding(GP, "ResumedClick")],
               shortcut="Return", font=30, main=True, back=True),
    ]
    return panel("PausePanel", "#000000b0", [window("PAUSED", "#ffffff", [controls], btns, height=500)], active=False,
                 extra_comps=[ad(MEDIUM_BANNER, BOTTOM_LEFT)])


def rate_dialog():
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (560, 340)), image(WINDOW)], children=[
        obj("Title", comps=[rect((0.5, 1), (0, -24), (520, 70)), text("ENJOYING VORTREL?", 44, GOLD)]),
        obj("Message", comps=[rect((0.5, 1), (0, -110), (520, 80)),
                              text("Rate us on the store!", 32, "#ffffff", bold=False)]),
        button("No", "LATER", (0.5, 0), (-120, 36), (200, 90), GREY, [binding(GP, "Rate_No")], shortcut="Escape",
               back=True),
        button("Yes", "RATE", (0.5, 0), (120, 36), (200, 90), GREEN, [binding(GP, "Rate_Us")], shortcut="Return",
               main=True),
    ])
    # It opens over the completion panel: as a dialog it keeps Return from pressing Next beneath.
    return panel("RateUs", "#00000090", [win], active=False, extra_comps=[comp("Modal")])


def loading():
    return panel("Loading", "#0b1320", [
        obj("Text", comps=[rect((0.5, 0.5), (0, 0), (600, 100)), text("LOADING...", 56, "#ffffff")]),
    ], active=False)
