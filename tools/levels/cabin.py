#!/usr/bin/env python3
"""Cabin drawings to level files and back.

A level is easier to design and review as a drawing of its cabin than as the
level file's lists of cells, so each authored level has a drawing under
tools/levels/cabins/ (Level_11.cabin ...) and this tool writes the level file
from it. A drawing is a few header lines and then the rows of the grid, the
highest row (y = SizeY - 1) first, one token per cell, separated by spaces:

    # A short cabin: the star passenger sits behind two slow ones.
    turns 14
    swaps 1
    required 1
    split 3,4            (optional: where the aisle is split between two exits)
    ## ## ## E  ## ## ##
    s1 f1 .  |  s2 .  s3
    ...

Cell tokens: `##` wall (galley, lavatory), `E` exit, `|` aisle, `.` empty
seat, or a passenger on a seat written by kind: `s1`..`s3` slow, `f1`..`f3`
fast, `S1`..`S3` extremely slow, `F1`..`F3` extremely fast (the character
definitions of content/Assets/Data give their values). A passenger on an
aisle cell is `|` followed by the kind (`|f2`). Suffixes after any token: `*`
a key character, `+` a priority field (twice for +2), `~` a spilled drink.

    cabin.py build FILE.cabin [-o Level_N.txt]   the level file (default: beside the content levels)
    cabin.py draw Level_N.txt                     the drawing of an existing level file
"""
import argparse
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "content" / "Assets" / "Data"

KINDS = {
    "s": "SlowPassenger", "f": "FastPassenger",
    "S": "ExtremeSlowPassenger", "F": "ExtremeFastPassenger",
}
CODE_OF_KIND = {name: code for code, name in KINDS.items()}
TOKEN = re.compile(r"^(##|E|\|(?:[sfSF][123])?|\.|[sfSF][123])([*+~]*)$")


class DrawingError(Exception):
    pass


def definition(kind):
    with open(DATA / f"{kind}.json", encoding="utf-8") as f:
        return json.load(f)["BalanceValues"]


def cell(x, y):
    return {"x": x, "y": y}


def passenger(code, x, y, key):
    kind = KINDS[code[0]] + code[1]
    values = definition(kind)
    return {
        "GridPosition": cell(x, y),
        "AssetId": f"GameElements/{kind}",
        "Values": {
            "StandUpPriority": float(values["StandUpPriority"]),
            "StartWalkPriority": int(values["StartWalkPriority"]),
            "MovementDelay": int(values["MovementDelay"]),
            "IsKeyCharacter": key,
            "Color": int(values["Color"]),
        },
    }


def parse(text, origin="drawing"):
    header = {"turns": None, "swaps": None, "required": None, "split": None}
    rows = []
    for number, raw in enumerate(text.splitlines(), 1):
        stripped = raw.strip()
        if not stripped or (stripped.startswith("#") and not stripped.startswith("##")):
            continue
        words = stripped.split()
        if words[0] in header:
            if len(words) != 2:
                raise DrawingError(f"{origin}:{number}: {words[0]} takes one value")
            header[words[0]] = words[1]
            continue
        rows.append((number, words))
    for name in ("turns", "swaps", "required"):
        if header[name] is None:
            raise DrawingError(f"{origin}: the drawing has no '{name}' line")
    if not rows:
        raise DrawingError(f"{origin}: the drawing has no rows")
    width = len(rows[0][1])
    for number, words in rows:
        if len(words) != width:
            raise DrawingError(f"{origin}:{number}: {len(words)} cells, the first row has {width}")
    return header, rows, width


