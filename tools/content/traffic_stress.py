#!/usr/bin/env python3
"""Writes content/scenes/TrafficStress.json: the traffic benchmark scene (bench/game).

200 traffic cars (tag "TrafficCar", kinematic bodies with solid hulls, car-shaped from primitive
meshes) on path followers round eight lanes of a 1.1 km ring, and 10 self-steering police cars
on navigation agents chasing a body tagged "Player" that laps the ring faster than they drive.
Each car is Traffic/CarN, N from 0 to 199, so a benchmark can switch off all but the first N.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import chase  # noqa: E402
import route as routes  # noqa: E402
from scenekit import obj, comp, box_collider, write_content  # noqa: E402

CARS = 200
POLICE = 10
RADIUS = 175.0


def ring(radius, step=6.0, reverse=False):
    n = int(2 * math.pi * radius / step)
    pts = [(round(radius * math.cos(2 * math.pi * i / n), 2), 0.05, round(radius * math.sin(2 * math.pi * i / n), 2))
           for i in range(n)]
    return pts[::-1] if reverse else pts


def scene():
    lanes = [ring(RADIUS + 5 * k, reverse=(k % 2 == 1)) for k in range(-4, 4)]
    cars = []
    for i in range(CARS):
        lane = lanes[i % len(lanes)]
        start = (i // len(lanes)) * len(lane) // (CARS // len(lanes))
        cars.append(chase.traffic_car(f"Car{i}", i, lane, start, 9.0 + (i % 5)))
    runner = ring(RADIUS - 30)
    player = obj("Player", tag="Player", pos=list(runner[0]), comps=[
        comp("Rigidbody", mass=1200.0, isKinematic=True, useGravity=False),
        box_collider(size=[1.9, 1.4, 4.4], center=[0, 0.7, 0]),
        comp("PathFollower", points=[list(p) for p in runner], speed=30.0, loop=True),
    ])
    police = []
    for i in range(POLICE):
        a = 2 * math.pi * i / POLICE
        police.append(chase.police_navmesh(f"PoliceCar{i}", "", [round(40 * math.cos(a), 2), 0.05,
                                                                  round(40 * math.sin(a), 2)], 0, 20.0))
    for p in police:  # at the scene's root, not inside a level
        nav = [c for c in p["components"] if c["type"] == "PoliceCarNavMesh"][0]
        nav["jeep"] = "/Chased"
        nav["Agent"] = f"/Police/{p['name']}"
        bar = [c for c in p["children"] if c["name"] == "LightBar"][0]
        lights = bar["components"][0]
        lights["RedLight"] = f"/Police/{p['name']}/LightBar/Red"
        lights["BlueLight"] = f"/Police/{p['name']}/LightBar/Blue"
    return {"objects": [
        obj("Ground", comps=[comp("PlaneCollider")]),
        obj("Chased", children=[player]),
        routes.resolve_local(obj("Traffic", children=cars)),
        obj("Police", children=police),
    ]}


if __name__ == "__main__":
    print(write_content("scenes/TrafficStress.json", scene(),
                        "Written by tools/content/traffic_stress.py: the traffic benchmark scene."))
