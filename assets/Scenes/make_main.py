#!/usr/bin/env python3
"""Writes the main scene: the driver with its tuning, camera, light, default environment, path
drawer, blade materials, app service and the HUD. Run: python3 assets/Scenes/make_main.py"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
from ui_nodes import image, node, rect, text  # noqa: E402
BLADES = ["BlueBlade", "GreenBlade", "PurpleBlade", "RedBlade", "YellowBlade"]


# HudSprite shapes (screens/HudSprite.h).
GLYPH, ROUNDED_RECT, EDGE_VIGNETTE, POINTING_HAND = 0, 1, 2, 3


def hud_sprite(shape, **fields):
    return {"type": "HudSprite", "fields": {"shape": shape, **fields}}


def outline(width, color=(0.05, 0.04, 0.08, 0.9)):
    """A dark rim under a caption, so it reads on light sky, snow and flashes alike."""
    return {"type": "Outline", "fields": {"effectColor": list(color), "effectDistance": width}}


def hud():
    full = ((0, 0), (1, 1), (0, 0), (0, 0))
    # Drawn from the UI font at run time (fontPixelSize); the view centres the number.
    digits = [node(f"Digit{i}", [rect((0.5, 0.5), (0.5, 0.5), (0, -18), (36, 64)),
                                 image([1, 1, 1, 1]), outline(3)]) for i in range(5)]
    level_index = node("LevelIndex", [rect((0.5, 1), (0.5, 1), (0, -78), (300, 110)),
                                      {"type": "LevelIndexView", "fields": {
                                          "digits": [f"Hud/View/LevelIndex/Digit{i}" for i in range(5)],
                                          "label": "Hud/View/LevelIndex/Label", "fontPixelSize": 60}}],
                       [node("Label", [rect((0.5, 0.5), (0.5, 0.5), (0, 34), (120, 44)), image([1, 1, 1, 1]),
                                       outline(3)])] + digits)
    # A pointing hand that slides down across the enemy, as a slash is drawn; the pivot is the
    # fingertip, so the tip runs along the hint's line.
    finger = node("Finger", [rect((0.5, 0.5), (0.5, 0.5), (60, 140), (56, 56), pivot=(0.4, 0.98)),
                             image([1, 1, 1, 1]), hud_sprite(POINTING_HAND, pixelSize=120), outline(4)])
    instruction = node("Instruction", [rect(*full), {"type": "Instruction", "fields": {
        "start": [40, 150], "end": [260, -70], "moveDuration": 1.4,
        "root": "Hud/View/Instruction", "fingerImage": "Hud/View/Instruction/Finger"}}], [finger])
    # One caption that pops in by itself: no shadow copy, no flash.
    result = node("Result", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (800, 160)), {"type": "LevelComplete", "fields": {
        "main": "Hud/View/Result/Main"}}],
        [node("Main", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (800, 160)), text("", 96, [1, 0.95, 0.85, 1]),
                       outline(4)])])
    complete = node("LevelComplete", [rect((0.5, 0.5), (0.5, 0.5), (0, 60), (720, 170)), {"type": "LevelComplete", "fields": {
        "back": "Hud/View/LevelComplete/Flash", "main": "Hud/View/LevelComplete/Caption"}}],
        [node("Flash", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (720, 170)), image([1, 1, 1, 1]),
                        hud_sprite(ROUNDED_RECT, radius=60)]),
         node("Caption", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (720, 170)), text("LEVEL COMPLETE", 84, [1, 0.85, 0.2, 1]),
                          outline(4, (0.25, 0.1, 0.0, 0.95))])])
    sword_icon = node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 12), (80, 80)), image([1, 1, 1, 1], enabled=True),
                               hud_sprite(GLYPH, glyph="\u2694", pixelSize=70)])
    view = node("View", [rect(*full)], [
        node("UpperBlackFrame", [rect((0, 1), (1, 1), (0, 0), (0, 90), (0.5, 1)), image([0, 0, 0, 0])]),
        node("LowerBlackFrame", [rect((0, 0), (1, 0), (0, 0), (0, 90), (0.5, 0)), image([0, 0, 0, 0])]),
        # A tint at the screen's edges; the middle stays clear.
        node("RedFrame", [rect(*full), image([0.8, 0.04, 0.04, 0], enabled=False), hud_sprite(EDGE_VIGNETTE, border=180)]),
        level_index, instruction, result, complete,
        node("SwordSelectButton", [rect((1, 0), (1, 0), (-90, 90), (120, 120)), image([0.12, 0.15, 0.22, 0.8], True),
                                   hud_sprite(ROUNDED_RECT, radius=22),
                                   {"type": "DownButton", "fields": {"soundName": "ui_button_tap",
                                                                     "graphic": "Hud/View/SwordSelectButton",
                                                                     "downColor": [0.25, 0.32, 0.5, 0.9]}}],
             [sword_icon, node("Label", [rect((0, 0), (1, 0), (0, 20), (0, 30)), text("SWORD", 20, [1, 1, 1, 1])])]),
    ])
    return node("Hud", [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 1}},
                        {"type": "GraphicRaycaster"},
                        {"type": "MainUi", "fields": {
                            "viewRoot": "Hud/View", "levelComplete": "Hud/View/LevelComplete",
                            "redFrame": "Hud/View/RedFrame", "swordSelectButton": "Hud/View/SwordSelectButton",
                            "levelIndexView": "Hud/View/LevelIndex", "instruction": "Hud/View/Instruction",
                            "upperBlackFrame": "Hud/View/UpperBlackFrame", "lowerBlackFrame": "Hud/View/LowerBlackFrame",
                            "resultTextMain": "Hud/View/Result/Main", "resultText": "Hud/View/Result"}}],
                [view])


def blur_capture():
    """The menus' blurred still of the duel: a canvas drawn into the blurred texture only while a
    capture is taken, its image showing the grabbed view through the disc blur."""
    full = ((0, 0), (1, 1), (0, 0), (0, 0))
    # A wide disc (1/40 of the shorter side): behind a menu the duel should read as a backdrop.
    return node("BlurCapture", [{"type": "Morvek.BluredScreenRenderer", "fields": {
        "blurPassCanvas": "BlurCapture/Canvas", "blurPassImage": "BlurCapture/Canvas/Image",
        "blurWidthNormalizedVmin": 0.025}}],
        [node("Canvas", [{"type": "RectTransform"}, {"type": "Canvas", "enabled": False}],
              [node("Image", [rect(*full), {"type": "RawImage", "fields": {"raycastTarget": False}}])])])


def main_object():
    return {
        "name": "Main",
        "components": [{"type": "Main", "fields": {
            "settleWaitBeforeAd": 2.0, "playerSettingsPath": "Fighters/PlayerSettings",
            "locusSettings": {"lineWidth": 0.03, "equalizeStep": 0.1, "splineEvaluateStep": 0.01, "zLerp": 0.75},
            "swordSpeed": 1.0, "judgeWait": 1.5,
            "cameraSettings": {"Stiffness": 4.0},
            "mainUi": "Hud", "mainCamera": "Camera", "inputHandler": "InputSurface", "systemService": "Services", "cpiTestKit": "Services",
            "hitEffectPrefab": "Scenes/Effects/HitSpark", "hitEffectCapacity": 16,
            "lethalEffectPrefab": "Scenes/Effects/Wound", "lethalEffectCapacity": 8,
            "locusDrawer": "Main/Locus", "newSwordUiPrefab": "Screens/NewSwordUi",
            "defaultEnemyBladeMaterials": ["Materials/RedBlade", "Materials/YellowBlade"],
            "envSceneChangeInterval": 4,
            "envSceneNames": ["", "Environments/Meadow", "Environments/Dusk", "Environments/Snow"],
            "defaultLevelTableName": "Default", "defaultEquipTableName": "Default",
            "bladeMaterialHolder": "Main/Blades", "defaultSeVersion": 17,
            "defaultEnvScene": "Main/DefaultEnv", "bluredScreenRenderer": "BlurCapture",
            "swordSelectionPrefab": "Screens/SwordSelection"}}],
        "children": [
            node("Blades", [{"type": "BladeMaterialHolder", "fields": {"materials": ["Materials/" + b for b in BLADES]}}]),
            node("Locus", [{"type": "LocusDrawer", "fields": {"heroRenderer": "Main/Locus/HeroLine",
                                                              "enemyRenderer": "Main/Locus/EnemyLine"}}],
                 [node("HeroLine", [{"type": "LineRenderer", "fields": {"material": "Materials/BlueBlade"}}]),
                  node("EnemyLine", [{"type": "LineRenderer", "fields": {"material": "Materials/RedBlade"}}])]),
            node("DefaultEnv", [{"type": "EnvScene", "fields": {"useBackgroundColor": False}},
                                {"type": "Environment", "fields": {}}],
                 [{"name": "Floor", "components": [
                     {"type": "MeshFilter", "fields": {"primitive": "Plane", "size": [40, 1, 40]}},
                     {"type": "MeshRenderer", "fields": {"materials": ["Environments/Materials/DefaultFloor"]}}]}]),
        ],
    }


def resolution_settings():
    """The tuner's candidates by shadow-map size; shadows reach as far as the duel needs. A round
    (one stroke, a few seconds of play, the result) is measured from 4 s on: quick rounds count too."""
    return {"urpAssets": [f"Morvek/Quality/Shadow{r}" for r in (1024, 2048, 4096)],
            "shadowDistanceNonCasceded": 25, "shadowDistanceCasceded": 40, "shadowCascadeEnabled": True,
            "resolutionUpdateTimeThreshold": 4}


def level_buttons():
    """The testers' jumps to the previous and the next level, at the screen's sides."""
    def jump(name, x, arrow, label):
        path = "Services/Canvas/LevelButtons/" + name
        return node(name, [rect((x, 0.5), (x, 0.5), ((1 - 2 * x) * 80, 0), (112, 112)),
                           image([0.06, 0.08, 0.12, 0.72], True), hud_sprite(ROUNDED_RECT, radius=24),
                           {"type": "Button", "fields": {"targetGraphic": path}}],
                    [node("Arrow", [rect((0, 0), (1, 1), (0, 12), (0, 0)), text(arrow, 46, [1, 1, 1, 1])]),
                     node("Label", [rect((0, 0), (1, 0), (0, 20), (0, 26)), text(label, 18, [0.75, 0.8, 0.9, 1])])])
    return node("LevelButtons", [rect((0, 0), (1, 1), (0, 0), (0, 0))],
                [jump("Prev", 0, "\u25c0", "LEVEL -1"), jump("Next", 1, "\u25b6", "LEVEL +1")], active=False)


def services():
    """The app service and its ad service, with the overlay canvas for what they show over the game."""
    emergency = node("EmergencyNextButton", [rect((0.5, 0), (0.5, 0), (0, 120), (360, 110)),
                                             image([0.98, 0.5, 0.13, 1], True), hud_sprite(ROUNDED_RECT, radius=30),
                                             {"type": "Button"}],
                     [node("Label", [rect((0, 0), (1, 1), (0, 0), (0, 0)), text("NEXT  ▶", 44, [1, 1, 1, 1])])],
                     active=False)
    canvas = node("Canvas", [{"type": "RectTransform"},
                             {"type": "Canvas", "fields": {"referenceResolution": [1280, 720], "matchWidthOrHeight": 1,
                                                           "sortingOrder": 31000}},
                             {"type": "GraphicRaycaster"},
                             # Corners top left, top right, bottom left, bottom right, then the middle.
                             {"type": "HiddenCommand", "fields": {"password": "79315"}}],
                  [emergency, level_buttons()])
    return node("Services", [{"type": "CpiTestKit"},
                             {"type": "SystemService", "fields": {
                                 "adService": "Services", "canvas": "Services/Canvas",
                                 "resolutionSettings": resolution_settings(),
                                 "hiddenCommand": "Services/Canvas", "canvasTransform": "Services/Canvas",
                                 "debugMenuTemplate": "Morvek/Prefabs/DebugMenu",
                                 "levelButtonsRoot": "Services/Canvas/LevelButtons",
                                 "prevLevelButton": "Services/Canvas/LevelButtons/Prev",
                                 "nextLevelButton": "Services/Canvas/LevelButtons/Next"}},
                             {"type": "AdService", "fields": {"emergencyNextButtonWaitTime": 5, "checkLoadStateInterval": 1,
                                                              "emergencyNextButton": "Services/Canvas/EmergencyNextButton"}}],
                [canvas])


def scene():
    return {"objects": [
        main_object(),
        {"name": "Camera", "position": [0, 1.5, -5.2], "rotation": [6, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 40, "isMain": True, "nearClipPlane": 0.1}}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "fields": {"intensity": 1.0}}]},
        services(),
        node("EventSystem", [{"type": "EventSystem"}, {"type": "Morvek.HyperCasual.MultiPointerInputModule"}]),
        # Every press that no HUD control takes lands on the driver.
        node("InputSurface", [{"type": "Morvek.FullScreenInputHandler", "fields": {
            "attachedCamera": "Camera", "receiver": "Main", "distanceFromCamera": 1.0}}]),
        hud(),
        blur_capture(),
    ]}


if __name__ == "__main__":
    with open(os.path.join(HERE, "Main.scene.json"), "w") as f:
        json.dump(scene(), f, indent=1)
        f.write("\n")
