"""Sound made visible: the frame round the screen that flashes with the countdown beeps and the
checkpoint tick. Hidden until a cue flashes it, and only with the accessibility preset on."""
from scenekit import obj, rect, image, comp

CUE = "/Canvas/SoundCue"
AMBER = "#ffd23f"
EDGE = 14  # px of the reference screen


def _bar(name, anchor_min, anchor_max, size):
    return obj(name, comps=[comp("RectTransform", anchorMin=anchor_min, anchorMax=anchor_max,
                                 anchoredPosition=[0, 0], sizeDelta=size),
                            image(AMBER, raycast=False)])


def cue_frame():
    frame = obj("Frame", active=False, comps=[rect(stretch=(0, 0, 0, 0))], children=[
        _bar("Top", [0, 1], [1, 1], [0, EDGE * 2]),
        _bar("Bottom", [0, 0], [1, 0], [0, EDGE * 2]),
        _bar("Left", [0, 0], [0, 1], [EDGE * 2, 0]),
        _bar("Right", [1, 0], [1, 1], [EDGE * 2, 0]),
    ])
    return obj("SoundCue", comps=[rect(stretch=(0, 0, 0, 0)), comp("SoundCueFlash", Frame=f"{CUE}/Frame")],
               children=[frame])


def attach(objects):
    """Over the HUD, so a flash is seen whatever the HUD shows."""
    canvas = next(o for o in objects if o["name"] == "Canvas")["children"]
    hud_at = next(i for i, c in enumerate(canvas) if c["name"] == "HUD")
    canvas.insert(hud_at + 1, cue_frame())
