#!/usr/bin/env python3
"""Writes the ten tutorial levels (content/Tutorial_N.txt), their steps
(content/Assets/Data/Tutorial/TutorialSteps_N.json) and the moves that win
each one (content/Assets/Data/Tutorial/solutions.json, checked by
test_tutorial). Change this script and rerun it rather than editing the files.

    python3 tools/tutorial/levels.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

KINDS = {
    "EF1": ("ExtremeFastPassenger1", 0.0, 6, 0, 0), "EF2": ("ExtremeFastPassenger2", 0.5, 6, 0, 1),
    "EF3": ("ExtremeFastPassenger3", 1.0, 6, 0, 2),
    "F1": ("FastPassenger1", 1.0, 4, 0, 0), "F2": ("FastPassenger2", 1.5, 4, 0, 1), "F3": ("FastPassenger3", 2.0, 4, 0, 2),
    "S1": ("SlowPassenger1", 3.0, 2, 1, 0), "S2": ("SlowPassenger2", 3.5, 2, 1, 1), "S3": ("SlowPassenger3", 4.0, 2, 1, 2),
    "ES1": ("ExtremeSlowPassenger1", 5.0, 0, 2, 3), "ES2": ("ExtremeSlowPassenger2", 5.5, 0, 2, 0),
    "ES3": ("ExtremeSlowPassenger3", 6.0, 0, 2, 1),
}


def cell(x, y):
    return {"x": x, "y": y}


def passenger(x, y, kind, key=False):
    asset, stand, walk, delay, color = KINDS[kind]
    return {"GridPosition": cell(x, y), "AssetId": "GameElements/" + asset,
            "Values": {"StandUpPriority": stand, "StartWalkPriority": walk, "MovementDelay": delay,
                       "IsKeyCharacter": key, "Color": color}}


def cabin(rows, passengers, swaps, turns, required, bottom_exit=False, split=None, priority=(), drinks=()):
    """A 7-column cabin, aisle at x = 3: seat rows 1..rows, the door row above
    (exit at (3, rows + 1)) and a wall row, or a second door, below."""
    height = rows + 2
    top = height - 1
    exits = [cell(3, top)] + ([cell(3, 0)] if bottom_exit else [])
    walls = [cell(x, top) for x in range(7) if x != 3]
    walls += [cell(x, 0) for x in range(7) if not (bottom_exit and x == 3)]
    return {
        "Size": cell(7, height), "TotalSwaps": swaps, "Turns": turns, "Required": required,
        "AvailableExits": exits,
        "GangwayFields": [cell(3, y) for y in range(top - 1, 0, -1)],
        "WallFields": walls,
        "PredefinedEntities": passengers,
        "MapTileModifiers": [{"GridPosition": cell(x, y), "Type": 1} for x, y in drinks],
        "PriorityFields": [cell(x, y) for x, y in priority],
        "SplittingGangwayPos": cell(3, split) if split else cell(0, 0),
        "SpacingX": 2.5, "SpacingY": 3.5, "NumberOfMoves": swaps, "MovesFor1Star": 0, "MovesFor2Star": 0,
        "MovesFor3Star": 0, "RealtimePerTurn": 1.0,
    }


def step(condition, message="", actions=(), target="", target2="", target3="", box="SOUTH", accepted=(),
         forbidden=()):
    s = {"condition": condition, "actions": list(actions), "message": message}
    if target:
        s["target"] = target
    if target2:
        s["target2"] = target2
    if target3:
        s["target3"] = target3
    s["textBoxPosition"] = box
    if accepted:
        s["acceptedMoves"] = [cell(x, y) for x, y in accepted]
    if forbidden:
        s["forbiddenMoves"] = [cell(x, y) for x, y in forbidden]
    return s


def gc(x, y):
    return "GridCell%d_%d" % (x, y)


START = "SwapModeUI/BottomBar/Controls/Start"
SWAPS = "SwapModeUI/TopBar/Swaps"
KEYS = "SwapModeUI/TopBar/Keys"
TURNS = "SwapModeUI/TopBar/Turns"
UNDO = "SwapModeUI/BottomBar/Controls/Undo"
DOOR_UP = "SwapModeUI/DoorUp"
DOOR_DOWN = "SwapModeUI/DoorDown"
BOOSTER = "SwapModeUI/BottomBar/Boosters/Booster1"


def tap(message, show=(), hole="", box="CENTER"):
    """A word to read, ended by Next. `show`: up to two objects lit for
    looking only (spotlights 2 and 3 cut no hole in the blockers); `hole`:
    the one object the player may touch meanwhile (spotlight 1)."""
    actions = ["BLOCK_SCREEN", "DARKEN_SCREEN"]
    kw = {}
    if hole:
        actions.append("FOCUS_OBJECT_1")
        kw["target"] = hole
    for number, name in zip((2, 3), show):
        actions.append("FOCUS_OBJECT_%d" % number)
        kw["target%d" % number] = name
    return step("TAP", message, actions, box=box, **kw)


def move(message, source, target, rows, forbidden=()):
    """Drag the passenger on `source` onto `target`: the passenger's cell is the
    hole, the target glows; any other drop is taken back. The message stands
    where it covers neither of the two cells (rows: the cabin's seat rows)."""
    # Where a row shows on a portrait screen (the board fills about 0.2 to 0.77
    # of its height) against the three places of the box (a sixth high).
    height = rows + 2

    def covered(centre, y):
        row = 0.2 + (y + 0.5) / height * 0.57
        return abs(row - centre) < 1.0 / 12.0 + 0.015

    places = [("NORTH", 2.0 / 3.0), ("SOUTH", 1.0 / 3.0), ("CENTER", 0.5)]
    box = next(name for name, centre in places if not any(covered(centre, y) for y in (source[1], target[1])))
    return step("PLAYER_MOVE_ENTITY", message, ["FOCUS_OBJECT_1", "FOCUS_OBJECT_2"], target=gc(*source),
                target2=gc(*target), box=box, accepted=[target], forbidden=forbidden)


def start(message, box="SOUTH"):
    return step("START_SIMULATION", message, ["BLOCK_SCREEN", "FOCUS_OBJECT_1"], target=START, box=box)


def watch(message, at, box="NORTH"):
    """In the run: a passenger reaching `at` shows the next step."""
    return step("ENTITY_MOVE", message, ["BLOCK_SCREEN", "HIDE_SPOTLIGHT"], box=box, accepted=[at])


def pause_on(message, target, box="NORTH"):
    return step("TAP", message, ["PAUSE", "BLOCK_SCREEN", "FOCUS_OBJECT_1"], target=target, box=box)


def run_steps(exit_cell, last="tutorial_watch_end"):
    """The simulation phase: the first passenger out stops the clock for a
    word, then the run plays to its end."""
    return [
        step("ENTITY_MOVE", "tutorial_watch_run", ["BLOCK_SCREEN", "HIDE_SPOTLIGHT"], box="NORTH",
             accepted=[exit_cell]),
        step("TAP", "tutorial_first_out", ["PAUSE", "BLOCK_SCREEN", "DARKEN_SCREEN"], box="CENTER"),
        step("END", last, ["PLAY", "HIDE_SPOTLIGHT", "BLOCK_SCREEN"], box="NORTH"),
    ]


LEVELS = []

# 1. Dragging a passenger: a sleepy passenger blocks the key character's row.
LEVELS.append({
    "level": cabin(3, [passenger(0, 2, "F1", True), passenger(1, 2, "ES2"), passenger(2, 3, "F2"),
                       passenger(4, 3, "F3"), passenger(5, 1, "S1"), passenger(6, 3, "F1")],
                   swaps=1, turns=8, required=1),
    "swaps": ["1,2:4,1"], "close": [],
    "steps": [
        tap("tutorial_1_welcome"),
        tap("tutorial_1_key", [gc(0, 2)], box="NORTH"),
        tap("tutorial_1_blocker", [gc(1, 2)], box="NORTH"),
        move("tutorial_1_drag", (1, 2), (4, 1), 3),
        start("tutorial_start_run"),
    ] + run_steps((3, 4)),
})

# 2. Why order matters: who reaches the aisle first walks ahead of the rest.
LEVELS.append({
    "level": cabin(4, [passenger(1, 2, "F1", True), passenger(2, 2, "S3"), passenger(4, 4, "EF1"),
                       passenger(0, 4, "S1"), passenger(5, 1, "F3"), passenger(6, 3, "F1")],
                   swaps=1, turns=7, required=1),
    "swaps": ["2,2:4,4"], "close": [],
    "steps": [
        tap("tutorial_2_order"),
        tap("tutorial_2_ahead", [gc(2, 2), gc(1, 2)], box="NORTH"),
        move("tutorial_2_drag", (2, 2), (4, 4), 4),
        start("tutorial_start_run"),
    ] + run_steps((3, 5)),
})

# 3. Walking speeds: the colours tell how fast a passenger is.
LEVELS.append({
    "level": cabin(4, [passenger(1, 2, "F2", True), passenger(2, 2, "S2"), passenger(4, 3, "EF1"),
                       passenger(5, 4, "ES3"), passenger(0, 4, "F1"), passenger(6, 1, "S3")],
                   swaps=1, turns=8, required=1),
    "swaps": ["2,2:4,3"], "close": [],
    "steps": [
        tap("tutorial_3_speeds"),
        tap("tutorial_3_colours", [gc(4, 3), gc(5, 4)], box="SOUTH"),
        move("tutorial_3_drag", (2, 2), (4, 3), 4),
        start("tutorial_start_run"),
    ] + run_steps((3, 5)),
})

# 4. Key characters: they must get out, and they cannot be moved.
LEVELS.append({
    "level": cabin(4, [passenger(0, 3, "F1", True), passenger(4, 2, "F3", True), passenger(1, 3, "S3"),
                       passenger(5, 2, "F2"), passenger(2, 1, "EF2"), passenger(6, 4, "S1")],
                   swaps=1, turns=10, required=2),
    "swaps": ["1,3:2,4"], "close": [],
    "steps": [
        tap("tutorial_4_keys", [gc(0, 3), gc(4, 2)], box="NORTH"),
        tap("tutorial_4_counter", [KEYS]),
        tap("tutorial_4_fixed", [gc(1, 3)], box="NORTH"),
        move("tutorial_4_drag", (1, 3), (2, 4), 4, forbidden=[(0, 3), (4, 2)]),
        start("tutorial_start_run"),
    ] + run_steps((3, 5)),
})

# 5. Doors: a closed door sends everybody to the other one.
LEVELS.append({
    "level": cabin(4, [passenger(2, 3, "F1", True), passenger(3, 4, "ES2"), passenger(4, 4, "ES1"),
                       passenger(1, 4, "S1"), passenger(5, 2, "F2"), passenger(0, 1, "S3")],
                   swaps=1, turns=7, required=1, bottom_exit=True),
    "swaps": [], "close": ["up"],
    "steps": [
        tap("tutorial_5_doors", [DOOR_UP, DOOR_DOWN]),
        tap("tutorial_5_close", hole=DOOR_UP),
        start("tutorial_start_run"),
    ] + run_steps((3, 0)),
})

# 6. The swaps budget: every drag costs one of the level's swaps; one undo.
LEVELS.append({
    "level": cabin(4, [passenger(1, 3, "F2", True), passenger(2, 3, "ES1"), passenger(2, 4, "S2"),
                       passenger(4, 1, "F1"), passenger(5, 1, "EF3"), passenger(6, 4, "S3"), passenger(0, 1, "F3")],
                   swaps=2, turns=9, required=1),
    "swaps": ["2,3:4,1", "2,4:5,1"], "close": [],
    "steps": [
        tap("tutorial_6_budget", [SWAPS]),
        move("tutorial_6_first", (2, 3), (4, 1), 4),
        move("tutorial_6_second", (2, 4), (5, 1), 4),
        tap("tutorial_6_undo", [UNDO]),
        start("tutorial_start_run"),
    ] + run_steps((3, 5)),
})

# 7. Priority seats: a passenger on a glowing seat goes before the others.
LEVELS.append({
    "level": cabin(4, [passenger(2, 2, "F1", True), passenger(4, 2, "F1"), passenger(0, 4, "S2"),
                       passenger(5, 4, "S1"), passenger(6, 1, "S3")],
                   swaps=1, turns=6, required=1, priority=[(4, 2)]),
    "swaps": ["4,2:6,4"], "close": [],
    "steps": [
        tap("tutorial_7_priority", [gc(4, 2), gc(2, 2)], box="NORTH"),
        move("tutorial_7_drag", (4, 2), (6, 4), 4),
        start("tutorial_start_run"),
    ] + run_steps((3, 5)),
})

# 8. Spilled drinks: whoever steps into one walks slower from then on.
LEVELS.append({
    "level": cabin(4, [passenger(1, 2, "F1", True), passenger(2, 2, "S1"), passenger(4, 4, "F2"),
                       passenger(5, 1, "EF2"), passenger(0, 4, "F3"), passenger(6, 3, "S2")],
                   swaps=1, turns=9, required=1, drinks=[(3, 3)]),
    "swaps": ["2,2:5,1"], "close": [],
    "steps": [
        tap("tutorial_8_drink", [gc(3, 3)], box="SOUTH"),
        move("tutorial_8_drag", (2, 2), (5, 1), 4),
        start("tutorial_start_run"),
    ] + run_steps((3, 5)),
})

# 9. The split aisle: above the arrows passengers go to the front door,
# below them to the rear door.
LEVELS.append({
    "level": cabin(5, [passenger(2, 2, "F1", True), passenger(3, 1, "ES1"), passenger(4, 4, "F2"),
                       passenger(1, 4, "S1"), passenger(0, 2, "S3")],
                   swaps=1, turns=7, required=1, bottom_exit=True, split=3),
    "swaps": ["3,1:4,5"], "close": [],
    "steps": [
        tap("tutorial_9_split", [gc(3, 3), gc(3, 1)], box="NORTH"),
        move("tutorial_9_drag", (3, 1), (4, 5), 5),
        start("tutorial_start_run"),
    ] + run_steps((3, 0)),
})

# 10. A first booster: boosters help on the way; this flight is won by a drag too.
LEVELS.append({
    "level": cabin(4, [passenger(1, 3, "S1", True), passenger(2, 3, "ES2"), passenger(4, 2, "F1"),
                       passenger(2, 4, "F2"), passenger(5, 4, "S2"), passenger(6, 1, "F3")],
                   swaps=1, turns=13, required=1),
    "swaps": ["2,3:6,1"], "close": [],
    "steps": [
        tap("tutorial_10_booster", hole=BOOSTER),
        tap("tutorial_10_apply", hole=gc(1, 3), box="NORTH"),
        move("tutorial_10_drag", (2, 3), (6, 1), 4),
        start("tutorial_start_run"),
    ] + run_steps((3, 5), "tutorial_10_done"),
})


def main():
    steps_dir = os.path.join(ROOT, "Assets", "Data", "Tutorial")
    os.makedirs(steps_dir, exist_ok=True)
    solutions = {"_comment": "Winning moves per tutorial level, as offboard-sim run --swap and --close arguments; "
                             "written by tools/tutorial/levels.py, checked by test_tutorial."}
    for n, entry in enumerate(LEVELS, start=1):
        with open(os.path.join(ROOT, "Tutorial_%d.txt" % n), "w") as f:
            json.dump(entry["level"], f, indent=2)
            f.write("\n")
        with open(os.path.join(steps_dir, "TutorialSteps_%d.json" % n), "w") as f:
            json.dump({"steps": entry["steps"]}, f, indent=2)
            f.write("\n")
        solutions["Tutorial_%d" % n] = {"swaps": entry["swaps"], "close": entry["close"]}
    with open(os.path.join(steps_dir, "solutions.json"), "w") as f:
        json.dump(solutions, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
