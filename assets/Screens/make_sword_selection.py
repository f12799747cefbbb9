#!/usr/bin/env python3
"""Writes the sword carousel: its template (one item per sword of the equipment table, the five
blade colours, cursor buttons), the crystal gem and the backdrop quad meshes, and their materials
(locked look, backdrop, one crystal per colour). Run: python3 assets/Screens/make_sword_selection.py"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
# Crystal colour order: the index a blade material's name picks (Crystal::ColorIndex).
COLORS = [("Blue", [0.30, 0.58, 1.0]), ("Green", [0.30, 0.95, 0.45]), ("Purple", [0.72, 0.40, 1.0]),
          ("Red", [1.0, 0.28, 0.26]), ("Yellow", [1.0, 0.86, 0.25])]
# The arc: swords stand on a circle whose centre lies far below the screen.
ARC_CENTRE = -2600.0
ARC_RADIUS = 2660.0  # the top sword stands a little above the middle
STEP_ANGLE = 3.6  # about 167 units between neighbours: five across a phone, all of them on a desktop


def write(path, data):
    with open(os.path.join(ASSETS, path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def text(value, size, color=(1, 1, 1, 1), align=4):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": list(color), "alignment": align,
                                       "raycastTarget": False}}


def outline(width, color=(0.03, 0.03, 0.06, 0.9)):
    return {"type": "Outline", "fields": {"effectColor": list(color), "effectDistance": width}}


def hit_area():
    """An invisible image that takes presses."""
    return {"type": "Image", "fields": {"color": [0, 0, 0, 0], "raycastTarget": True}}


def node(name, components, children=None, position=None, active=True):
    n = {"name": name, "components": components}
    if position is not None:
        n["position"] = list(position)
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def sword_names():
    """The default sword first, then every sword of the equipment table in the order it appears."""
    with open(os.path.join(ASSETS, "EquipTables", "Default.json")) as f:
        entries = json.load(f)["entries"]
    names = ["DefaultSword"]
    for e in entries:
        if e["swordName"] and e["swordName"] not in names:
            names.append(e["swordName"])
    return names


def sword_item(index, name):
    """The item turns about the arc's centre; its button stands on the arc, the sword on the button."""
    path = f"Contents/RotationCenter/Item{index}"
    button = node("Button", [rect((0, ARC_RADIUS), (150, 500)), hit_area(),
                             {"type": "DownButton", "fields": {"soundName": "ui_button_accept", "useClick": True}}],
                  [{"prefab": "Swords/" + name, "name": name},
                   node("Locked", [rect((0, -290), (180, 44)), text("LOCKED", 30, (0.85, 0.87, 0.92, 1)), outline(3)],
                        active=False),
                   node("Equipped", [rect((0, -290), (200, 44)), text("EQUIPPED", 30, (1, 0.85, 0.3, 1)),
                                     outline(3, (0.2, 0.08, 0.0, 0.95))], active=False)],
                  position=(0, ARC_RADIUS, 0))
    return node(f"Item{index}", [rect(size=(0, 0)),
                                 {"type": "SwordSelectionItem", "fields": {
                                     "button": path + "/Button", "lockedMark": path + "/Button/Locked",
                                     "equippedMark": path + "/Button/Equipped"}}],
                [button])


