#!/usr/bin/env python3
"""Writes the arenas, their stored enemy strokes and the level table.

Each arena puts the hero on the left facing right and the enemy on the right facing left, with a
ground collider. Enemy strokes are authored on the plane z = 0 in arena coordinates; they are
stored in the three forms the arena reads: binary ("_bin", 16-bit codes), JSON text, and the
serialized stroke asset. Run from anywhere: python3 assets/Levels/make_levels.py
"""
import json
import math
import os
import struct

REACH = 0.3
HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)


def to_half(x):
    """The stored format's 16-bit code: truncated mantissa, exponent clamped to 112..142."""
    b = struct.unpack('<I', struct.pack('<f', x))[0]
    e = min(max((b >> 23) & 0xFF, 112), 142)
    return ((b >> 31) << 15) | ((e - 112) << 10) | ((b >> 13) & 0x3FF)


def write_bin(path, points):
    with open(path, 'wb') as f:
        f.write(struct.pack('<i', len(points)))
        for p in points:
            f.write(struct.pack('<HHH', *(to_half(c) for c in p)))


def arc(center, radius, start_deg, end_deg, n=14):
    cx, cy = center
    out = []
    for i in range(n):
        a = math.radians(start_deg + (end_deg - start_deg) * i / (n - 1))
        out.append((round(cx + radius * math.cos(a), 3), round(cy + radius * math.sin(a), 3), 0.0))
    return out


def line(a, b, n=10):
    return [(round(a[0] + (b[0] - a[0]) * i / (n - 1), 3), round(a[1] + (b[1] - a[1]) * i / (n - 1), 3), 0.0)
            for i in range(n)]


def zigzag(x0, x1, ys, n_per=5):
    pts = []
    xs = [x0 + (x1 - x0) * i / (len(ys) - 1) for i in range(len(ys))]
    for i in range(len(ys) - 1):
        seg = line((xs[i], ys[i]), (xs[i + 1], ys[i + 1]), n_per)
        pts.extend(seg if i == 0 else seg[1:])
    return pts


# name, half distance, enemy scale, stroke (hero at -d, enemy at +d), stored form, second enemy
ARENAS = [
    ("Arena01", 0.95, 1.0, lambda d: arc((d, 0.9), 1.0, 120, 215), "bin", None),
    ("Arena02", 0.95, 1.0, lambda d: line((d - 0.4, 1.9), (-d + 0.2, 0.4)), "json", None),
    ("Arena03", 1.05, 1.0, lambda d: line((d - 0.3, 1.3), (-d - 0.2, 1.35)), "asset", None),
    ("Arena04", 0.9, 0.85, lambda d: arc((d, 1.6), 0.9, 200, 130), "bin", None),
    ("Arena05", 1.1, 1.2, lambda d: zigzag(d - 0.3, -d, [1.8, 1.0, 1.6, 0.8]), "json", None),
    ("Arena06", 1.0, 1.0, lambda d: line((d - 0.2, 0.6), (-d + 0.1, 1.9)), "bin", 2.2),
    ("Arena07", 0.85, 0.9, lambda d: arc((d, 1.7), 0.9, 170, 250), "asset", None),
    ("Arena08", 1.15, 1.3, lambda d: line((d - 0.5, 2.1), (-d, 0.9)), "bin", None),
    ("Arena09", 1.0, 1.0, lambda d: arc((d, 1.2), 1.1, 150, 195, 10), "json", None),
    ("Arena10", 0.95, 0.8, lambda d: zigzag(d - 0.3, -d + 0.1, [1.0, 1.7, 1.1]), "bin", None),
    ("Arena11", 1.05, 1.1, lambda d: arc((d * 0.3, 0.6), 1.0, 90, 200), "asset", 2.3),
    ("Arena12", 0.9, 1.15, lambda d: line((d - 0.3, 1.5), (-d - 0.3, 1.0)), "bin", None),
]


def ground():
    return {
        "name": "Ground",
        "position": [0, -0.5, 0],
        "components": [
            {"type": "BoxCollider", "fields": {"size": [30, 1, 30]}},
            {"type": "Ground", "fields": {"hitSeName": "ground_impact_thud"}},
        ],
    }


def fighter(prefab, name, x, scale):
    node = {"prefab": prefab, "name": name, "position": [x, 0, 0]}
    if scale != 1.0:
        node["scale"] = scale
    return node


def main():
    names = []
    for name, d, scale, stroke, form, second in ARENAS:
        # Enemies guard more than they lunge: their strokes reach only part of the way across.
        points = [(round(d - (d - x) * REACH, 3), y, z) for x, y, z in stroke(d)]
        level_fields = {}
        if form == "bin":
            write_bin(os.path.join(HERE, name + "_bin.bytes"), points)
            level_fields["locusJson"] = "Levels/" + name + "_bin"
        elif form == "json":
            with open(os.path.join(HERE, name + "_locus.json"), 'w') as f:
                json.dump({"points": [{"x": p[0], "y": p[1], "z": p[2]} for p in points]}, f, indent=1)
            level_fields["locusJson"] = "Levels/" + name + "_locus"
        else:
            with open(os.path.join(HERE, name + "_locus.asset.json"), 'w') as f:
                json.dump({"locusData": {"points": [{"x": p[0], "y": p[1], "z": p[2]} for p in points]}}, f, indent=1)
            level_fields["locusAsset"] = "Levels/" + name + "_locus"
        children = [fighter("Fighters/Hero", "Hero", -d, 1.0), fighter("Fighters/Enemy", "Enemy", d, scale)]
        if second is not None:
            children.append(fighter("Fighters/Enemy", "Enemy2", second, 0.9))
        children.append(ground())
        level = {"name": name, "components": [{"type": "Level", "fields": level_fields}], "children": children}
        with open(os.path.join(HERE, name + ".prefab.json"), 'w') as f:
            json.dump(level, f, indent=2)
            f.write("\n")
        names.append(name)
    with open(os.path.join(ASSETS, "LevelTables", "Default.json"), 'w') as f:
        json.dump({"levelNames": names}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
