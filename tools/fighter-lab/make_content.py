#!/usr/bin/env python3
"""Writes the fighter content: the ragdoll, the hero and enemy fighters, the tuning record,
the swords and the helmets, as prefab JSON under assets/.

Run from anywhere: python3 tools/fighter-lab/make_content.py. The output is committed; edit
the numbers here, not the JSON.

The ragdoll is laid out facing +z (x is its right). Limb bodies keep a frame whose +y points
from the far end of the bone back to its joint, so the joint drives' "forward" and "up" have
the same meaning on every limb. The sword hand's frame has +z along the blade and +y along
the forearm's -y, which is what the sword orientation control expects.
"""
import json
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets"


# --- small vector and quaternion helpers (x, y, z, w; standard rotation) ---------------------
def add(a, b): return [a[i] + b[i] for i in range(3)]
def sub(a, b): return [a[i] - b[i] for i in range(3)]
def mul(a, s): return [a[i] * s for i in range(3)]
def length(a): return math.sqrt(sum(v * v for v in a))
def norm(a): return mul(a, 1.0 / length(a))
def cross(a, b): return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
def dot(a, b): return sum(a[i] * b[i] for i in range(3))


def q_axis(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    a = norm(axis)
    return [a[0] * s, a[1] * s, a[2] * s, math.cos(h)]


def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return [aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz]


def q_rotate(q, v):
    p = q_mul(q_mul(q, [v[0], v[1], v[2], 0.0]), [-q[0], -q[1], -q[2], q[3]])
    return p[:3]


def q_inverse(q): return [-q[0], -q[1], -q[2], q[3]]


def q_from_to(a, b):
    a, b = norm(a), norm(b)
    c = dot(a, b)
    if c > 0.999999: return [0.0, 0.0, 0.0, 1.0]
    axis = cross(a, b)
    if length(axis) < 1e-6: axis = [1, 0, 0]
    return q_axis(axis, math.degrees(math.acos(max(-1.0, min(1.0, c)))))


def r(v, digits=5): return [round(x, digits) + 0.0 for x in v]


IDENTITY = [0.0, 0.0, 0.0, 1.0]

# --- the ragdoll -----------------------------------------------------------------------------
# name: (mass, world position of the object, world rotation)
# The sword hand carries the sword's weight, about twice its arm's: heavy enough that the control's
# push stays in the hand (the blade lagged a 10 m/s circle by 0.16 m with a 2.5 kg hand on 3.2 kg
# of arm), light enough that the solver keeps the wrist and elbow together (an 8 kg hand on a
# 0.4 kg forearm pulled them 0.5 m apart in a clash) and that its push (capped by swordForceLimit)
# cannot throw the fighter about.
MASS = {"Pelvis": 27, "Chest": 10, "Head": 5, "UpperArm": 2.0, "Forearm": 1.2, "LeftHand": 0.5,
        "RightUpperArm": 1.0, "RightForearm": 0.8, "RightHand": 4.0, "Leg": 8, "Foot": 1}  # 69.7 kg


# Metres of rolling resistance: a severed head or limb comes to rest near where it fell instead of
# rolling on across the arena.
ROLLING_FRICTION = 0.03


def body(name, position, rotation, mass, colliders, extra=None, children=None, angular_drag=0.05):
    fields = {"mass": mass, "angularDrag": angular_drag, "rollingFriction": ROLLING_FRICTION}
    node = {"name": name, "position": r(position), "rotation": r(rotation),
            "components": [{"type": "Rigidbody", "fields": fields}] + colliders}
    if extra: node["components"] += extra
    if children: node["children"] = children
    return node


def box(size, center=(0, 0, 0)): return {"type": "BoxCollider", "fields": {"size": r(size), "center": r(center)}}
def sphere(radius): return {"type": "SphereCollider", "fields": {"radius": radius}}
def capsule(radius, height, center=(0, 0, 0)):
    fields = {"radius": radius, "height": height, "direction": 1}
    if any(center): fields["center"] = r(center)
    return {"type": "CapsuleCollider", "fields": fields}


# Metres a joint may open before its limb is moved back onto it: in a fast swing the solver lets
# the arm bodies drift apart along their turn.
PROJECTION_DISTANCE = 0.01


def joint(connected, kind, anchor, axis, secondary=(0, 1, 0), **limits):
    kinds = {"Fixed": 0, "Hinge": 1, "ConeTwist": 2, "SixDof": 3}
    fields = {"connectedBody": connected, "jointType": kinds[kind], "anchor": r(anchor), "axis": r(norm(axis)),
              "secondaryAxis": r(norm(secondary)), "projectionDistance": PROJECTION_DISTANCE}
    fields.update(limits)
    return {"type": "RagdollJoint", "fields": fields}


# --- looks ------------------------------------------------------------------------------------
# Every visual is a child of its body part with a primitive mesh and one material slot: "Body" for
# the figure, "Joint" for the coloured accents (joints, hands, feet, belt, visor). The ragdoll
# wears the hero's materials; the enemy's template swaps them by path (VISUALS lists the paths).
LOOKS = {"Body": "Materials/HeroBody", "Joint": "Materials/HeroJoint"}
ENEMY_LOOKS = {"Body": "Materials/EnemyBody", "Joint": "Materials/EnemyJoint"}
VISUALS = []  # (path below the ragdoll root, slot)


def mesh(primitive, material, radius=None, height=None, size=None, cast_shadows=True):
    fields = {"primitive": primitive}
    if radius is not None: fields["radius"] = radius
    if height is not None: fields["height"] = height
    if size is not None: fields["size"] = r(size)
    return [{"type": "MeshFilter", "fields": fields},
            {"type": "MeshRenderer", "fields": {"materials": [material], "castShadows": cast_shadows}}]


def look(parent_path, name, slot, primitive, position=(0, 0, 0), rotation=IDENTITY, **dims):
    VISUALS.append((f"{parent_path}/{name}", slot))
    node = {"name": name, "components": mesh(primitive, LOOKS[slot], **dims)}
    if any(position): node["position"] = r(position)
    if rotation != IDENTITY: node["rotation"] = r(rotation)
    return node


def local_in(position, rotation, point):
    """point (world) in the frame of an object at position/rotation."""
    return q_rotate(q_inverse(rotation), sub(point, position))


def dir_in(rotation, direction): return q_rotate(q_inverse(rotation), direction)


SHOULDER_Y, PELVIS_Y, HIP_Y, ANKLE_Y = 1.50, 1.0, 0.91, 0.09
SHIN_REACH = ANKLE_Y - 0.03  # how far the leg's collider reaches below the ankle
UPPER_ARM, FOREARM = 0.28, 0.26
ARM_DRAG = 0.5  # a free arm (before the sword control starts, or cut) settles instead of flailing
STRIDE = 0.15  # half the foot spacing along the facing direction


def arm(side):
    """Upper arm, forearm and hand of one side (+1 right, -1 left), hanging 45° forward-down."""
    prefix = "Right" if side > 0 else "Left"
    shoulder = [0.23 * side, SHOULDER_Y, 0.0]
    down = norm([0.0, -1.0, 1.0])  # the shoulder cone is centred 45° forward-down
    frame = q_from_to([0, -1, 0], down)  # limb +y points back to the joint
    elbow = add(shoulder, mul(down, UPPER_ARM))
    wrist = add(elbow, mul(down, FOREARM))
    upper_pos = add(shoulder, mul(down, UPPER_ARM / 2))
    fore_pos = add(elbow, mul(down, FOREARM / 2))
    hand_rot = q_mul(frame, q_axis([0, 0, 1], 180))  # +y continues the forearm, +z along the blade
    hand_pos = add(wrist, mul(down, 0.05))
    upper = body(f"{prefix}UpperArm", upper_pos, frame, MASS.get(f"{prefix}UpperArm", MASS["UpperArm"]), [capsule(0.05, UPPER_ARM)],
                 angular_drag=ARM_DRAG, extra=[joint("Chest", "ConeTwist", local_in(upper_pos, frame, shoulder), [0, 1, 0], [1, 0, 0],
                        swing1Limit=85.0, swing2Limit=85.0, twistLimit=60.0)])
    fore = body(f"{prefix}Forearm", fore_pos, frame, MASS.get(f"{prefix}Forearm", MASS["Forearm"]), [capsule(0.045, FOREARM)],
                angular_drag=ARM_DRAG, extra=[joint(f"{prefix}UpperArm", "Hinge", local_in(fore_pos, frame, elbow), [1, 0, 0],
                       lowLimit=-145.0, highLimit=5.0)])
    upper["children"] = [look(f"{prefix}UpperArm", "UpperArmLook", "Body", "Capsule", radius=0.046, height=UPPER_ARM + 0.04),
                         look(f"{prefix}UpperArm", "ShoulderLook", "Joint", "Sphere", [0, UPPER_ARM / 2, 0], radius=0.062)]
    fore["children"] = [look(f"{prefix}Forearm", "ForearmLook", "Body", "Capsule", radius=0.04, height=FOREARM + 0.03),
                        look(f"{prefix}Forearm", "ElbowLook", "Joint", "Sphere", [0, FOREARM / 2, 0], radius=0.05)]
    hand_mass = MASS["RightHand"] if side > 0 else MASS["LeftHand"]
    extra = [joint(f"{prefix}Forearm", "ConeTwist", local_in(hand_pos, hand_rot, wrist), [0, 1, 0], [1, 0, 0],
                   swing1Limit=60.0, swing2Limit=60.0, twistLimit=60.0)]
    if side > 0: extra.append({"type": "SwordHand", "fields": {"rigidbody": "RightHand"}})
    hand = body(f"{prefix}Hand", hand_pos, hand_rot, hand_mass, [box([0.08, 0.10, 0.05])], extra,
                [look(f"{prefix}Hand", "HandLook", "Joint", "Box", size=[0.07, 0.09, 0.06])], angular_drag=ARM_DRAG)
    if side > 0:
        # The blade under this hand is thin and fast: swept, so no cut passes between two substeps.
        hand["components"][0]["fields"]["continuousCollision"] = True
    return [upper, fore, hand]


def leg(side):
    """Leg (thigh and shin as one body) and foot; the left foot is the rear one."""
    prefix = "Right" if side > 0 else "Left"
    z = STRIDE if side > 0 else -STRIDE
    hip = [0.1 * side, HIP_Y, 0.0]
    ankle = [0.1 * side, ANKLE_Y, z]
    mid = mul(add(hip, ankle), 0.5)
    bone = sub(hip, ankle)
    # The leg's frame stays upright so the feet, which align with it, stand flat.
    bone_length = length(bone)
    shape_path = f"{prefix}Leg/{prefix}LegShape"
    shape = {"name": f"{prefix}LegShape", "rotation": r(q_from_to([0, 1, 0], bone)),
             # The shin reaches down to just above the sole: the leg itself keeps the ankle off the
             # ground, so the leg's weight cannot press the light foot into it.
             "components": [capsule(0.07, bone_length + 0.02 + SHIN_REACH, [0, -SHIN_REACH / 2 + 0.01, 0])],
             "children": [look(shape_path, "ThighLook", "Body", "Capsule", [0, bone_length / 4, 0], radius=0.075,
                               height=bone_length / 2 + 0.08),
                          look(shape_path, "ShinLook", "Body", "Capsule", [0, -bone_length / 4, 0], radius=0.058,
                               height=bone_length / 2 + 0.06),
                          look(shape_path, "KneeLook", "Joint", "Sphere", radius=0.07),
                          look(shape_path, "HipLook", "Joint", "Sphere", [0, bone_length / 2, 0], radius=0.075)]}
    leg_node = body(f"{prefix}Leg", mid, IDENTITY, MASS["Leg"], [],
                    [joint("Pelvis", "ConeTwist", local_in(mid, IDENTITY, hip), bone, [1, 0, 0],
                           swing1Limit=80.0, swing2Limit=80.0, twistLimit=30.0)], [shape])
    foot_pos = [0.1 * side, 0.03, z + 0.05]
    foot = body(f"{prefix}Foot", foot_pos, IDENTITY, MASS["Foot"], [box([0.10, 0.06, 0.24])],
                [joint(f"{prefix}Leg", "Hinge", local_in(foot_pos, IDENTITY, ankle), [1, 0, 0],
                       lowLimit=-40.0, highLimit=40.0)],
                [look(f"{prefix}Foot", "FootLook", "Joint", "Box", size=[0.10, 0.06, 0.24])])
    return [leg_node, foot]


def ragdoll():
    # The fighter control turns the pelvis but never the chest. The waist is rigid and the pelvis
    # body carries the belly, so most of the torso's mass and inertia is where the control acts;
    # with a light pelvis under a heavy chest the torso leaned ~20° standing.
    pelvis = body("Pelvis", [0, PELVIS_Y, 0], IDENTITY, MASS["Pelvis"],
                  [box([0.30, 0.18, 0.18]), box([0.34, 0.26, 0.19], [0, 0.22, 0])], children=[
                      look("Pelvis", "HipsLook", "Body", "Box", size=[0.30, 0.17, 0.19]),
                      look("Pelvis", "BeltLook", "Joint", "Box", [0, 0.1, 0], size=[0.31, 0.05, 0.2]),
                      look("Pelvis", "BellyLook", "Body", "Box", [0, 0.23, 0], size=[0.29, 0.23, 0.17])])
    chest_pos = [0, 1.47, 0]
    chest = body("Chest", chest_pos, IDENTITY, MASS["Chest"], [box([0.38, 0.22, 0.21])],
                 [joint("Pelvis", "Fixed", [0, -0.12, 0], [1, 0, 0])], [
                     look("Chest", "ChestLook", "Body", "Box", size=[0.38, 0.22, 0.21]),
                     look("Chest", "NeckLook", "Joint", "Capsule", [0, 0.13, 0], radius=0.045, height=0.12)])
    head_pos = [0, 1.70, 0]
    head = body("Head", head_pos, IDENTITY, MASS["Head"], [sphere(0.11)],
                [joint("Chest", "ConeTwist", [0, -0.14, 0], [0, 1, 0], [1, 0, 0],
                       swing1Limit=30.0, swing2Limit=30.0, twistLimit=45.0)],
                [{"name": "HeadCutEffectRoot", "position": [0, -0.1, 0]},
                 look("Head", "HeadLook", "Body", "Sphere", radius=0.115),
                 look("Head", "VisorLook", "Joint", "Box", [0, 0.015, 0.085], size=[0.17, 0.045, 0.06])])
    parts = {"head": "Head", "leftForearm": "LeftForearm", "rightForearm": "RightForearm",
             "leftUpperArm": "LeftUpperArm", "rightUpperArm": "RightUpperArm", "leftHand": "LeftHand",
             "rightHand": "RightHand", "pelvis": "Pelvis", "chest": "Chest", "leftFoot": "LeftFoot",
             "rightFoot": "RightFoot", "leftLeg": "LeftLeg", "rightLeg": "RightLeg"}
    return {"name": "Ragdoll",
            "components": [{"type": "Man", "fields": {"headCutEffectRoot": "Head/HeadCutEffectRoot",
                                                      "swordHand": "RightHand", "parts": parts}}],
            "children": [pelvis, chest, head] + arm(1) + arm(-1) + leg(-1) + leg(1)}


def fighter(name, playable, facing, looks=None):
    value = {"name": name, "prefab": "Fighters/Ragdoll", "rotation": [0, facing, 0],
             "components": [{"type": "Player", "fields": {"playable": playable, "man": ".",
                                                          "defaultSwordPrefab": "Swords/DefaultSword"}}]}
    if looks:
        value["overrides"] = {path: {"components": {"MeshRenderer": {"materials": [looks[slot]]}}}
                              for path, slot in VISUALS}
    return value


# --- tuning ----------------------------------------------------------------------------------
def pid(kp, ki, kd): return {"kp": kp, "ki": ki, "kd": kd}


SETTINGS = {
    "pelvisPositionY": 1.0, "pelvisPositionYSowrdFactor": 0.2, "pelvisForwardY": -0.1, "defaultStride": 0.3,
    "frontStrideFactor": 0.6666, "rearStrideFactor": 0.33333, "strideHandLag": 0.3, "stanceErrorLimit": 0.3,
    "airborneHeight": 0.25, "stanceEaseIn": 0.85, "dyingSpeed": 2.0, "attack": 1.0,
    "velocitySmoothingForSe": 0.99, "swordForceLimit": 3000.0, "straightArmReach": 0.93,
    "hp": {"main": 0.3, "head": 0.1, "upperArm": 0.2, "forearm": 0.2, "hand": 0.1, "leg": 0.2, "foot": 0.1},
    # Two substeps let the sword hand take stiffer gains (kd·dt 1.2, kp·dt² 0.6) than four did.
    "swordPositionPidSettings": pid(1500, 0, 60),
    "swordRotationPidSettings": pid(300, 0, 35),
    "legPositionPidSettings": pid(600, 0, 50),
    "pelvisPositionPidSettings": pid(2500, 400, 90),
    "pelvisRotationPidSettings": pid(3000, 0, 55),
    "headPidSettings": pid(1000, 0, 63),
    "footRotationPidSettings": pid(300, 0, 35),
}


# --- swords ----------------------------------------------------------------------------------
def sword(name, blade_length, blade_width=0.04, blade_thickness=0.012, segments=2, bend=0.0, hilt=0.18):
    """A sword along +z of the hand: hilt centred on the grip, blade from its end to the tip.
    bend (degrees) turns each further blade segment about x, for curved blades."""
    guard = hilt / 2 + 0.02
    seg_len = blade_length / segments
    children = [{"name": "Hilt", "components": [box([0.03, 0.03, hilt + 0.04])] +
                 mesh("Box", "Materials/Grip", size=[0.034, 0.034, hilt])},
                {"name": "Guard", "position": [0, 0, hilt / 2 + 0.01],
                 "components": mesh("Box", "Materials/Steel", size=[0.036, blade_width * 2.5 + 0.06, 0.026])},
                {"name": "Pommel", "position": [0, 0, -hilt / 2 - 0.012],
                 "components": mesh("Sphere", "Materials/Steel", radius=0.026)},
                {"name": "BladeRoot", "position": [0, 0, guard]}]
    point, rot = [0.0, 0.0, guard], IDENTITY
    for i in range(segments):
        rot = q_mul(rot, q_axis([1, 0, 0], -bend)) if i else rot
        direction = q_rotate(rot, [0, 0, 1])
        center = add(point, mul(direction, seg_len / 2))
        children.append({"name": f"Blade{i}", "position": r(center), "rotation": r(rot),
                         "components": [box([blade_thickness, blade_width, seg_len]), {"type": "SwordBlade"}] +
                         mesh("Box", "Materials/Blade", size=[blade_thickness, blade_width, seg_len], cast_shadows=False)})
        point = add(point, mul(direction, seg_len))
    children.append({"name": "Tip", "position": r(point)})
    # The trail's ribbon is rebuilt in this node's frame every frame; its material follows the blade's.
    children.append({"name": "Trail", "components": [
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "fields": {"materials": ["Materials/Blade"], "castShadows": False}},
        {"type": "SwordTrajectory", "fields": {"pointCapacity": 10, "timeRange": 0.12, "timeStep": 0.01,
                                               "renderer": "Trail", "meshFilter": "Trail"}}]})
    fields = {"tipTransform": "Tip", "bladeRenderers": [f"Blade{i}" for i in range(segments)],
              "bladeRootTransform": "BladeRoot", "trajectory": "Trail"}
    return {"name": name, "components": [{"type": "Sword", "fields": fields}], "children": children}


