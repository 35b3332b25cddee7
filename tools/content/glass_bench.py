#!/usr/bin/env python3
"""Writes content/scenes/GlassWallBench.json: the glass benchmark scene (bench/game).

One glass wall of 8 panes, 3 m by 2.8 m, each breaking into 30 shards (240 pieces in all) that
stay for the rest of the run, over a ground plane. The benchmark breaks every pane at once.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import smash  # noqa: E402
from scenekit import obj, comp, write_content  # noqa: E402

PANES = 8
COLS, ROWS = 6, 5


def scene():
    kit = smash.glass_kit("", cols=COLS, rows=ROWS)
    wall = smash.glass_wall("", "/GlassKit", "GlassWall", 0.0, 0.0, 0.0, panes=PANES, lifetime=0.0)
    for pane in wall["children"]:
        for c in pane.get("components", []):
            if c["type"] == "BreakGlass":
                c["BreakSound"] = False
    return {"objects": [obj("Ground", comps=[comp("PlaneCollider")]), kit, wall]}


if __name__ == "__main__":
    print(write_content("scenes/GlassWallBench.json", scene(),
                        "Written by tools/content/glass_bench.py: the glass benchmark scene."))
