#!/usr/bin/env python3
"""Writes the reward offer's screen (NewSwordUi): a world-space canvas with the blurred still,
a title, the sword root (with the crystal for a colour offer), the advertisement button with its
movie badge and spinner, the decline link, and the camera that draws the sword over it all.
Layout is in canvas units, 720 across, placed from the middle: it fits the 405 units of a
landscape desktop's height, and a portrait phone (1280 high) shows it gathered in the middle.
Run: python3 assets/Screens/make_new_sword_ui.py"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Scenes"))
from make_main import EDGE_VIGNETTE, GLYPH, ROUNDED_RECT, hud_sprite, image, node, outline, rect, text  # noqa: E402

GLOW = 4  # HudSprite shape
# In the order of Crystal::ColorIndex.
CRYSTAL_COLORS = ["Blue", "Green", "Purple", "Red", "Yellow"]
# The layer the screen's own camera draws over the canvas.
SCREEN_MODEL_LAYER = 5
FULL = ((0, 0), (1, 1), (0, 0), (0, 0))
MIDDLE = (0.5, 0.5)
SWORD_ROOT_AT = (0, 12)
CONTENTS = "Contents"  # reference paths start at the template's root
OFFER = CONTENTS + "/Offer"
GOLD = [1.0, 0.84, 0.25, 1.0]


def model_node(name, components, children=None):
    n = node(name, components, children)
    n["layer"] = SCREEN_MODEL_LAYER
    return n


def accept_button():
    path = OFFER + "/AcceptButton"
    badge = node("MovieIcon", [rect((0, 0.5), (0, 0.5), (44, 0), (52, 38)), image([1, 1, 1, 1]),
                               hud_sprite(ROUNDED_RECT, radius=9)],
                 [node("Play", [rect((0.5, 0.5), (0.5, 0.5), (2, 0), (30, 30)), image([0.13, 0.55, 0.24, 1]),
                                hud_sprite(GLYPH, glyph="\u25b6", pixelSize=26)])])
    spinner = node("LoadingIcon", [rect((1, 0.5), (1, 0.5), (-40, 0), (40, 40)), image([1, 1, 1, 1]),
                                   hud_sprite(GLYPH, glyph="\u21bb", pixelSize=36)], active=False)
    label = node("Label", [rect((0, 0), (1, 1), (20, 2), (-60, 0)), text("GET IT", 32, [1, 1, 1, 1]),
                           outline(2, (0.05, 0.25, 0.1, 0.9))])
    return node("AcceptButton", [rect(MIDDLE, MIDDLE, (0, -138), (300, 60)),
                                 image([0.2, 0.74, 0.33, 1], raycast=True), hud_sprite(ROUNDED_RECT, radius=34),
                                 {"type": "Morvek.RewardButton", "fields": {
                                     "soundName": "ui_button_accept", "inactiveColorTint": [0.5, 0.55, 0.52, 1],
                                     "baseImage": path, "movieIcon": path + "/MovieIcon",
                                     "loadingIcon": path + "/LoadingIcon", "text": path + "/Label"}}],
                [badge, label, spinner])


def decline_button():
    path = OFFER + "/DeclineButton"
    label = text("No, thanks", 22, [1, 1, 1, 0.8])
    label["fields"]["raycastTarget"] = True
    return node("DeclineButton", [rect(MIDDLE, MIDDLE, (0, -186), (240, 30)), label, outline(2),
                                  {"type": "DownButton", "fields": {"soundName": "ui_button_cancel",
                                                                    "graphic": path, "downColor": [1, 1, 1, 0.4]}}])


def crystal():
    # The gem of a blade-colour offer (the carousel's gem and colours), turning on its own axis.
    path = OFFER + "/SwordRoot/Crystal"
    gem = model_node("Gem", [{"type": "MeshFilter", "fields": {"mesh": "Screens/Crystal"}},
                             {"type": "MeshRenderer", "fields": {"materials": ["Screens/Materials/CrystalBlue"],
                                                                 "castShadows": False}}])
    gem["position"] = [0, -0.3, 0]
    root = model_node("Crystal", [{"type": "Crystal", "fields": {
        "renderer": path + "/Gem", "materials": [f"Screens/Materials/Crystal{c}" for c in CRYSTAL_COLORS],
        "angularVelocity": [0, 60, 0]}}], [gem])
    root["scale"] = 120
    root["rotation"] = [14, 0, 0]
    return root


def sword_root():
    # Layout does not move scene transforms: the node the 3D models hang from sits where its
    # rectangle is laid out.
    root = model_node("SwordRoot", [rect(MIDDLE, MIDDLE, SWORD_ROOT_AT, (10, 10))], [crystal()])
    root["position"] = [SWORD_ROOT_AT[0], SWORD_ROOT_AT[1], 0]
    return root


def screen():
    contents = node("Contents", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (720, 405))], [
        node("Background", [rect(*FULL), {"type": "RawImage", "fields": {"raycastTarget": True}}]),
        # Darker edges pull the eye to the sword in the middle.
        node("Vignette", [rect(*FULL), image([0.02, 0.01, 0.05, 0.7]), hud_sprite(EDGE_VIGNETTE, border=220)]),
        # Pushes the duel back so the offer stands out.
        node("Shade", [rect(*FULL), image([0.04, 0.03, 0.09, 0.35])]),
        node("Offer", [rect(MIDDLE, MIDDLE, (0, 0), (720, 405))], [
            node("Title", [rect(MIDDLE, MIDDLE, (0, 168), (700, 56)), text("NEW SWORD!", 44, GOLD),
                           outline(3, (0.25, 0.1, 0.0, 0.95))]),
            # A warm light behind the offer.
            node("Halo", [rect(MIDDLE, MIDDLE, SWORD_ROOT_AT, (560, 560)), image([1.0, 0.88, 0.55, 0.85]),
                          hud_sprite(GLOW, pixelSize=256)]),
            sword_root(),
            accept_button(),
            decline_button(),
        ]),
    ])
    return {
        "name": "NewSwordUi",
        "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [720, 405]}},
            {"type": "Canvas", "fields": {"renderMode": 2, "sortingOrder": 20}},
            {"type": "GraphicRaycaster"},
            {"type": "NewSwordUi", "fields": {
                "swordScale": 240, "swordFitLength": 270, "canvasWidthByPixel": 720, "cameraDistance": 5,
                "swordOffset": [0, 0, -50], "canvas": ".", "swordRoot": OFFER + "/SwordRoot",
                "contentsRoot": CONTENTS, "offerRoot": OFFER, "offerHeight": 405,
                "acceptButton": OFFER + "/AcceptButton", "declineButton": OFFER + "/DeclineButton",
                "crystal": OFFER + "/SwordRoot/Crystal", "background": CONTENTS + "/Background",
                "title": OFFER + "/Title", "swordCaption": "NEW SWORD!",
                "colorCaption": "NEW BLADE COLOR!", "swordCamera": "SwordCamera"}}],
        "children": [
            contents,
            node("SwordCamera", [{"type": "Camera", "fields": {
                "clearFlags": 2, "depth": 1, "cullingMask": 1 << SCREEN_MODEL_LAYER, "fieldOfView": 40,
                "nearClipPlane": 0.1}}]),
        ],
    }


if __name__ == "__main__":
    with open(os.path.join(HERE, "NewSwordUi.prefab.json"), "w") as f:
        json.dump(screen(), f, indent=1)
        f.write("\n")
