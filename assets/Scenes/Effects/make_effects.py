#!/usr/bin/env python3
"""Writes the duel's hit effects: the spark where a blade strikes a body, the wound where a part is
cut off (or a fighter killed), and their glowing particle materials. The arena places them in world
space with their up axis along the way the burst should fly. Run: python3 assets/Scenes/Effects/make_effects.py"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def material(name, color):
    # Additive soft dots: bright on the fighters and the ground alike, with a halo from the glow pass.
    return {"name": name, "kind": "Additive", "color": color, "texture": "SoftDot", "glow": 1.0}


def burst(material_path, **fields):
    return {"type": "ParticleSystem", "fields": dict(fields, useWorldSpace=True, material=material_path)}


def spark():
    # A white-hot flash at the contact and a spray of short, fast sparks that fall as they cool.
    flash = burst("Scenes/Effects/SparkGlow", burstCount=3, lifetime=0.12, lifetimeRandom=0.3, speed=0.3,
                  speedRandom=0.5, spreadDegrees=180, startSize=0.34, endSize=0.12,
                  startColor=[1, 1, 0.9, 1], endColor=[1, 0.7, 0.3, 0], gravity=0, drag=4)
    sparks = burst("Scenes/Effects/SparkGlow", burstCount=48, lifetime=0.32, lifetimeRandom=0.6, speed=4.5,
                   speedRandom=0.9, spreadDegrees=75, startSize=0.07, endSize=0.015,
                   startColor=[1, 0.95, 0.7, 1], endColor=[1, 0.45, 0.08, 0], gravity=6, drag=2.5)
    return {"name": "HitSpark", "components": [sparks], "children": [{"name": "Flash", "components": [flash]}]}


def wound():
    # A gush of red out of the stump: a dense core that falls heavily and a fine mist around it.
    gush = burst("Scenes/Effects/WoundGlow", burstCount=70, lifetime=0.9, lifetimeRandom=0.5, speed=3.2,
                 speedRandom=0.8, spreadDegrees=30, startSize=0.11, endSize=0.03,
                 startColor=[1, 0.12, 0.08, 1], endColor=[0.6, 0.0, 0.02, 0], gravity=9, drag=1.2)
    mist = burst("Scenes/Effects/WoundGlow", burstCount=30, lifetime=0.6, lifetimeRandom=0.4, speed=1.2,
                 speedRandom=1.0, spreadDegrees=100, startSize=0.2, endSize=0.06,
                 startColor=[0.9, 0.05, 0.05, 0.8], endColor=[0.4, 0.0, 0.0, 0], gravity=1.5, drag=2)
    return {"name": "Wound", "components": [gush], "children": [{"name": "Mist", "components": [mist]}]}


def write(name, value):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    write("SparkGlow.material.json", material("SparkGlow", [1, 0.9, 0.7, 1]))
    write("WoundGlow.material.json", material("WoundGlow", [1, 0.25, 0.2, 1]))
    write("HitSpark.prefab.json", spark())
    write("Wound.prefab.json", wound())
