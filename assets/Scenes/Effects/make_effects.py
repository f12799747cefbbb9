#!/usr/bin/env python3
"""Writes the duel's hit effects: the spark where a blade strikes a body, the wound where a part is
cut off (or a fighter killed), and their glowing particle materials. The arena places them in world
space with their up axis along the way the burst should fly. Run: python3 assets/Scenes/Effects/make_effects.py"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def material(name, color, glow):
    # Additive soft dots: bright on the fighters and the ground alike, with a halo from the glow pass.
    return {"name": name, "kind": "Additive", "color": color, "texture": "SoftDot", "glow": glow}


def blended(name, color):
    # Soft dots laid over the scene by their alpha: they can darken, as blood must.
    return {"name": name, "kind": "Blended", "color": color, "texture": "SoftDot"}


def burst(material_path, **fields):
    return {"type": "ParticleSystem", "fields": dict(fields, useWorldSpace=True, material=material_path)}


def spark():
    # A white-hot flash at the contact and a spray of short, fast sparks that fall as they cool.
    flash = burst("Scenes/Effects/SparkGlow", burstCount=1, lifetime=0.1, lifetimeRandom=0.2, speed=0,
                  speedRandom=0, spreadDegrees=0, startSize=0.28, endSize=0.1,
                  startColor=[0.9, 0.8, 0.55, 1], endColor=[0.8, 0.4, 0.1, 0], gravity=0, drag=0)
    sparks = burst("Scenes/Effects/SparkGlow", burstCount=36, lifetime=0.3, lifetimeRandom=0.6, speed=4.5,
                   speedRandom=0.9, spreadDegrees=70, startSize=0.06, endSize=0.01,
                   startColor=[1, 0.85, 0.45, 1], endColor=[0.9, 0.3, 0.05, 0], gravity=6, drag=2.5)
    return {"name": "HitSpark", "components": [sparks], "children": [{"name": "Flash", "components": [flash]}]}


def wound():
    # A gush of red out of the stump: a dense core that falls heavily and a faint mist around it.
    gush = burst("Scenes/Effects/Blood", burstCount=60, lifetime=0.9, lifetimeRandom=0.5, speed=3.2,
                 speedRandom=0.8, spreadDegrees=30, startSize=0.09, endSize=0.04,
                 startColor=[0.78, 0.03, 0.03, 1], endColor=[0.45, 0.0, 0.01, 0], gravity=9, drag=1.2)
    mist = burst("Scenes/Effects/Blood", burstCount=16, lifetime=0.6, lifetimeRandom=0.4, speed=1.0,
                 speedRandom=1.0, spreadDegrees=100, startSize=0.22, endSize=0.1,
                 startColor=[0.6, 0.02, 0.02, 0.55], endColor=[0.35, 0.0, 0.0, 0], gravity=1.5, drag=2)
    return {"name": "Wound", "components": [gush], "children": [{"name": "Mist", "components": [mist]}]}


def write(name, value):
    with open(os.path.join(HERE, name), "w") as f:
        json.dump(value, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    write("SparkGlow.material.json", material("SparkGlow", [1, 0.9, 0.7, 1], 0.8))
    write("Blood.material.json", blended("Blood", [1, 1, 1, 1]))
    write("HitSpark.prefab.json", spark())
    write("Wound.prefab.json", wound())
