"""Planar reflection pieces: a level's mirror plane, its wet roads and mirror water, and the
reflection manager that the gameplay scene's main camera carries for each reflective level.

The manager (PlanerReflactionManager) keeps a mirror camera across the plane and the renderer
draws it into the texture "PlanarReflection", which the reflective materials name. A level
that is not the one being played is destroyed at the scene's start, and its manager then idles.
"""
from roads import ROAD_TOP
from scenekit import obj, comp

MAIN_CAMERA = "/RCC_Camera/RCCMainCamera"
PLANE = "ReflectionPlane"

# Level index: the materials its roads and water change to.
WET = {
    13: {"Asphalt": "WetAsphalt", "Water": "WaterMirror"},
}


def wet(lv):
    """Turns the level's roads and water reflective and gives it the mirror plane, at the paved
    surface's height: the water lies just below it, close enough that the one plane serves both."""
    swap = WET[lv.index]
    lv.roads = [(p, w, swap.get(m, m)) for p, w, m in lv.roads]
    for o in lv.props:
        for c in o.get("components", []):
            if c.get("type") == "MeshRenderer" and c.get("material") in swap:
                c["material"] = swap[c["material"]]
    lv.place(obj(PLANE, pos=[0, ROAD_TOP, 0]))
    return lv


def managers(levels_root="/Levels"):
    """The main camera's reflection managers, one per reflective level."""
    return [comp("PlanerReflactionManager", m_MainCamera=MAIN_CAMERA,
                 m_reflactionPlane=f"{levels_root}/Level{i}/Props/{PLANE}") for i in sorted(WET)]
