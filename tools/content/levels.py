"""The twenty levels, in the order of the gameplay controller's level list (the player sees index
+ 1). Every level uses the same stretch of world around the origin, since only the level played
survives the scene's start; each still has a road layout, ground and landmarks of its own.
Levels 0, 1, 2, 4, 13 and 14 carry their whole checkpoint route; the rest have their start point
and time limit, ready for their missions.
"""
from levels_open import level5, level6, level7, level8, level9, level10, level11, level12, level16, level18, level19
from levels_streets import level3, level15, level17
from levels_routes import level0, level1, level2, level4, level13, level14


BUILDERS = [level0, level1, level2, level3, level4, level5, level6, level7, level8, level9, level10,
            level11, level12, level13, level14, level15, level16, level17, level18, level19]


def all_levels():
    return [b() for b in BUILDERS]
