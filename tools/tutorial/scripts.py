#!/usr/bin/env python3
"""Writes the tutorial's whole-game scripts (tests/automation/game-scripts/
Tutorial*.txt) from the tutorial steps and their winning moves, so they press
and drag exactly what the steps ask for. Rerun after levels.py:

    python3 tools/tutorial/scripts.py
"""
import json
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
CONTENT = os.path.join(ROOT, "content")
OUT = os.path.join(ROOT, "tests", "automation", "game-scripts")
TEXTS = json.load(open(os.path.join(CONTENT, "Localization", "en.json")))
SOLUTIONS = json.load(open(os.path.join(CONTENT, "Assets", "Data", "Tutorial", "solutions.json")))
PROMPT = TEXTS["tutorial_popup"]
FAILURE = TEXTS["tutorial_failure_popup"]
DOORS = {"up": "Close front door", "down": "Close rear door"}
SIM = os.path.join(ROOT, "build", "src", "app", "offboard-sim", "offboard-sim")


def watched_before_the_end(n, cell, moves):
    """Whether a passenger reaches `cell` before the tick that decides the run
    (in that tick the overlay has cleared away: the step never shows)."""
    args = [SIM, "run", os.path.join(CONTENT, "Tutorial_%d.txt" % n), "--trace"]
    for swap in moves["swaps"]:
        args += ["--swap", swap]
    for door in moves["close"]:
        args += ["--close", door]
    lines = [json.loads(line) for line in subprocess.run(args, capture_output=True, text=True).stdout.splitlines()]
    last = lines[-1]["ticks"]
    for line in lines[:-1]:
        if any(m["to"] == [cell["x"], cell["y"]] for m in line["moves"]):
            return line["tick"] < last
    return False


def steps(n):
    return json.load(open(os.path.join(CONTENT, "Assets", "Data", "Tutorial", "TutorialSteps_%d.json" % n)))["steps"]


def text(step):
    # A prefix: enough to tell the steps apart, short of any wrapping.
    return TEXTS[step["message"]][:28]


def fitted(lines):
    """After every message: no text spills out of its box or shrinks below
    80 % to fit, at a phone's and a desktop's size."""
    out = []
    for line in lines:
        out.append(line)
        if line.startswith("wait-text"):
            out += ["frames 2", "expect-texts-fit", "resize 1280,720", "frames 2", "expect-texts-fit",
                    "resize 540,960", "frames 2"]
    return out


def level(n, win=True, first=False):
    """The lines that play tutorial level n from its swap phase to the end of
    its run, doing what each step asks (win=False leaves the doors alone)."""
    solution = SOLUTIONS["Tutorial_%d" % n]
    swaps = list(solution["swaps"])
    closes = list(solution["close"]) if win else []
    lines = ["# Tutorial_%d" % n, "wait-state CoreGameSwapState 900", "frames 80"]
    simulation = False
    watched = True
    played = {"swaps": list(solution["swaps"]), "close": list(closes)}
    for step in steps(n):
        condition = step["condition"]
        if simulation and condition != "ENTITY_MOVE" and not watched:
            continue  # the run is decided first; the overlay has cleared away
        lines.append("wait-text " + text(step))
        if condition == "TAP":
            if not simulation and step.get("target", "").endswith(("DoorUp", "DoorDown")) and closes:
                lines.append("press DoorControlButton.Press text=" + DOORS[closes.pop(0)])
            lines.append("press TutorialOverlayUIPresenter.Next")
        elif condition == "PLAYER_MOVE_ENTITY":
            source, target = swaps.pop(0).split(":")
            if n == 1:
                # A drop on any other cell is taken back at the end of the
                # frame: the swap is given back and the step still waits.
                lines += ["drag-cell %s 5,3" % source, "frames 3",
                          "wait-label SwapModeUI/TopBar/Swaps/Value 1", "expect-text " + text(step)]
            lines.append("drag-cell %s %s" % (source, target))
        elif condition == "ENTITY_MOVE":
            watched = watched_before_the_end(n, step["acceptedMoves"][0], played)
        elif condition == "START_SIMULATION":
            lines.append("press TutorialOverlayUIPresenter.Next")
            lines.append("wait-state CoreGameSimulationState 200")
            simulation = True
    assert not swaps and not closes, n
    return lines


def accept():
    return ["wait-state HubState 900", "wait-text " + PROMPT, "press ConfirmationPopUIPresenter.Confirm"]


def write(name, comment, lines):
    with open(os.path.join(OUT, name), "w") as f:
        f.write("".join("# " + c + "\n" for c in comment))
        f.write("# Written by tools/tutorial/scripts.py.\n")
        f.write("\n".join(lines) + "\n")


def main():
    every = accept()
    for n in range(1, 11):
        every += level(n)
    every += ["wait-state HubState 900", "frames 30", "expect-no-text " + PROMPT]
    write("TutorialAllLevels.txt",
          ["A new player accepts the tutorial in the hub and plays its ten levels with the",
           "moves their steps ask for; after the tenth the hub comes back without the prompt.",
           "Every message fits its box at both window shapes."], fitted(every))
    write("TutorialNotOfferedAgain.txt",
          ["After the tutorial was finished, declined or aborted, a restart's hub offers it no more."],
          ["wait-state HubState 900", "frames 30", "expect-no-text " + PROMPT,
           "expect-shown HubMenu/TopBar"])
    write("TutorialDeclined.txt", ["A new player declines the tutorial: the hub stays, the prompt goes."],
          ["wait-state HubState 900", "wait-text " + PROMPT, "press ConfirmationPopUIPresenter.Cancel",
           "frames 30", "expect-state HubState", "expect-no-text " + PROMPT])
    abort = accept() + level(1) + ["wait-state CoreGameSwapState 900", "frames 80",
                                   "wait-text " + text(steps(2)[0]),
                                   "press TutorialOverlayUIPresenter.AbortTutorial",
                                   "wait-text " + TEXTS["confirmation_popup_header"],
                                   "press ConfirmationPopUIPresenter.Confirm",
                                   "wait-state HubState 300", "frames 30", "expect-no-text " + PROMPT]
    write("TutorialAborted.txt",
          ["The tutorial is accepted, its first level played, and it is aborted half-way",
           "through the second: the confirmation brings the hub, without the prompt."], abort)
    fail = accept()
    for n in range(1, 5):
        fail += level(n)
    # Level 5 without its door: the run fails; the retry plays it again, a
    # second failure is skipped and level 6 follows.
    fail += level(5, win=False) + ["wait-text " + FAILURE[:28], "press ConfirmationPopUIPresenter.Confirm"]
    fail += level(5, win=False) + ["wait-text " + FAILURE[:28], "press ConfirmationPopUIPresenter.Cancel"]
    fail += ["wait-state CoreGameSwapState 900", "frames 80", "wait-text " + text(steps(6)[0])]
    write("TutorialFailedLevel.txt",
          ["Levels 1 to 4 are played; level 5 is failed (the front door stays open), its",
           "retry fails again and is skipped: level 6 begins."], fail)


if __name__ == "__main__":
    main()
