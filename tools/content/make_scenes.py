#!/usr/bin/env python3
"""Writes the game's scenes and prefabs from the scripts beside it (standard library only):

  content/prefabs/vehicles/Vehicle0..10.json   the drivable vehicles
  content/scenes/Boot.json                     build position 0, hands over to the menu
  content/scenes/MainMenuVortrel.json          the main menu, showroom, panels and level list
  content/scenes/GamePlayVortrel.json          every level, every vehicle, the HUD and panels
  content/scenes/startMenu.json, loading.json, TenLevelVortrel.json, TenLevelMissions.json   the ten-level game
  content/build.json                           its "scenes" list (other keys are kept)

Run it after changing any of them: python3 tools/content/make_scenes.py
It prints each level's road and route length, checkpoints and time limit.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import boot  # noqa: E402
import gameplay  # noqa: E402
import menus  # noqa: E402
import tenlevel  # noqa: E402
import vehicles as V  # noqa: E402
from scenekit import CONTENT, write_content, write_text  # noqa: E402

OURS = [("Boot", "scenes/Boot.json"), ("MainMenuVortrel", "scenes/MainMenuVortrel.json"),
        ("GamePlayVortrel", "scenes/GamePlayVortrel.json"), ("startMenu", "scenes/startMenu.json"),
        ("loading", "scenes/loading.json"), (tenlevel.PLAY_SCENE, f"scenes/{tenlevel.PLAY_SCENE}.json"),
        (tenlevel.MISSIONS_SCENE, f"scenes/{tenlevel.MISSIONS_SCENE}.json")]
HEADER = "Written by tools/content/make_scenes.py; edit the scripts there, not this file."


def write_build_list():
    path = os.path.join(CONTENT, "build.json")
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    names = {n for n, _ in OURS}
    others = [e for e in data.get("scenes", []) if e.get("name") not in names]
    data["scenes"] = [{"name": n, "file": f} for n, f in OURS] + others
    out = ["{\n"]
    keys = list(data.keys())
    for i, k in enumerate(keys):
        comma = "," if i + 1 < len(keys) else ""
        if k == "scenes":
            rows = ",\n".join("    { " + json.dumps(e)[1:-1] + " }" for e in data[k])
            out.append(f'  "scenes": [\n{rows}\n  ]{comma}\n')
        else:
            body = json.dumps(data[k], indent=2).replace("\n", "\n  ")
            out.append(f"  {json.dumps(k)}: {body}{comma}\n")
    out.append("}\n")
    write_text("build.json", "".join(out))


def main():
    for i in range(len(V.VEHICLES)):
        write_content(f"prefabs/vehicles/Vehicle{i}.json", V.vehicle_prefab(i),
                      f"{HEADER}\nVehicle {i}: {V.VEHICLES[i][0]}.")
    write_content("scenes/Boot.json", boot.boot(), HEADER)
    write_content("scenes/MainMenuVortrel.json", menus.main_menu(), HEADER)
    scene, lvls = gameplay.scene()
    write_content("scenes/GamePlayVortrel.json", scene, HEADER)
    write_content("scenes/startMenu.json", tenlevel.start_menu(), HEADER)
    write_content("scenes/loading.json", tenlevel.loading(), HEADER)
    write_content(f"scenes/{tenlevel.PLAY_SCENE}.json", tenlevel.play_scene(), HEADER)
    write_content(f"scenes/{tenlevel.MISSIONS_SCENE}.json", tenlevel.missions(), HEADER)
    write_build_list()
    print(f"{'level':>5} {'title':<14} {'road m':>7} {'route m':>8} {'cps':>4} {'limit s':>8}")
    for lv in lvls:
        s = lv.summary()
        print(f"{s['index']:>5} {s['title']:<14} {s['road']:>7} {str(s['route'] or '-'):>8} "
              f"{s['checkpoints'] or '-':>4} {s['time']:>8}")


if __name__ == "__main__":
    main()
