#!/usr/bin/env python3
"""Screenshots of the puzzle screens as a player meets them, one program run each (tools/shots/shot.py):

    tools/shots/puzzles.py OUTDIR [--bin DIR]

Each row below is a room, the saved game's records it is opened on and what the screenshot should
show: look at every one (its clue in full, its controls named, their state and colour) after a change
to the stand-ins of these screens.
"""
import argparse, json, os, subprocess, sys

ROWS = [
    # name, room, records, what it shows
    ("chain-lock", "DirLock", {"DirLock": {"SeenIt": "Yes"}},
     "the face: which arrow is which colour, the hole, the screen's six places"),
    ("chain-lock-knob", "DirLock", {"DirLock": {"SeenIt": "Yes", "KnobAttached": "Yes",
                                                "pos_00": "yellow", "pos_01": "red", "LightPos": 2}},
     "the knob fitted; two lights lit in their colours, named"),
    ("painting", "SecondFloorPainting", {}, "the six hexagons in their colours, which of them touch"),
    ("shape-lock", "BuildingOfficeShapePuzzle", {}, "shape buttons, colour buttons, arrows, the cells, offline"),
    ("shape-lock-online", "BuildingOfficeShapePuzzle",
     {"ElectricBox": {"Solved": "Yes"}, "ServerRoomTable": {"EggplantAttached": "Yes"}},
     "the lock powered: cells in their colours"),
    ("push-box", "BuildingOfficePushBox", {}, "the tape's rows, the screens, the empty recess"),
    ("push-box-fitted", "BuildingOfficePushBox", {"BuildingOfficePushBox": {"PushBox": "Attached"}},
     "the six keys named, the selected screen"),
    ("safe", "BuildingOfficeLock", {}, "each dial's turn against its index, the handle"),
    ("security-console", "LobbyComputer", {}, "the page buttons named, the status in words"),
    ("robot-computer", "OfficeSplatComputer", {}, "the page buttons named, the status in words"),
    ("server-passcode", "ServerRoomPal", {"ServerRoomPal": {"CurrentScreen": "passcode"}},
     "up and down on each letter, the left and right boxes, Enter"),
    ("server-video", "ServerRoomPal", {"ServerRoomPal": {"CurrentScreen": "video"}},
     "the table as the computer sees it, left to right"),
    ("server-table", "ServerRoomTable", {}, "the objects and what each stands for, the empty spot"),
    ("fuse-box", "ElevatorFuse", {}, "the sockets, the tiles' numbers, the operators, the target"),
    ("power-box-small", "ElectricBoxSmall", {}, "the tiles' conductors, where power comes in and goes"),
    ("power-box-large", "ElectricBox", {}, "the tiles' conductors, the switch"),
    ("hex-board", "LabHexPuzzle", {"LabDesk": {"TubeAttached": "Yes"}}, "the target, the pieces, the named controls"),
    ("lens", "GeneticsRoomLensPuzzle", {}, "the three read-outs in full, the holder"),
    ("asteroid", "LabAsteriodPuzzle", {}, "the stone sockets and the orb's socket, named"),
    ("spin-wheel", "SpinWheel", {}, "the balls to count, the template's slot, the buttons"),
]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("--bin", default=None)
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    shot = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shot.py")
    failed = 0
    for name, room, records, shows in ROWS:
        out = os.path.join(a.out, name + ".png")
        run = [sys.executable, shot, room, out, "--records", json.dumps(records)]
        if a.bin:
            run += ["--bin", a.bin]
        r = subprocess.run(run, capture_output=True, text=True)
        failed += r.returncode != 0
        print(f"{'ok  ' if r.returncode == 0 else 'FAIL'} {out}: {shows}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