def build(text, origin="drawing"):
    header, rows, width = parse(text, origin)
    height = len(rows)
    level = {
        "Size": cell(width, height),
        "TotalSwaps": int(header["swaps"]),
        "Turns": int(header["turns"]),
        "Required": int(header["required"]),
        "AvailableExits": [], "GangwayFields": [], "WallFields": [],
        "PredefinedEntities": [], "MapTileModifiers": [], "PriorityFields": [],
        "SplittingGangwayPos": cell(0, 0),
        "SpacingX": 2.5, "SpacingY": 3.5, "NumberOfMoves": int(header["swaps"]),
        "MovesFor1Star": 0, "MovesFor2Star": 0, "MovesFor3Star": 0, "RealtimePerTurn": 1.0,
    }
    if header["split"]:
        try:
            sx, sy = (int(v) for v in header["split"].split(","))
        except ValueError:
            raise DrawingError(f"{origin}: split is X,Y, not '{header['split']}'")
        level["SplittingGangwayPos"] = cell(sx, sy)
    for index, (number, words) in enumerate(rows):
        y = height - 1 - index
        for x, token in enumerate(words):
            match = TOKEN.match(token)
            if not match:
                raise DrawingError(f"{origin}:{number}: '{token}' is not a cell (see cabin.py --help)")
            base, suffix = match.groups()
            key = "*" in suffix
            if base == "##":
                level["WallFields"].append(cell(x, y))
            elif base == "E":
                level["AvailableExits"].append(cell(x, y))
            elif base.startswith("|"):
                level["GangwayFields"].append(cell(x, y))
                if len(base) > 1:
                    level["PredefinedEntities"].append(passenger(base[1:], x, y, key))
            elif base != ".":
                level["PredefinedEntities"].append(passenger(base, x, y, key))
            if key and (base in ("##", "E", ".", "|")):
                raise DrawingError(f"{origin}:{number}: '{token}': only a passenger can be a key character")
            for _ in range(suffix.count("+")):
                level["PriorityFields"].append(cell(x, y))
            if "~" in suffix:
                level["MapTileModifiers"].append({"GridPosition": cell(x, y), "Type": 1})
    return level


def draw(level):
    width, height = level["Size"]["x"], level["Size"]["y"]
    grid = [["." for _ in range(width)] for _ in range(height)]
    suffix = [["" for _ in range(width)] for _ in range(height)]
    for c in level.get("AvailableExits", []):
        grid[c["y"]][c["x"]] = "E"
    for c in level.get("GangwayFields", []):
        grid[c["y"]][c["x"]] = "|"
    for c in level.get("WallFields", []):
        grid[c["y"]][c["x"]] = "##"
    for p in level.get("PredefinedEntities", []):
        x, y = p["GridPosition"]["x"], p["GridPosition"]["y"]
        kind = p["AssetId"].split("/")[-1]
        code = CODE_OF_KIND[kind[:-1]] + kind[-1]
        grid[y][x] = ("|" if grid[y][x] == "|" else "") + code
        if p["Values"]["IsKeyCharacter"]:
            suffix[y][x] += "*"
    for c in level.get("PriorityFields", []):
        suffix[int(c["y"])][int(c["x"])] += "+"
    for m in level.get("MapTileModifiers", []):
        if m["Type"] == 1:
            suffix[m["GridPosition"]["y"]][m["GridPosition"]["x"]] += "~"
    lines = [f"turns {level['Turns']}", f"swaps {level['TotalSwaps']}", f"required {level['Required']}"]
    split = level.get("SplittingGangwayPos", {"x": 0, "y": 0})
    if split["x"] or split["y"]:
        lines.append(f"split {split['x']},{split['y']}")
    tokens = [[grid[y][x] + suffix[y][x] for x in range(width)] for y in reversed(range(height))]
    column = max(len(t) for row in tokens for t in row)
    lines += [" ".join(t.ljust(column) for t in row).rstrip() for row in tokens]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    b = sub.add_parser("build")
    b.add_argument("drawing", type=pathlib.Path)
    b.add_argument("-o", "--output", type=pathlib.Path)
    d = sub.add_parser("draw")
    d.add_argument("level", type=pathlib.Path)
    args = parser.parse_args()
    try:
        if args.command == "build":
            level = build(args.drawing.read_text(encoding="utf-8"), str(args.drawing))
            out = args.output or DATA / (args.drawing.stem + ".txt")
            out.write_text(json.dumps(level, indent=2) + "\n", encoding="utf-8")
        else:
            sys.stdout.write(draw(json.loads(args.level.read_text(encoding="utf-8"))))
    except (DrawingError, OSError, json.JSONDecodeError) as error:
        print(f"cabin.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
