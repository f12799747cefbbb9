#!/usr/bin/env python3
"""The ragdoll and tracking figures and the bot's wins as a spread over neighbouring tunings.

The clash, the bot-like rounds, the stroke and the bot are chaotic: a 2 % change in one
unrelated setting moves them by a third. One run says little about a change; the median and
range over a handful of neighbours do.

    python3 tools/fighter-lab/spread.py [--build build/release] [KEY=VALUE,KEY=VALUE ...]

Each argument is one candidate tuning (fighter settings set on top of the build's content; no
argument: the content as it is; a dotted key reaches into a record, as
swordPositionPidSettings.kp=2000). Every candidate runs at the neighbours below, each in its own
copy of the build's assets (SD_ASSET_DIR), so nothing under assets/ is touched. It prints one
row per figure: median [min..max] for each candidate.
"""
import argparse
import json
import os
import pathlib
import re
import statistics
import subprocess
import tempfile

# Small steps of settings the figures should not hinge on.
NEIGHBOURS = [{}, {"strideHandLag": 0.294}, {"strideHandLag": 0.306}, {"straightArmReach": 0.92},
              {"straightArmReach": 0.94}, {"swordForceLimit": 2940.0}, {"swordForceLimit": 3060.0}]
FIGURES = ["track_circle_rms", "track_stroke_rms", "track_stroke_rms_after_start", "gap_swing_p99",
           "gap_clash_p99", "gap_clash_max", "gap_bot_p99", "gap_bot_max", "clash_lift_max",
           "clash_ground_depth_max", "bot_ground_depth_max", "bot_tilt_deg_max", "legless_body_y_max",
           "start_lurch_speed", "stand_drift_max", "drop_speed_max", "drop_ground_depth_max",
           "gap_scale_0.8_max", "gap_scale_1_max", "gap_scale_1.3_max", "wins"]
SETTINGS = pathlib.Path("Fighters/PlayerSettings.prefab.json")


def candidate(text):
    tuning = {}
    for item in filter(None, text.split(",")):
        key, value = item.split("=", 1)
        tuning[key.strip()] = float(value)
    return tuning


def assets_with(source, tuning, into):
    """A copy of the build's assets (linked, but for the fighter settings) with tuning applied."""
    for entry in source.iterdir():
        if entry.name != "Fighters":
            (into / entry.name).symlink_to(entry)
    (into / "Fighters").mkdir()
    for entry in (source / "Fighters").iterdir():
        if entry.name != SETTINGS.name:
            (into / "Fighters" / entry.name).symlink_to(entry)
    record = json.loads((source / SETTINGS).read_text())
    fields = record["components"][0]["fields"]["settings"]
    for key, value in tuning.items():
        # A dotted key sets a field of a record: swordPositionPidSettings.kp=2000.
        *path, last = key.split(".")
        target = fields
        for part in path:
            target = target[part]
        target[last] = value
    (into / SETTINGS).write_text(json.dumps(record))


def figures(build, assets):
    # Headless as scripts/env.sh sets it up: no window, no sound card.
    env = {**os.environ, "SD_ASSET_DIR": str(assets), "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy",
           "MESA_GL_VERSION_OVERRIDE": "3.3", "LIBGL_ALWAYS_SOFTWARE": "1"}
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    lab = build / "tools/fighter-lab/fighter-lab"
    out = "".join(subprocess.run([str(lab), scenario], env=env, capture_output=True, text=True).stdout
                  for scenario in ("track", "ragdoll"))
    found = {}
    for line in out.splitlines():
        name, _, value = line.partition(":")
        try:
            found[name.strip()] = float(value)
        except ValueError:
            pass
    with tempfile.TemporaryDirectory() as data:
        bot = subprocess.run([str(build / "stroke-duel"), "--headless", "--autoplay", "--rounds", "30", "--seed", "1",
                              "--data-dir", data], env=env, capture_output=True, text=True)
    wins = re.search(r"wins: (\d+)", bot.stdout + bot.stderr)
    found["wins"] = float(wins.group(1)) if wins else float("nan")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release", type=lambda p: pathlib.Path(p).resolve())
    parser.add_argument("candidates", nargs="*", default=[""])
    args = parser.parse_args()
    source = (args.build / "assets").resolve()
    spreads = {}
    for text in args.candidates:
        runs = []
        for neighbour in NEIGHBOURS:
            with tempfile.TemporaryDirectory() as tmp:
                assets_with(source, {**candidate(text), **neighbour}, pathlib.Path(tmp))
                runs.append(figures(args.build, pathlib.Path(tmp)))
        spreads[text or "content"] = runs
    print(f"{'figure':<30}" + "".join(f"{name[:26]:>28}" for name in spreads))
    for figure in FIGURES:
        row = f"{figure:<30}"
        for runs in spreads.values():
            values = [r.get(figure, float("nan")) for r in runs]
            row += f"  {statistics.median(values):6.3f} [{min(values):6.3f}..{max(values):6.3f}]"
        print(row)


if __name__ == "__main__":
    main()
