"""The privacy choices of the main menu scene: the consent screen a fresh save opens on, over
everything else, and the PRIVACY panel of the settings with the same two choices. Each choice is
a YES / NO pair of one neutral colour with no tick until the player picks, so neither answer is
made to look like the expected one; CONTINUE stays dim until both rows are answered."""
from scenekit import obj, comp, rect, image, text, button, binding, panel

CANVAS = "/Canvas"
CONSENT = CANVAS + "/ConsentPanel"
PRIVACY = CANVAS + "/PrivacyPanel"

WINDOW = "#15263a"
CHOICE = "#3d5470"
GREEN = "#2fbf5b"
GOLD = "#ffd23f"
SOFT = "#c9d6e3"

ROWS = [
    ("Analytics", "ChooseAnalytics", "ANALYTICS",
     "Keep a log of what you play (levels started, won, lost)\nin this game's own data folder"),
    ("Ads", "ChooseAds", "ADS", "Show the game's banners and full-screen ads\nin the menus and panels"),
]


def _tick():
    return obj("Tick", comps=[rect((1, 1), (-6, -6), (28, 28)), image(GREEN, "check", raycast=False)])


def _row(path, name, method, title, about, y, width):
    """One question: its title and what it means on the left, YES and NO on the right."""
    right = width / 2
    yes = button(f"{name}Yes", "YES", (0.5, 1), (right - 270, y), (150, 76), CHOICE,
                 [binding(path, method, 1, "ConsentPanel")], font=30, children=[_tick()], pivot=(0.5, 0.5))
    no = button(f"{name}No", "NO", (0.5, 1), (right - 110, y), (150, 76), CHOICE,
                [binding(path, method, 0, "ConsentPanel")], font=30, children=[_tick()], pivot=(0.5, 0.5))
    caption = obj(f"{name}Caption", comps=[rect((0, 1), (40, y + 24), (width - 420, 40), pivot=(0, 0.5)),
                                           text(title, 32, "#ffffff", "MiddleLeft")])
    detail = obj(f"{name}About", comps=[rect((0, 1), (40, y - 20), (width - 420, 56), pivot=(0, 0.5)),
                                        text(about, 21, SOFT, "MiddleLeft", False)])
    return [caption, detail, yes, no]


def _fields(path, first_start, back):
    w = path + "/Window"
    f = {"firstStart": first_start, "AnalyticsYesTick": f"{w}/AnalyticsYes/Tick",
         "AnalyticsNoTick": f"{w}/AnalyticsNo/Tick", "AdsYesTick": f"{w}/AdsYes/Tick",
         "AdsNoTick": f"{w}/AdsNo/Tick", "ConfirmButton": f"{w}/Confirm", "GameSounds": "/GameSounds"}
    if back:
        f["Return"] = back
    return comp("ConsentPanel", **f)


def consent_panel():
    """The first-start screen: the topmost dialog, open in the file and closed by its own
    behaviour before the first frame is drawn when the player has already chosen."""
    width, height = 960, 560
    rows = []
    for i, (name, method, title, about) in enumerate(ROWS):
        rows += _row(CONSENT, name, method, title, about, -200 - 120 * i, width)
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (width, height)), image(WINDOW, "rounded rect")], children=[
        button("Confirm", "CONTINUE", (0.5, 0), (0, 34), (300, 90), GREEN,
               [binding(CONSENT, "Confirm", component="ConsentPanel")], shortcut="Return", font=40, main=True),
        obj("Title", comps=[rect((0.5, 1), (0, -56), (900, 80), pivot=(0.5, 0.5)), text("BEFORE YOU DRIVE", 54, GOLD)]),
        obj("Intro", comps=[rect((0.5, 1), (0, -112), (900, 40), pivot=(0.5, 0.5)),
                            text("Two choices, both yours. SETTINGS > PRIVACY changes them later.", 25, SOFT,
                                 bold=False)]),
        *rows,
        obj("Hint", comps=[rect((0.5, 0), (0, 150), (900, 36), pivot=(0.5, 0.5)),
                           text("Answer YES or NO on both rows to continue", 24, SOFT, bold=False)]),
    ])
    return panel("ConsentPanel", "#0b1320e8", [win], extra_comps=[_fields(CONSENT, True, None), comp("Modal")])


def privacy_panel(settings):
    """The same two choices from the settings: opens on the choice in force; OK keeps it."""
    width, height = 960, 500
    rows = []
    for i, (name, method, title, about) in enumerate(ROWS):
        rows += _row(PRIVACY, name, method, title, about, -150 - 120 * i, width)
    win = obj("Window", comps=[rect((0.5, 0.5), (0, 0), (width, height)), image(WINDOW)], children=[
        button("Confirm", "OK", (0.5, 0), (0, 30), (240, 90), GREEN,
               [binding(PRIVACY, "Confirm", component="ConsentPanel")], shortcut="Return", font=40,
               main=True, back=True),
        obj("Title", comps=[rect((0.5, 1), (0, -56), (900, 80), pivot=(0.5, 0.5)), text("PRIVACY", 54, GOLD)]),
        *rows,
    ])
    return panel("PrivacyPanel", "#000000a0", [win], active=False,
                 extra_comps=[_fields(PRIVACY, False, settings), comp("Modal")])


def privacy_button(settings):
    """The settings panel's way in, on its bottom row right of GRAPHICS."""
    return button("Privacy", "PRIVACY", (0.5, 1), (250, -450), (220, 70), "#2d7fd3",
                  [binding(PRIVACY, "Open", component="ConsentPanel")], font=30, pivot=(0.5, 0.5))