def color_item(index, color_name):
    path = f"Contents/Colors/{color_name}"
    crystal = node("Crystal", [{"type": "Crystal", "fields": {
        "renderer": path + "/Crystal/Gem",
        "materials": [f"Screens/Materials/Crystal{c}" for c, _ in COLORS],
        "angularVelocity": [0, 70 + 12 * index, 0]}}],
        [node("Gem", [{"type": "MeshFilter", "fields": {"mesh": "Screens/Crystal"}},
                      {"type": "MeshRenderer", "fields": {"materials": [f"Screens/Materials/Crystal{color_name}"],
                                                          "castShadows": False, "receiveShadows": False}}],
              position=(0, 0, 0))],
        position=(0, 8, -60))
    # The gem is the only thing shown; the label under it names the colour.
    crystal["scale"] = 46
    crystal["rotation"] = [14, 0, 0]
    label = node("Label", [rect((0, -62), (130, 30)), text(color_name.upper(), 22, (0.92, 0.93, 0.97, 1)), outline(2)])
    selected = node("Selected", [rect((0, -84), (64, 7)), {"type": "Image", "fields": {"color": [1, 0.85, 0.3, 1],
                                                                                      "raycastTarget": False}},
                                 {"type": "HudSprite", "fields": {"shape": 1, "radius": 3}}], active=False)
    x = (index - (len(COLORS) - 1) / 2) * 118
    return node(color_name, [rect((x, 0), (104, 116)), hit_area(),
                             {"type": "DownButton", "fields": {"soundName": "ui_button_tap"}},
                             {"type": "ColorSelectionItem", "fields": {
                                 "button": path, "bladeMaterialName": color_name + "Blade", "crystal": path + "/Crystal",
                                 "selectedMark": path + "/Selected"}}],
                [crystal, label, selected])


def cursor(name, x_anchor, x, glyph):
    path = f"Contents/{name}"
    return node(name, [rect((x, 60), (96, 132), anchor=(x_anchor, 0.5)),
                       {"type": "Image", "fields": {"color": [0.08, 0.10, 0.16, 0.72], "raycastTarget": True}},
                       {"type": "HudSprite", "fields": {"shape": 1, "radius": 26}},
                       {"type": "DownButton", "fields": {"soundName": "ui_button_tap", "graphic": path,
                                                         "downColor": [0.25, 0.32, 0.5, 0.9]}}],
                [node("Arrow", [rect((0, 6), (96, 120)), text(glyph, 96, (1, 1, 1, 0.95)), outline(2)])])


def template():
    """References inside the template are paths from its root object."""
    names = sword_names()
    items = [sword_item(i, n) for i, n in enumerate(names)]
    colors = [color_item(i, c) for i, (c, _) in enumerate(COLORS)]
    contents = node("Contents", [rect(size=(720, 1280))], [
        node("RotationCenter", [rect((0, ARC_CENTRE), (0, 0))], items, position=(0, ARC_CENTRE, 0)),
        node("Title", [rect((0, -70), (900, 80), anchor=(0.5, 1)), text("CHOOSE YOUR SWORD", 58, (1, 0.93, 0.7, 1)),
                       outline(4, (0.2, 0.08, 0.0, 0.95))]),
        node("Hint", [rect((0, -128), (900, 40), anchor=(0.5, 1)), text("Drag to browse, tap a sword to take it", 28),
                      outline(3)]),
        node("Colors", [rect((0, 130), (600, 120), anchor=(0.5, 0))], colors),
        cursor("LeftCursor", 0, 70, "\u2039"),
        cursor("RightCursor", 1, -70, "\u203a"),
    ])
    backdrop = node("Backdrop", [{"type": "MeshFilter", "fields": {"mesh": "Screens/Backdrop"}},
                                 {"type": "MeshRenderer", "fields": {"materials": ["Screens/Materials/Backdrop"],
                                                                     "castShadows": False, "receiveShadows": False}}])
    # Presses anywhere that no button takes spin the arc.
    drag_area = node("DragArea", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                      "sizeDelta": [0, 0]}}, hit_area()])
    return {"name": "SwordSelection", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [1440, 2560]}},
        {"type": "Canvas", "fields": {"renderMode": 2, "sortingOrder": 20}},
        {"type": "GraphicRaycaster"},
        {"type": "SwordSelection", "fields": {
            "angleX": 5, "angleY": 0, "swordPosition": [0, -200, -70], "swordScale": 330,
            "rotationCenterOffset": ARC_CENTRE, "stepAngle": STEP_ANGLE, "canvasWidthByPixel": 720, "canvasMinHeight": 1000,
            "cameraDistance": 1.0, "rotationK": 450, "rotationD": 1, "rotationDownD": 8, "cursorSencitivity": 20,
            "bounciness": 0.2, "canvas": ".",
            "items": [f"Contents/RotationCenter/Item{i}" for i in range(len(names))],
            "colorItems": [f"Contents/Colors/{c}" for c, _ in COLORS],
            "rotationCenter": "Contents/RotationCenter", "contentsRoot": "Contents",
            "leftCursor": "Contents/LeftCursor", "rightCursor": "Contents/RightCursor",
            "lockedMaterial": "Screens/Materials/LockedSword", "backgroundQuad": "Backdrop"}}],
        "children": [backdrop, drag_area, contents]}


