#!/usr/bin/env python3
"""The table of the content levels for content/README.md: size, features,
the proven fewest swaps per grade (from solutions.json) and the counters.

    table.py            prints the table as Markdown
"""
import json
import sys

import cabin

GRADES = ("BAD", "MEDIUM", "GOOD")


def features(level):
    found = []
    width = level["Size"]["x"]
    aisles = {c["x"] for c in level["GangwayFields"]}
    rows = {}
    for c in level["GangwayFields"]:
        rows.setdefault(c["y"], set()).add(c["x"])
    cross = any(len(xs) == width - 2 or len(xs) >= width - 1 for xs in rows.values())
    long_aisles = {x for x in aisles if sum(1 for c in level["GangwayFields"] if c["x"] == x) > 2}
    if len(long_aisles) > 1:
        found.append(f"{len(long_aisles)} aisles")
    exits = level["AvailableExits"]
    found.append(f"{len(exits)} exits" + (" (side doors)" if cross else ""))
    if len(exits) > 1:
        found.append("door buttons")
    if level["PriorityFields"]:
        found.append(f"{len(level['PriorityFields'])} priority")
    drinks = [m for m in level["MapTileModifiers"] if m["Type"] == 1]
    if drinks:
        found.append(f"{len(drinks)} drinks")
    split = level["SplittingGangwayPos"]
    if split["y"] > 1 and len(exits) > 1:
        found.append("split aisle")
    aisle = {(c["x"], c["y"]) for c in level["GangwayFields"]}
    if any((p["GridPosition"]["x"], p["GridPosition"]["y"]) in aisle for p in level["PredefinedEntities"]):
        found.append("standing in the aisle")
    kinds = {p["AssetId"].split("/")[-1][:-1] for p in level["PredefinedEntities"]}
    if kinds & {"ExtremeSlowPassenger", "ExtremeFastPassenger"}:
        found.append("very slow/fast")
    keys = [p for p in level["PredefinedEntities"] if p["Values"]["IsKeyCharacter"]]
    if any(p["AssetId"].split("/")[-1].startswith("ExtremeSlow") for p in keys):
        found.append("slow key characters")
    return ", ".join(found)


def main():
    solutions = json.loads((cabin.DATA / "solutions.json").read_text(encoding="utf-8"))
    print("| Level | Size | Key (required) | Features | Pass | 2 stars | 3 stars | Turns | Swaps |")
    print("|---|---|---|---|---|---|---|---|---|")
    n = 1
    while (cabin.DATA / f"Level_{n}.txt").exists():
        level = json.loads((cabin.DATA / f"Level_{n}.txt").read_text(encoding="utf-8"))
        minima = solutions.get(f"Level_{n}.txt", {}).get("minimalSwaps", {})
        keys = sum(1 for p in level["PredefinedEntities"] if p["Values"]["IsKeyCharacter"])
        cells = [("-" if minima.get(g) is None else str(minima[g])) for g in GRADES]
        print(f"| {n} | {level['Size']['x']}x{level['Size']['y']} | {keys} ({level['Required']}) | "
              f"{features(level)} | {' | '.join(cells)} | {level['Turns']} | {level['TotalSwaps']} |")
        n += 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