SWORDS = [
    sword("DefaultSword", 1.0),
    sword("Katana", 1.05, blade_width=0.035, segments=3, bend=4.0),
    sword("Claymore", 1.3, blade_width=0.06, blade_thickness=0.015, segments=3, hilt=0.26),
    sword("Gladius", 0.6, blade_width=0.05),
    sword("Rapier", 1.1, blade_width=0.015, blade_thickness=0.01),
    sword("Scimitar", 0.85, blade_width=0.05, segments=3, bend=9.0),
    sword("Dagger", 0.4, blade_width=0.035, segments=1, hilt=0.12),
]


# --- helmets ---------------------------------------------------------------------------------
# Worn on the head (radius 0.115, facing +z). "metal_black" slots take the wearer's body colour,
# "plastic_white" slots its joint colour.
def helmet(name, shapes):
    children = []
    for part, position, rotation, primitive, material, dims in shapes:
        node = {"name": part, "position": r(position), "components": mesh(primitive, f"Materials/{material}", **dims)}
        if rotation != IDENTITY: node["rotation"] = r(rotation)
        children.append(node)
    return {"name": name, "components": [{"type": "Helmet"}], "children": children}


def dome(y, radius): return ("Dome", [0, y, 0], IDENTITY, "Sphere", "metal_black", {"radius": radius})


