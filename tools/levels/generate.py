#!/usr/bin/env python3
"""Candidate cabins for level design, as drawings (see cabin.py).

A designer asks for a cabin shape and the features to exercise; this draws
a few seeded candidates with passengers seated, key characters in the seats
given, and the counters left for tune.py to set from the solver's answers.
The shapes are real aircraft: rows of seats either side of one or two
aisles, galleys and lavatories as walls, exits at the doors.

    generate.py SHAPE --rows N [--seed S] [--count K] [--fill 0.8] [--keys 3]
                [--kinds slow,fast,...] [--drinks N] [--priority N]
                [--split] [--side-doors] [--rear-exits] [--galley ROW]
                [--key-kinds S2,S3] [--window-keys] [-o DIR]

Shapes: regional (2+2 seats), narrow (3+3), wide (2+3+2, two aisles),
jumbo (3+3+3, two aisles). --rear-exits gives a cabin of two aisles exits
at both ends (as a narrow one has), so its door buttons have a door each;
--key-kinds seats the key characters as those kinds (slow ones are the
awkward ones) and --window-keys puts them at the windows.
"""
import argparse
import pathlib
import random
import sys

SHAPES = {
    # seat blocks between the aisles, left to right
    "regional": (2, 2),
    "narrow": (3, 3),
    "wide": (2, 3, 2),
    "jumbo": (3, 3, 3),
}
KIND_CODES = {
    "slow": ["s1", "s2", "s3"],
    "fast": ["f1", "f2", "f3"],
    "extreme-slow": ["S1", "S2", "S3"],
    "extreme-fast": ["F1", "F2", "F3"],
}


def columns(shape):
    """The x of every aisle and the width of the cabin."""
    aisles, x = [], 0
    blocks = SHAPES[shape]
    for i, block in enumerate(blocks):
        x += block
        if i < len(blocks) - 1:
            aisles.append(x)
            x += 1
    return aisles, x


def candidate(shape, rows, rng, fill, keys, kinds, drinks, priority, split, side_doors, galley,
              rear_exits=False, key_kinds=None, window_keys=False):
    aisles, width = columns(shape)
    height = rows + 2  # a galley wall row at either end
    grid = [["." for _ in range(width)] for _ in range(height)]
    suffix = [["" for _ in range(width)] for _ in range(height)]
    for x in range(width):
        grid[0][x] = grid[height - 1][x] = "##"
    for a in aisles:
        for y in range(1, height - 1):
            grid[y][a] = "|"
        grid[height - 1][a] = "E"
        if split or rear_exits or len(aisles) == 1:
            grid[0][a] = "E"
    if galley is not None:
        for x in range(width):
            if x not in aisles:
                grid[galley][x] = "##"
    cross = None
    if side_doors:
        cross = height // 2
        for x in range(width):
            grid[cross][x] = "|"
        grid[cross][0] = grid[cross][width - 1] = "E"
    seats = [(x, y) for y in range(1, height - 1) for x in range(width) if grid[y][x] == "."]
    rng.shuffle(seats)
    taken = seats[: int(len(seats) * fill)]
    codes = [code for kind in kinds for code in KIND_CODES[kind]]
    for x, y in taken:
        grid[y][x] = rng.choice(codes)
    # Key characters where they are hardest to get out: far from every exit.
    exits = [(x, y) for y in range(height) for x in range(width) if grid[y][x] == "E"]

    def distance(cell):
        return min(abs(cell[0] - e[0]) + abs(cell[1] - e[1]) for e in exits)

    pool = [c for c in taken if c[0] in (0, width - 1)] if window_keys else taken
    far = sorted(pool, key=distance, reverse=True)[: max(keys * 3, keys)]
    for x, y in rng.sample(far, min(keys, len(far))):
        suffix[y][x] += "*"
        if key_kinds:
            grid[y][x] = rng.choice(key_kinds)
    aisle_cells = [(x, y) for y in range(1, height - 1) for x in range(width) if grid[y][x] == "|"]
    for x, y in rng.sample(aisle_cells, min(drinks, len(aisle_cells))):
        suffix[y][x] += "~"
    for x, y in rng.sample(aisle_cells, min(priority, len(aisle_cells))):
        suffix[y][x] += "+"
    header = ["turns 30", f"swaps {max(1, keys)}", f"required {max(1, keys - 1)}"]
    if split and len(aisles) == 1:
        header.append(f"split {aisles[0]},{height // 2}")
    tokens = [[grid[y][x] + suffix[y][x] for x in range(width)] for y in reversed(range(height))]
    lines = header + [" ".join(t.ljust(3) for t in row).rstrip() for row in tokens]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("shape", choices=sorted(SHAPES))
    parser.add_argument("--rows", type=int, required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=5)
    parser.add_argument("--fill", type=float, default=0.8)
    parser.add_argument("--keys", type=int, default=2)
    parser.add_argument("--kinds", default="slow,fast")
    parser.add_argument("--drinks", type=int, default=0)
    parser.add_argument("--priority", type=int, default=0)
    parser.add_argument("--split", action="store_true")
    parser.add_argument("--side-doors", action="store_true")
    parser.add_argument("--rear-exits", action="store_true")
    parser.add_argument("--galley", type=int)
    parser.add_argument("--key-kinds", help="codes of the key characters' kinds, for example S2,S3")
    parser.add_argument("--window-keys", action="store_true")
    parser.add_argument("-o", "--output", type=pathlib.Path, default=pathlib.Path("."))
    args = parser.parse_args()
    kinds = args.kinds.split(",")
    for kind in kinds:
        if kind not in KIND_CODES:
            print(f"generate.py: unknown kind '{kind}' (one of {', '.join(KIND_CODES)})", file=sys.stderr)
            return 2
    args.output.mkdir(parents=True, exist_ok=True)
    for i in range(args.count):
        rng = random.Random(args.seed * 1000 + i)
        text = candidate(args.shape, args.rows, rng, args.fill, args.keys, kinds, args.drinks, args.priority,
                         args.split, args.side_doors, args.galley, args.rear_exits,
                         args.key_kinds.split(",") if args.key_kinds else None, args.window_keys)
        (args.output / f"{args.shape}-{args.seed}-{i}.cabin").write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
