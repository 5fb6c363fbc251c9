#!/usr/bin/env python3
"""Sets a drawing's counters from what the solver proves, and records them.

A drawing (see cabin.py) fixes the cabin; how hard it plays is then a matter
of `turns`, `required` and `swaps`. This asks `offboard-sim solve` for the
fewest swaps per grade and chooses:

- turns: the three stars need exactly --stars swaps (the designer's aim for
  the level). Fewer turns make the minimum rise, so the range of turns that
  gives that minimum is found by bisection; --turns loose takes its top (the
  run forgives a slow order), tight its bottom (only the right order works),
  mid the middle.
- required: the most key characters such that a pass still needs at least
  one swap but fewer than three stars (slack); where no such count exists,
  the pass needs as many as three stars.
- swaps: the three-star minimum plus --slack.

Then it writes the drawing's header, the level file and the level's entry in
solutions.json: the pass grade's witness as `swaps`/`close`, the minima per
grade.

    tune.py tools/levels/cabins/Level_N.cabin --stars K [--turns loose|tight|mid] [--exact]
            [--slack S] [--min-turns A] [--max-turns B] [--jobs J] [--time-limit S] [--dry-run]
"""
import argparse
import fcntl
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cabin  # noqa: E402

ROOT = cabin.ROOT
GRADES = ("BAD", "MEDIUM", "GOOD")
TOOL_CANDIDATES = ("build/src/app/offboard-sim/offboard-sim", "build/bin/offboard-sim", "build/offboard-sim")


class TuneError(Exception):
    pass


def find_tool():
    if os.environ.get("OFFBOARD_SIM"):
        return pathlib.Path(os.environ["OFFBOARD_SIM"])
    for candidate in TOOL_CANDIDATES:
        path = ROOT / candidate
        if path.exists():
            return path
    found = sorted(ROOT.glob("build*/**/offboard-sim"))
    if not found:
        raise TuneError("no offboard-sim built under build/ (cmake --build build --target offboard-sim)")
    return found[0]


class Solver:
    def __init__(self, tool, jobs, time_limit, drawing_text):
        self.tool, self.jobs, self.time_limit = tool, jobs, time_limit
        self.base = cabin.build(drawing_text)
        self.keys = sum(1 for p in self.base["PredefinedEntities"] if p["Values"]["IsKeyCharacter"])
        self.cache = {}
        self.dir = tempfile.TemporaryDirectory()

    def level(self, turns, required, swaps):
        level = dict(self.base)
        level.update(Turns=turns, Required=required, TotalSwaps=swaps, NumberOfMoves=swaps)
        return level

    def solve(self, turns, required, swaps, grade=None):
        """Per grade the answer line of offboard-sim solve --json."""
        key = (turns, required, swaps, grade)
        if key in self.cache:
            return self.cache[key]
        path = pathlib.Path(self.dir.name) / "Level_1.txt"
        path.write_text(json.dumps(self.level(turns, required, swaps), indent=2) + "\n", encoding="utf-8")
        args = [str(self.tool), "solve", str(path), "--json", "--jobs", str(self.jobs),
                "--time-limit", str(self.time_limit)]
        if grade:
            args += ["--grade", str(grade)]
        done = subprocess.run(args, capture_output=True, text=True)
        if done.returncode != 0:
            raise TuneError(f"offboard-sim solve failed ({done.returncode}): {done.stderr.strip()}")
        answers = {}
        for line in done.stdout.splitlines():
            answer = json.loads(line)
            answers[answer["grade"]] = answer
        self.cache[key] = answers
        return answers

    def minimum(self, turns, required, swaps, grade):
        """The fewest swaps for the grade, or None when none within swaps."""
        answer = self.solve(turns, required, swaps, GRADES.index(grade) + 1)[grade]
        return answer["swaps"] if answer["status"] == "found" else None


def three_star_turns(solver, stars, low, high, exact=False):
    """The three-star minimum and the range of turns that gives it: `stars`
    where the cabin allows it, else one less."""

    def at_most(turns, swaps):
        # Three stars within `swaps` swaps; required plays no part in them.
        # Door presses are searched beyond the drags allowed (the buttons do
        # not check the budget), so a minimum above `swaps` is no answer.
        found = solver.minimum(turns, 1, swaps, "GOOD")
        return found is not None and found <= swaps

    if not at_most(high, stars):
        raise TuneError(f"three stars need more than {stars} swaps even with {high} turns")
    # Fewest turns that reach three stars with `stars` swaps.
    lo, hi = low, high
    while lo < hi:
        mid = (lo + hi) // 2
        if at_most(mid, stars):
            hi = mid
        else:
            lo = mid + 1
    bottom = lo
    if stars == 0:
        return stars, bottom, high
    if at_most(bottom, stars - 1):
        # The turns, not the swaps, are the wall of this cabin: below `bottom`
        # no number of swaps is enough, at `bottom` fewer than asked are. One
        # swap less than asked is taken; fewer would not be the level planned.
        if exact or stars - 1 < 1 or at_most(bottom, stars - 2):
            raise TuneError(f"with {bottom} turns three stars already need fewer than {stars - 1} swaps")
        return three_star_turns(solver, stars - 1, low, high)
    # Most turns at which `stars - 1` swaps are still not enough.
    if not at_most(high, stars - 1):
        return stars, bottom, high
    lo, hi = bottom, high
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if at_most(mid, stars - 1):
            hi = mid - 1
        else:
            lo = mid
    return stars, bottom, lo


