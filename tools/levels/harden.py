#!/usr/bin/env python3
"""Makes a drawing's level harder until three stars need the swaps asked.

Turns alone seldom do it: where the key characters' own walk is what runs
out of turns, fewer turns take the three stars away for any number of
swaps. What makes swaps count is somebody in a key character's way. This
adds such passengers one at a time, seeded, and keeps a change only when it
does not put three stars out of reach of the swaps asked:

- a slow passenger between a key character and the aisle of its row;
- a slow passenger standing in the aisle near a key character's row;
- a passenger on a free seat (fewer free seats also keep the proofs short);
- a quicker kind for the key character slowest on its own, where its own
  walk is what runs out of turns and nobody's way can count.

After each change tune.py's choice of turns is tried; the first drawing at
which three stars need exactly --stars swaps (and, with --door, closing a
door is part of the three-star witness, so no drags alone do it at that
cost) is tuned and recorded as tune.py would record it.

    harden.py tools/levels/cabins/Level_N.cabin --stars K [--door] [--pass-slack]
              [--seed S] [--tries N] [--turns loose|tight|mid] [--slack S]
              [--jobs J] [--time-limit S] [--dry-run]
"""
import argparse
import json
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cabin  # noqa: E402
import tune  # noqa: E402

# Stand-up ticks and delay between steps of each kind, roughly.
PACE = {"S": (5, 2), "s": (3, 1), "f": (1, 0), "F": (0, 0)}
SLOW = ["S1", "S2", "S3", "s1", "s2", "s3"]
ANY = SLOW + ["f1", "f2", "f3", "F1", "F2", "F3"]


class Drawing:
    """Header lines and a grid of tokens, highest row first."""

    def __init__(self, text):
        self.head, self.rows = [], []
        for line in text.splitlines():
            words = line.split()
            is_row = words and (words[0] == "##" or cabin.TOKEN.match(words[0])) and words[0] not in (
                "turns", "swaps", "required", "split")
            if is_row and not line.lstrip().startswith("# "):
                self.rows.append(words)
            else:
                self.head.append(line)

    def text(self):
        column = max(len(t) for row in self.rows for t in row)
        body = [" ".join(t.ljust(column) for t in row).rstrip() for row in self.rows]
        return "\n".join(self.head + body) + "\n"

    def copy(self):
        return Drawing(self.text())

    def cells(self):
        for r, row in enumerate(self.rows):
            for x, token in enumerate(row):
                base, suffix = cabin.TOKEN.match(token).groups()
                yield r, x, base, suffix


def keys(drawing):
    return [(r, x) for r, x, base, suffix in drawing.cells() if "*" in suffix]


def mutate(drawing, rng):
    """One change that can only stand in somebody's way; False when none fits."""
    grid = drawing.rows
    width = len(grid[0])
    key_cells = keys(drawing)
    if not key_cells:
        return False
    kind = rng.choice(["block", "block", "stand", "fill", "quicken"])
    # The key character with the longest walk at its own pace is the one
    # whose way the turns are tightest on: it is picked most often.
    exits = [(rr, c) for rr, c, base, _ in drawing.cells() if base == "E"]

    def walk(cell):
        steps = min((abs(cell[0] - e[0]) + abs(cell[1] - e[1]) for e in exits), default=1)
        stand_up, delay = PACE[cabin.TOKEN.match(grid[cell[0]][cell[1]]).group(1).lstrip("|")[:1] or "f"]
        return stand_up + steps * (delay + 1)

    r, x = rng.choices(key_cells, weights=[walk(k) ** 2 for k in key_cells])[0]
    if kind == "quicken":
        # Where the slowest key character's own walk is what the turns run
        # out on, nobody in anyone's way counts: it gets a quicker kind.
        r, x = max(key_cells, key=walk)
        base, suffix = cabin.TOKEN.match(grid[r][x]).groups()
        aisle = "|" if base.startswith("|") else ""
        code = base.lstrip("|")
        quicker = {"S": "s", "s": "f", "f": "F"}.get(code[0])
        if not quicker:
            return False
        grid[r][x] = aisle + quicker + code[1] + suffix
        return True
    if kind == "block":
        aisles = [a for a in range(width) if grid[r][a].startswith("|")]
        if not aisles:
            return False
        a = min(aisles, key=lambda a: abs(a - x))
        between = range(min(a, x) + 1, max(a, x))
        seats = [c for c in between if not grid[r][c].startswith(("|", "#", "E")) and "*" not in grid[r][c]]
        if not seats:
            return False
        c = rng.choice(seats)
        suffix = cabin.TOKEN.match(grid[r][c]).group(2)
        grid[r][c] = rng.choice(SLOW) + suffix
        return True
    if kind == "stand":
        spots = [(rr, c) for rr in range(max(0, r - 3), min(len(grid), r + 4)) for c in range(width)
                 if cabin.TOKEN.match(grid[rr][c]).group(1) == "|"]
        if not spots:
            return False
        rr, c = rng.choice(spots)
        grid[rr][c] = "|" + rng.choice(SLOW) + cabin.TOKEN.match(grid[rr][c]).group(2)
        return True
    free = [(rr, c) for rr, c, base, _ in drawing.cells() if base == "."]
    if not free:
        return False
    rr, c = rng.choice(free)
    grid[rr][c] = rng.choice(ANY) + cabin.TOKEN.match(grid[rr][c]).group(2)
    return True


