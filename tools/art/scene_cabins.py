"""Mock levels for the contact sheets: the same cabin before, during and after
a run, and a split-aisle cabin with two doors."""

import random

KEY = "Icons/key_character.svg"
ICON = {"drink": "Icons/energy_drink.svg", "skates": "Icons/roller_skates.svg",
        "phones": "Icons/headphones.svg", "glue": "Icons/glue.svg"}
SEAT_OF = {"ExtremeFast": "green", "Fast": "blue", "ExtremeSlow": "red", "Slow": "yellow"}

LAYOUT_7x9 = ["WWWUWWW"] + ["SSSASSS"] * 8
LAYOUT_SPLIT = ["WWWUWWW"] + ["SSSASSS"] * 8 + ["WWWDWWW"]


def speed_class(kind):
    for name in ("ExtremeFast", "ExtremeSlow", "Fast", "Slow"):
        if kind.startswith(name):
            return name
    return "Slow"


def seated_cabin(layout, seed, empty=()):
    import characters
    kinds = [kind for kind, _, _ in characters.kinds()]
    rng = random.Random(seed)
    rows = len(layout)
    passengers = {}
    for y in range(rows):
        for x, cell in enumerate(layout[rows - 1 - y]):
            if cell == "S" and (x, y) not in empty:
                passengers[(x, y)] = [rng.choice(kinds), "seated", []]
    return passengers


def make_keys(passengers, cells):
    keys = {}
    for cell in cells:
        who = passengers[cell][0]
        keys[cell] = SEAT_OF[speed_class(who)]
        passengers[cell][2].insert(0, KEY)
    return keys


def cabins(cabin):
    scenes = {}
    key_cells = [(1, 6), (5, 3), (4, 7), (0, 1)]

    before = seated_cabin(LAYOUT_7x9, 7)
    keys = make_keys(before, key_cells)
    before[(5, 3)][2].append(ICON["skates"])
    before[(2, 2)][2].append(ICON["drink"])
    before[(6, 5)][2] += [ICON["phones"], ICON["glue"]]
    scenes["cabin_before.txt"] = cabin("blue", LAYOUT_7x9, before, {(3, 2): "Board/spilled_drink.svg"},
                                       keys=keys, priority={(0, 4), (6, 6)}, lights=False, doors={"up": "open"},
                                       title="Swap phase")

    during = seated_cabin(LAYOUT_7x9, 7)
    keys = make_keys(during, key_cells)
    for cell in [(2, 7), (2, 6), (4, 7), (5, 7), (6, 7), (4, 6), (2, 4), (4, 5)]:
        during.pop(cell, None)
    walkers = {(3, 7): "walk_up_1", (3, 6): "walk_up_2", (3, 4): "walk_up_1", (3, 1): "walk_up_2"}
    for (x, y), pose in walkers.items():
        during[(x, y)] = [["FastPassenger2", "ExtremeFastPassenger1", "SlowPassenger3", "ExtremeSlowPassenger1"][
            y % 4], pose, []]
    during[(3, 6)][2].append(KEY)
    during[(2, 5)] = ["ExtremeFastPassenger3", "walk_right_1", []]
    during[(5, 6)] = ["SlowPassenger1", "walk_left_2", []]
    during[(1, 5)] = ["FastPassenger3", "stand_front", []]
    during[(6, 2)] = ["ExtremeSlowPassenger2", "stand_up", [KEY]]
    keys.pop((4, 7), None)
    during_keys = keys
    scenes["cabin_during.txt"] = cabin("orange", LAYOUT_7x9, during, {(3, 2): "Board/spilled_drink_worn.svg",
                                                                      (3, 3): "Board/beverage_cart.svg"},
                                       keys=during_keys, priority={(0, 4)}, lights=True, doors={"up": "open"},
                                       title="Simulation phase")

    split = seated_cabin(LAYOUT_SPLIT, 11, empty={(0, 8), (6, 1)})
    keys = make_keys(split, [(2, 5), (4, 2), (6, 7)])
    arrows = {(3, y): ("" if y >= 5 else "rot=180") for y in range(1, 9)}
    split[(3, 6)] = ["ExtremeFastPassenger2", "walk_up_2", []]
    split[(3, 3)] = ["ExtremeSlowPassenger3", "walk_down_1", []]
    split[(3, 2)] = ["FastPassenger1", "walk_down_2", []]
    scenes["cabin_split.txt"] = cabin("turquoise", LAYOUT_SPLIT, split, keys=keys, arrows=arrows,
                                      priority={(1, 3)}, lights=True, doors={"up": "open", "down": "closed"},
                                      title="Split aisle, lower door closed")

    colours = {}
    for colour, seed in (("green", 3), ("red", 5)):
        colours[colour] = seated_cabin(LAYOUT_7x9, seed)
    scenes["cabin_green.txt"] = cabin("green", LAYOUT_7x9, colours["green"], keys=make_keys(colours["green"], [(2, 3)]),
                                      lights=False, doors={"up": "closed"}, title="Green aircraft, door closed")
    # The same run at the small end of phone sizes: 70 px per cell.
    import scenes as sheet
    saved = sheet.CELL_W, sheet.CELL_H, sheet.UNIT
    sheet.CELL_W, sheet.CELL_H, sheet.UNIT = 70, 98, 28
    scenes["cabin_during_70px.txt"] = cabin("orange", LAYOUT_7x9, during, {(3, 3): "Board/beverage_cart.svg"},
                                            keys=during_keys, priority={(0, 4)}, lights=True, doors={"up": "open"})
    sheet.CELL_W, sheet.CELL_H, sheet.UNIT = saved
    scenes["cabin_red.txt"] = cabin("red", LAYOUT_7x9, colours["red"], keys=make_keys(colours["red"], [(4, 4)]),
                                    lights=False, doors={"up": "open"}, title="Red aircraft")
    return scenes