def choose_required(solver, turns, swaps, stars):
    """The most key characters required such that 1 <= pass < stars, else pass = stars."""
    best = None
    for required in range(solver.keys, 0, -1):
        passing = solver.minimum(turns, required, swaps, "BAD")
        if passing is None or passing < 1:
            continue
        if passing < stars or stars <= 1:
            return required
        if best is None:
            best = required
    if best is None:
        raise TuneError("no number of required key characters makes the pass need a swap")
    return best


def write_header(text, turns, swaps, required):
    values = {"turns": turns, "swaps": swaps, "required": required}
    out = []
    for line in text.splitlines():
        words = line.split()
        if len(words) == 2 and words[0] in values:
            line = f"{words[0]} {values[words[0]]}"
        out.append(line)
    return "\n".join(out) + "\n"


def record(solutions_path, name, answers):
    # Several levels may be tuned at once: one writer at a time.
    with open(pathlib.Path(tempfile.gettempdir()) / "offboard-solutions.lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        return record_locked(solutions_path, name, answers)


def record_locked(solutions_path, name, answers):
    solutions = json.loads(solutions_path.read_text(encoding="utf-8"))
    passing = answers["BAD"]
    entry = {"swaps": passing["swap"], "close": passing["close"], "minimalSwaps": {}, "witnesses": {}}
    for grade in GRADES:
        answer = answers[grade]
        found = answer["status"] == "found"
        entry["minimalSwaps"][grade] = answer["swaps"] if found else None
        # A witness per grade lets the content test prove a minimum m by a
        # replay and a search of m - 1 alone.
        if found:
            entry["witnesses"][grade] = {"swaps": answer["swap"], "close": answer["close"]}
    solutions[name] = entry

    def number(item):
        match = re.match(r"Level_(\d+)\.txt$", item[0])
        return (0, int(match.group(1))) if match else (-1, 0)

    ordered = dict(sorted(solutions.items(), key=number))
    solutions_path.write_text(json.dumps(ordered, indent=2) + "\n", encoding="utf-8")
    return entry


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("drawing", type=pathlib.Path)
    parser.add_argument("--stars", type=int, required=True, help="swaps three stars shall need")
    parser.add_argument("--turns", choices=("loose", "tight", "mid"), default="mid")
    parser.add_argument("--exact", action="store_true", help="never settle for one swap less than --stars")
    parser.add_argument("--slack", type=int, default=0, help="swaps beyond the three-star minimum")
    parser.add_argument("--min-turns", type=int, default=4)
    parser.add_argument("--max-turns", type=int, default=60)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--time-limit", type=float, default=60, help="seconds per search")
    parser.add_argument("--dry-run", action="store_true", help="print the choice, write nothing")
    args = parser.parse_args()
    try:
        text = args.drawing.read_text(encoding="utf-8")
        solver = Solver(find_tool(), args.jobs, args.time_limit, text)
        stars, bottom, top = three_star_turns(solver, args.stars, args.min_turns, args.max_turns, args.exact)
        turns = {"loose": top, "tight": bottom, "mid": (bottom + top) // 2}[args.turns]
        swaps = stars + args.slack
        required = choose_required(solver, turns, swaps, stars)
        answers = solver.solve(turns, required, swaps)
        minima = {g: (a["swaps"] if a["status"] == "found" else None) for g, a in answers.items()}
        print(f"{args.drawing.name}: turns {turns} (three stars at {stars} from {bottom} to {top}), "
              f"required {required} of {solver.keys}, swaps {swaps}, minima {minima}")
        if args.dry_run:
            return 0
        name = args.drawing.stem + ".txt"
        args.drawing.write_text(write_header(text, turns, swaps, required), encoding="utf-8")
        level = solver.level(turns, required, swaps)
        (cabin.DATA / name).write_text(json.dumps(level, indent=2) + "\n", encoding="utf-8")
        record(cabin.DATA / "solutions.json", name, answers)
    except (TuneError, cabin.DrawingError, OSError) as error:
        print(f"tune.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
