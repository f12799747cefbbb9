#!/usr/bin/env python3
"""Writes the testers' tools the app service spawns on its overlay canvas: the debug menu, the FPS
view and the no-connection window. Run: python3 assets/Morvek/Prefabs/make_prefabs.py"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(os.path.dirname(HERE)))
from ui_nodes import image, node, rect, text  # noqa: E402

UPPER_LEFT, MIDDLE_LEFT, MIDDLE_CENTER = 0, 3, 4
PANEL = [0.09, 0.11, 0.15, 0.97]
ROW = [0.18, 0.22, 0.29, 1]
INK = [0.93, 0.95, 1, 1]
DIM_INK = [0.62, 0.68, 0.78, 1]
ACCENT = [0.35, 0.8, 0.55, 1]
DANGER = [0.62, 0.2, 0.2, 1]
PRESSED = {"normalColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1], "pressedColor": [0.7, 0.75, 0.85, 1],
           "disabledColor": [0.8, 0.8, 0.8, 0.45]}


def centered(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


FULL = rect((0, 0), (1, 1), (0, 0), (0, 0))


def button(name, path, label, pos, size=(272, 58), color=ROW):
    return node(name, [centered(pos, size), image(color, raycast=True),
                       {"type": "Button", "fields": {"targetGraphic": path, "colors": PRESSED}}],
                [node("Label", [FULL, text(label, 22, INK)])])


def toggle(name, path, label, pos):
    """A row with a check box at its left; the check shows while on."""
    return node(name, [centered(pos, (272, 58)), image(ROW, raycast=True),
                       {"type": "Toggle", "fields": {"targetGraphic": path, "graphic": path + "/Box/Check",
                                                     "colors": PRESSED, "isOn": False}}],
                [node("Box", [rect((0, 0.5), (0, 0.5), (32, 0), (30, 30)), image([0.06, 0.07, 0.1, 1])],
                      [node("Check", [centered((0, 0), (20, 20)), image(ACCENT)])]),
                 node("Label", [rect((0, 0), (1, 1), (34, 0), (-68, 0)), text(label, 22, INK, MIDDLE_LEFT)])])


def debug_menu():
    p = "Root/Panel"  # references are relative to the prefab's root
    header = [
        node("Accent", [rect((0, 1), (1, 1), (0, 0), (0, 4), (0.5, 1)), image(ACCENT)]),
        node("Title", [centered((0, 262), (580, 44)), text("DEBUG MENU", 28, INK)]),
    ]
    info = [
        node("VersionsCaption", [centered((-142, 218), (272, 24)), text("VERSIONS", 16, DIM_INK, MIDDLE_LEFT)]),
        node("Versions", [centered((-142, 158), (272, 92)), text("", 21, INK, UPPER_LEFT, 1.1)]),
        node("ResolutionCaption", [centered((-142, 94), (272, 24)), text("RESOLUTION", 16, DIM_INK, MIDDLE_LEFT)]),
        node("Resolution", [centered((-142, 66), (272, 30)), text("", 21, INK, UPPER_LEFT)]),
        node("TestGroupsCaption", [centered((142, 218), (272, 24)), text("TEST GROUPS", 16, DIM_INK, MIDDLE_LEFT)]),
        node("TestGroups", [centered((142, 130), (272, 152)), text("", 19, INK, UPPER_LEFT, 1.05)]),
        node("Rule", [centered((0, 34), (572, 2)), image([0.3, 0.35, 0.45, 1])]),
    ]
    controls = [
        toggle("FpsToggle", p + "/FpsToggle", "FPS view", (-142, -10)),
        toggle("LvMoveToggle", p + "/LvMoveToggle", "Level buttons", (142, -10)),
        button("MediationDebugger", p + "/MediationDebugger", "Mediation debugger", (-142, -78)),
        button("CreativeDebugger", p + "/CreativeDebugger", "Creative debugger", (142, -78)),
        button("InAppReview", p + "/InAppReview", "In-app review", (-142, -146)),
        button("ResetSaveData", p + "/ResetSaveData", "Reset save data", (142, -146), color=DANGER),
        button("Close", p + "/Close", "Close", (0, -234), size=(556, 62), color=[0.25, 0.42, 0.75, 1]),
    ]
    panel = node("Panel", [centered((0, 0), (620, 600)), image(PANEL, raycast=True)], header + info + controls)
    # The dim backdrop takes every press while the menu is up: the duel underneath gets none.
    root = node("Root", [FULL], [node("Dim", [FULL, image([0, 0, 0, 0.6], raycast=True)]), panel])
    return node("DebugMenu", [FULL, {"type": "DebugMenuBase", "fields": {
        "visibleRoot": "Root", "versionsText": p + "/Versions", "resolutionText": p + "/Resolution",
        "testGroupText": p + "/TestGroups", "fpsToggle": p + "/FpsToggle", "lvMoveToggle": p + "/LvMoveToggle",
        "mediationDebuggerButton": p + "/MediationDebugger", "creativeDebuggerButton": p + "/CreativeDebugger",
        "resetSaveDataButton": p + "/ResetSaveData", "closeButton": p + "/Close",
        "inAppReviewButton": p + "/InAppReview"}}], [root])


def fps_view():
    return node("FpsView", [rect((0, 1), (0, 1), (12, -12), (200, 134), (0, 1)), image([0.02, 0.03, 0.05, 0.62]),
                            {"type": "FpsView", "fields": {"text": "Text"}}],
                [node("Text", [rect((0, 0), (1, 1), (0, 0), (-20, -16)), text("", 20, [0.72, 1, 0.76, 1], UPPER_LEFT)])])


def no_connection_window():
    frame = node("Frame", [centered((0, 0), (640, 320)), image(PANEL, raycast=True)], [
        node("Icon", [centered((0, 78), (84, 84)), image([0.75, 0.25, 0.25, 1])],
             [node("Mark", [FULL, text("!", 64, [1, 1, 1, 1])])]),
        node("Text", [centered((0, -52), (600, 120)), text("", 30, INK, MIDDLE_CENTER, 1.15)]),
    ], active=False)
    return node("NoConnectionWindow", [FULL, {"type": "NoConnectionWindow", "fields": {
        "blackScreen": "BlackScreen", "icon": "Frame/Icon",
        "frameTransform": "Frame", "text": "Frame/Text"}}],
                [node("BlackScreen", [FULL, image([0, 0, 0, 0], raycast=True, enabled=False)]), frame])


if __name__ == "__main__":
    for prefab in (debug_menu(), fps_view(), no_connection_window()):
        with open(os.path.join(HERE, prefab["name"] + ".prefab.json"), "w") as f:
            json.dump(prefab, f, indent=1)
            f.write("\n")