def crystal_mesh():
    """A six-sided gem: a short band with a pointed crown and pavilion, flat-shaded facets."""
    sides, band, crown, tip, pavilion = 6, 0.5, 0.2, 0.62, 0.85
    ring = [(band * math.cos(2 * math.pi * i / sides), band * math.sin(2 * math.pi * i / sides)) for i in range(sides)]
    top_ring = [(x * 0.62, y * 0.62) for x, y in ring]
    faces = []
    for i in range(sides):
        j = (i + 1) % sides
        a, b = ring[i], ring[j]
        ta, tb = top_ring[i], top_ring[j]
        # Upper band (crown) up to a smaller ring, then a pointed top; the pavilion below.
        faces.append([(a[0], 0.0, a[1]), (b[0], 0.0, b[1]), (tb[0], crown, tb[1]), (ta[0], crown, ta[1])])
        faces.append([(ta[0], crown, ta[1]), (tb[0], crown, tb[1]), (0.0, tip, 0.0)])
        faces.append([(b[0], 0.0, b[1]), (a[0], 0.0, a[1]), (0.0, -pavilion, 0.0)])
    vertices, normals, triangles = [], [], []
    for f in faces:
        p0, p1, p2 = f[0], f[1], f[2]
        u = [p1[k] - p0[k] for k in range(3)]
        v = [p2[k] - p0[k] for k in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        centre = [sum(p[k] for p in f) / len(f) for k in range(3)]
        # Front faces have cross(b - a, c - a) pointing out.
        if sum(n[k] * centre[k] for k in range(3)) < 0:
            f = list(reversed(f))
            n = [-c for c in n]
        length = math.sqrt(sum(c * c for c in n))
        base = len(vertices)
        for p in f:
            vertices.append([round(c, 5) for c in p])
            normals.append([round(c / length, 5) for c in n])
        for k in range(1, len(f) - 1):
            triangles += [base, base + k, base + k + 1]
    return {"vertices": vertices, "normals": normals, "triangles": triangles}


def backdrop_mesh():
    """A unit quad facing -z (the viewer), textured across."""
    return {"vertices": [[-0.5, -0.5, 0], [0.5, -0.5, 0], [0.5, 0.5, 0], [-0.5, 0.5, 0]],
            "normals": [[0, 0, -1]] * 4, "uv": [[0, 0], [1, 0], [1, 1], [0, 1]], "triangles": [0, 3, 2, 0, 2, 1]}


def materials():
    # The still a little darker still, so the lit swords stand out from it.
    write("Screens/Materials/Backdrop.material.json", {"name": "Backdrop", "kind": "Unlit", "color": [0.74, 0.76, 0.82, 1]})
    # A dark silhouette; its name holds no "Blade", so a colour preview leaves it dark.
    write("Screens/Materials/LockedSword.material.json",
          {"name": "LockedSword", "kind": "Lit", "color": [0.06, 0.065, 0.08, 1], "smoothness": 0.3})
    for name, rgb in COLORS:
        write(f"Screens/Materials/Crystal{name}.material.json",
              {"name": "Crystal" + name, "kind": "Lit", "color": rgb + [1], "smoothness": 0.95})


if __name__ == "__main__":
    write("Screens/SwordSelection.prefab.json", template())
    write("Screens/Crystal.mesh.json", crystal_mesh())
    write("Screens/Backdrop.mesh.json", backdrop_mesh())
    materials()
