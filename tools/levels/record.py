#!/usr/bin/env python3
"""Records what the solver proves for content levels as they stand.

For a level edited by hand (its turns, its cells) instead of tuned: solves
each level file given at its own counters and writes its solutions.json
entry as tune.py does (the pass grade's witness, the minima per grade and
a witness for each).
Fails, recording nothing for that level, when a search does not finish.

    record.py content/Assets/Data/Level_N.txt... [--jobs J] [--time-limit S]
"""
import argparse
import json
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cabin  # noqa: E402
import tune  # noqa: E402


def solve(tool, path, jobs, time_limit):
    args = [str(tool), "solve", str(path), "--json", "--jobs", str(jobs), "--time-limit", str(time_limit)]
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        raise tune.TuneError(f"{path.name}: offboard-sim solve failed ({done.returncode}): {done.stderr.strip()}")
    return {answer["grade"]: answer for answer in map(json.loads, done.stdout.splitlines())}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("levels", type=pathlib.Path, nargs="+")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--time-limit", type=float, default=120)
    args = parser.parse_args()
    failed = 0
    tool = tune.find_tool()
    for path in args.levels:
        try:
            entry = tune.record(cabin.DATA / "solutions.json", path.name, solve(tool, path, args.jobs, args.time_limit))
            print(f"{path.name}: {entry['minimalSwaps']}")
        except tune.TuneError as error:
            print(f"record.py: {error}", file=sys.stderr)
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
