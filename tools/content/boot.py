"""The boot scene (build position 0): the splash with its loading bar, the start-up behaviours
(analytics, frame rate, the menu music that carries on), and the hand-over to build position 1
after FIrstSceneLoader's wait."""
from scenekit import obj, comp, rect, image, text

WAIT = 5.0  # seconds of splash before the main menu
BAR_WIDTH, BAR_HEIGHT = 520, 18


def _music():
    return obj("MenuMusic", comps=[comp("AudioSource", clip="menu_music", loop=True, playOnAwake=True, volume=0.6),
                                   comp("MusicManager")])


def _loading_bar():
    # The fill grows from the left over exactly the splash's wait, so it is full as the menu comes.
    fill = {"states": [{"name": "Fill", "loop": False, "scale": [[0, [0, 1, 1]], [WAIT, [1, 1, 1]]]}]}
    return obj("LoadingBar", comps=[rect((0.5, 0.5), (0, -200), (BAR_WIDTH + 8, BAR_HEIGHT + 8)),
                                    image("#1d2b3f", raycast=False)], children=[
        obj("Fill", comps=[rect((0, 0.5), (4, 0), (BAR_WIDTH, BAR_HEIGHT), pivot=(0, 0.5)),
                           image("#20e0ff", raycast=False), comp("Animator", controller=fill)]),
        obj("Caption", comps=[rect((0.5, 0), (0, -44), (BAR_WIDTH, 36)),
                              text("LOADING", 26, "#c9d6e3", bold=False)]),
    ])


def boot():
    return {"objects": [
        obj("Boot", comps=[comp("FIrstSceneLoader", waitTime=WAIT), comp("FireBaseInitlizer"), comp("FrameSetting")]),
        _music(),
        obj("Camera", tag="MainCamera",
            comps=[comp("Camera", clearFlags="SolidColor", clearColor="#0b1320"), comp("AudioListener")]),
        obj("Canvas", comps=[comp("Canvas")], children=[
            obj("Logo", comps=[rect((0.5, 0.5), (0, 60), (900, 180)), text("VORTREL", 150, "#ffd23f")]),
            obj("Tagline", comps=[rect((0.5, 0.5), (0, -70), (900, 60)),
                                  text("DRIVING MISSIONS", 40, "#20e0ff")]),
            obj("Stripe", comps=[rect((0.5, 0.5), (0, -130), (420, 10)), image("#ff8a00", raycast=False)]),
            _loading_bar(),
        ]),
    ]}