HELMETS = [
    helmet("Cap", [dome(0.03, 0.125),
                   ("Brim", [0, 0.03, 0.1], IDENTITY, "Box", "plastic_white", {"size": [0.22, 0.02, 0.12]})]),
    helmet("Knight", [dome(0.02, 0.132),
                      ("Visor", [0, 0.0, 0.1], IDENTITY, "Box", "plastic_white", {"size": [0.2, 0.06, 0.06]}),
                      ("Crest", [0, 0.14, -0.01], IDENTITY, "Box", "plastic_white", {"size": [0.025, 0.07, 0.22]})]),
    helmet("Horned", [dome(0.03, 0.128),
                      ("HornL", [-0.13, 0.12, 0], q_axis([0, 0, 1], 35), "Capsule", "plastic_white",
                       {"radius": 0.024, "height": 0.18}),
                      ("HornR", [0.13, 0.12, 0], q_axis([0, 0, 1], -35), "Capsule", "plastic_white",
                       {"radius": 0.024, "height": 0.18})]),
]


# --- materials -------------------------------------------------------------------------------
# Blade colours (the save's default is "BlueBlade") and the fighters' body and joint colours.
# Blades glow: a pale core in the blade's colour plus an emission that feeds the halo.
MATERIALS = [
    ("BlueBlade", "Emissive", [0.25, 0.55, 1.0]), ("GreenBlade", "Emissive", [0.3, 1.0, 0.35]),
    ("PurpleBlade", "Emissive", [0.7, 0.3, 1.0]), ("RedBlade", "Emissive", [1.0, 0.2, 0.15]),
    ("YellowBlade", "Emissive", [1.0, 0.9, 0.2]), ("Blade", "Emissive", [0.9, 0.9, 0.9]),
    ("HeroBody", "Lit", [0.85, 0.85, 0.88]), ("HeroJoint", "Lit", [0.2, 0.45, 0.95]),
    ("EnemyBody", "Lit", [0.25, 0.25, 0.28]), ("EnemyJoint", "Lit", [0.9, 0.25, 0.2]),
    ("metal_black", "Lit", [0.1, 0.1, 0.1]), ("plastic_white", "Lit", [0.95, 0.95, 0.95]),
    ("Steel", "Lit", [0.7, 0.72, 0.75]), ("Grip", "Lit", [0.18, 0.12, 0.08]),
]


