#!/usr/bin/env python3
"""The walkthrough's frames: every screen of the game from a new game to the credits, one PNG a step.

    tools/shots/walkthrough.py OUTDIR [--build DIR] [--parts REGEX]

Runs the walkthrough's parts (tests/walkthrough/parts, a ctest test each, in play order) in a build
with tests (build/test by default: the sanitizer build the README's test command makes) and writes
each step's frame to OUTDIR/<part>/<step>-<what it did>.png, the hint dialogue's two screens at
every stage included. --parts runs only the parts whose names match (the ones before a part must
have run once before it, since a part resumes the saved game the one before it left).
"""
import argparse, os, subprocess, sys

p = argparse.ArgumentParser()
p.add_argument("out")
p.add_argument("--build", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "test"))
p.add_argument("--parts", default="")
a = p.parse_args()
out = os.path.abspath(a.out)
os.makedirs(out, exist_ok=True)
build = os.path.abspath(a.build)
subprocess.run(["cmake", "--build", build, "--target", "walkthrough_tests"], check=True)
pattern = r"^Walkthrough\." + (f".*({a.parts})" if a.parts else "")
# Without --parts the whole chain runs; with it, ctest leaves the parts before alone (-FA: none is
# set up again), so they must have run once already.
run = ["ctest", "--test-dir", build, "-R", pattern, "--output-on-failure"] + (["-FA", ".*"] if a.parts else [])
r = subprocess.run(run, env={**os.environ, "VANTREL_WALKTHROUGH_FRAMES": out})
frames = sum(len(files) for _, _, files in os.walk(out))
print(f"{frames} frames in {out}")
sys.exit(r.returncode)
