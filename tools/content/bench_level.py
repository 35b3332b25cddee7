#!/usr/bin/env python3
"""Writes content/scenes/BenchLevel.json: the benchmark scene.

500 spinning objects at (i mod 100, 0, i / 100) turning about y at 1.0 + (i mod 7) * 0.1 rad/s,
300 static 1 m box triggers at x = 5 + 1.1 i, and one 1 m rigid box without gravity that crosses
them at 30 m/s along x, counting its trigger entries.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenekit import write_text  # noqa: E402


def scene():
    objects = []
    spinners = []
    for i in range(500):
        spinners.append({"name": f"Spinner{i}", "position": [i % 100, 0, i // 100],
                         "components": [{"type": "BenchSpinner", "radiansPerSecond": round(1.0 + (i % 7) * 0.1, 3)}]})
    objects.append({"name": "Spinners", "children": spinners})
    triggers = []
    for i in range(300):
        triggers.append({"name": f"Trigger{i}", "position": [round(5 + 1.1 * i, 4), 0, -10],
                         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 1]}]})
    objects.append({"name": "Triggers", "children": triggers})
    objects.append({"name": "Runner", "position": [0, 0, -10],
                    "components": [{"type": "Rigidbody", "mass": 1, "useGravity": False},
                                   {"type": "BoxCollider", "size": [1, 1, 1]},
                                   {"type": "TriggerCounter", "launchVelocity": [30, 0, 0]}]})
    return {"objects": objects}


if __name__ == "__main__":
    print(write_text("scenes/BenchLevel.json", "// Written by tools/content/bench_level.py: the benchmark scene.\n"
                     + json.dumps(scene(), separators=(",", ":")) + "\n"))