def material(name, kind, color):
    if kind == "Emissive":
        core = [0.1 + 0.9 * c for c in color]
        return {"name": name, "kind": kind, "color": r(core) + [1.0], "emission": r(mul(color, 0.2)) + [1.0],
                "glow": 1.0}
    value = {"name": name, "kind": kind, "color": color + [1.0]}
    if name == "Steel": value["smoothness"] = 0.8
    return value


def write(path, value):
    file = ROOT / path
    file.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(value, indent=2, ensure_ascii=False)
    # Vectors and quaternions on one line each, so the files read like the numbers above.
    text = re.sub(r"\[\s+(-?[0-9.e-]+(?:,\s+-?[0-9.e-]+)*)\s+\]",
                  lambda m: "[" + re.sub(r",\s+", ", ", m.group(1)) + "]", text)
    file.write_text(text + "\n")


def main():
    write("Fighters/Ragdoll.prefab.json", ragdoll())
    write("Fighters/Hero.prefab.json", fighter("Hero", True, 90))
    write("Fighters/Enemy.prefab.json", fighter("Enemy", False, -90, ENEMY_LOOKS))
    write("Fighters/PlayerSettings.prefab.json",
          {"name": "PlayerSettings", "components": [{"type": "PlayerSettingsHolder", "fields": {"settings": SETTINGS}}]})
    for s in SWORDS: write(f"Swords/{s['name']}.prefab.json", s)
    for h in HELMETS: write(f"Helmets/{h['name']}.prefab.json", h)
    for m in MATERIALS: write(f"Materials/{m[0]}.material.json", material(*m))


if __name__ == "__main__":
    main()
