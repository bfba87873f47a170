#!/usr/bin/env python3
"""A screenshot of one room, as a player sees it after resuming a saved game in it.

    tools/shots/shot.py ROOM OUT.png [--records JSON] [--inventory JSON] [--taps "x,y w0.5 x,y s:FILE"]
                        [--wait S] [--hints] [--bin DIR] [--data-dir DIR] [--window]

Writes a saved game whose "CurrentRoomClass" is ROOM (plus the records given, a JSON object of the
game store's entries, e.g. '{"DirLock": {"KnobAttached": "Yes"}}'), starts the game headless on it
(build/release by default), taps the title and Resume, waits, plays the taps (stage points of the
800x512 stage, 0.6 s apart; "wS" waits S seconds more, "s:FILE" takes a screenshot there,
"d:X,Y>X,Y>X,Y" drags the finger through the points, 0.1 s apart) and saves
the last frame to OUT.png.

With --data-dir the saved game lives in that folder and is kept between runs, so that a game can be
played on run after run: a folder without a saved game gets one in ROOM (ROOM "new" starts a new
game: the opening; with --hints, hints switched on), a folder with one resumes it as the game saved it (ROOM is then ignored).
With --window the game runs in a window on a virtual display (xvfb-run) instead of headless.
"""
import argparse, json, os, sqlite3, subprocess, sys, tempfile, shutil
p = argparse.ArgumentParser()
p.add_argument("room"); p.add_argument("out")
p.add_argument("--records", default="{}")
p.add_argument("--taps", default="")
p.add_argument("--wait", type=float, default=4.0)
p.add_argument("--bin", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "release"))
p.add_argument("--hints", action="store_true")
p.add_argument("--inventory", default="")
p.add_argument("--data-dir", default="")
p.add_argument("--window", action="store_true")
a = p.parse_args()
d = os.path.abspath(a.data_dir) if a.data_dir else tempfile.mkdtemp(prefix="shot-")
os.makedirs(d, exist_ok=True)
keep = bool(a.data_dir)
fresh = not os.path.exists(os.path.join(d, "saves.sqlite3"))
def wrap(v):
    if isinstance(v, dict): return {"map": {k: wrap(x) for k, x in v.items()}}
    if isinstance(v, list): return [wrap(x) for x in v]
    return v
game = {"DeclareSave": True, "CurrentRoomClass": a.room}
game.update(json.loads(a.records))
if a.inventory: game["Inventory"] = json.loads(a.inventory)
if fresh and (a.room != "new" or a.hints):
    db = sqlite3.connect(os.path.join(d, "saves.sqlite3"))
    db.execute("PRAGMA application_id=1448365139")  # the game's own file: see SaveDatabase.h
    db.execute("PRAGMA user_version=1")
    db.execute("CREATE TABLE stores (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")
    if a.room != "new":
        db.execute("INSERT INTO stores VALUES (?, ?)", ("VantrelLabs_Save", json.dumps(wrap(game))))
    if a.hints:
        db.execute("INSERT INTO stores VALUES (?, ?)", ("VantrelLabs_Hint_Save", json.dumps(wrap({"Enabled": True}))))
    db.commit()
    db.close()
t = 20 + a.wait
lines = ["11 tap 400 256", "20 tap 200 120"]
for tap in a.taps.split():
    if tap.startswith("w"): t += float(tap[1:]); continue
    if tap.startswith("s:"): lines.append(f"{t} screenshot {os.path.abspath(tap[2:])}"); t += 0.1; continue
    if tap.startswith("d:"):  # a drag: down at the first point, through the others, up at the last
        points = [p.split(",") for p in tap[2:].split(">")]
        lines.append(f"{t:.3f} down {points[0][0]} {points[0][1]}")
        for x, y in points[1:]:
            t += 0.1; lines.append(f"{t:.3f} move {x} {y}")
        t += 0.1; lines.append(f"{t:.3f} up {points[-1][0]} {points[-1][1]}"); t += 0.5; continue
    x, y = tap.split(","); lines.append(f"{t} tap {x} {y}"); t += 0.6
lines += [f"{t} screenshot {os.path.abspath(a.out)}", f"{t+0.1} quit"]
open(os.path.join(d, "script.txt"), "w").write("\n".join(lines) + "\n")
script = os.path.join(d, "script.txt")
run = [os.path.join(a.bin, "vantrel"), "--screen", "800x512", "--fixed-step", "60", "--frames", str(int((t + 2) * 60)),
       "--script", script, "--data-dir", d]
run = ["xvfb-run", "-a", "-s", "-screen 0 1024x768x24"] + run if a.window else run[:1] + ["--headless", "--draw-screenshots-only"] + run[1:]
r = subprocess.run(run, cwd=a.bin, capture_output=True, text=True)
sys.stderr.write(r.stderr[-3000:])
if keep:
    os.remove(script)
else:
    shutil.rmtree(d, ignore_errors=True)
sys.exit(r.returncode)