class LenientSolver(tune.Solver):
    """A search the time limit stopped counts as not reaching the grade: the
    bisection of turns then errs towards more turns, and the turns finally
    chosen are solved again, where only a finished search is accepted."""

    def solve(self, turns, required, swaps, grade=None):
        try:
            return super().solve(turns, required, swaps, grade)
        except tune.TuneError as error:
            if "time limit" not in str(error):
                raise
            unknown = {"status": "unknown"}
            return {g: unknown for g in tune.GRADES}


def attempt(text, args):
    """(outcome, details): 'done' with the tuning, 'easy', 'hard' or 'slow'."""
    solver = LenientSolver(tune.find_tool(), args.jobs, args.time_limit, text)
    try:
        stars, bottom, top = tune.three_star_turns(solver, args.stars, args.min_turns, args.max_turns, True)
    except tune.TuneError as error:
        message = str(error)
        if "fewer than" in message:
            return "easy", message
        if "time limit" in message:
            return "slow", message
        return "hard", message
    turns = {"loose": top, "tight": bottom, "mid": (bottom + top) // 2}[args.turns]
    swaps = stars + args.slack
    if args.door:
        # The turns at which the three stars need a door, their middle.
        with_door = [t for t in range(bottom, top + 1) if solver.solve(t, 1, swaps)["GOOD"].get("close")]
        if with_door:
            turns = with_door[len(with_door) // 2]
    try:
        required = tune.choose_required(solver, turns, swaps, stars)
        answers = solver.solve(turns, required, swaps)
    except tune.TuneError as error:
        return "slow", str(error)
    if any(a["status"] == "unknown" for a in answers.values()):
        return "slow", f"turns {turns}: a search did not finish"
    minima = {g: (a["swaps"] if a["status"] == "found" else None) for g, a in answers.items()}
    if minima["GOOD"] != stars:
        return "slow", f"turns {turns}: three stars need {minima['GOOD']}, not {stars}"
    if args.door and not answers["GOOD"].get("close"):
        return "nodoor", f"turns {turns}: three stars without a door ({minima})"
    if args.pass_slack and solver.keys >= 2 and (minima["BAD"] is None or minima["BAD"] >= stars):
        return "noslack", f"turns {turns}: the pass needs {minima['BAD']} ({minima})"
    return "done", (solver, turns, required, swaps, answers, minima, bottom, top)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("drawing", type=pathlib.Path)
    parser.add_argument("--stars", type=int, required=True)
    parser.add_argument("--door", action="store_true", help="a door press is part of the three-star witness")
    parser.add_argument("--pass-slack", action="store_true", help="the pass needs fewer swaps than three stars")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--tries", type=int, default=30)
    parser.add_argument("--turns", choices=("loose", "tight", "mid"), default="mid")
    parser.add_argument("--slack", type=int, default=0)
    parser.add_argument("--min-turns", type=int, default=4)
    parser.add_argument("--max-turns", type=int, default=50)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--time-limit", type=float, default=20)
    parser.add_argument("--dry-run", action="store_true")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    current = Drawing(args.drawing.read_text(encoding="utf-8"))
    candidate = current.copy()
    for n in range(args.tries + 1):
        text = candidate.text()
        outcome, details = attempt(text, args)
        print(f"{args.drawing.name} try {n}: {outcome}" + ("" if outcome == "done" else f": {details}"),
              flush=True)
        if outcome == "done":
            solver, turns, required, swaps, answers, minima, bottom, top = details
            print(f"{args.drawing.name}: turns {turns} (three stars at {args.stars} from {bottom} to {top}), "
                  f"required {required} of {solver.keys}, swaps {swaps}, minima {minima}")
            sys.stdout.write(text)
            if args.dry_run:
                return 0
            name = args.drawing.stem + ".txt"
            args.drawing.write_text(tune.write_header(text, turns, swaps, required), encoding="utf-8")
            level = solver.level(turns, required, swaps)
            (cabin.DATA / name).write_text(json.dumps(level, indent=2) + "\n", encoding="utf-8")
            tune.record(cabin.DATA / "solutions.json", name, answers)
            return 0
        if outcome in ("easy", "nodoor", "noslack"):
            current = candidate  # still in reach: build on it
        candidate = current.copy()
        for _ in range(20):
            if mutate(candidate, rng):
                break
    print(f"{args.drawing.name}: no drawing within {args.tries} changes", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
