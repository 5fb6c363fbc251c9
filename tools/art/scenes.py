"""Contact-sheet scenes for svg-preview, drawn at phone size (a cell 100 px wide)."""

CELL_W, CELL_H = 100, 140
BG = "#1c2138"


class Scene:
    def __init__(self, width, height, background=BG):
        self.lines = [f"canvas {width} {height} {background}"]

    def svg(self, name, x, y, w, h, extra=""):
        self.lines.append(f"svg {name} {round(x)} {round(y)} {round(w)} {round(h)} {extra}".rstrip())

    def text(self, x, y, size, colour, words):
        self.lines.append(f"text {round(x)} {round(y)} {size} {colour} {words}")

    def rect(self, x, y, w, h, colour):
        self.lines.append(f"rect {round(x)} {round(y)} {round(w)} {round(h)} {colour}")

    def render(self):
        return "\n".join(self.lines) + "\n"


# A 7 x 9 cabin: seats in columns 0-2 and 4-6, the aisle at x = 3 from y = 0 to 7,
# walls on the top row but for the exit at (3, 8). Rows counted from the bottom.
COLS, ROWS, AISLE = 7, 9, 3


def cabin(colour, passengers, modifiers, arrows, keys, priority, split=None):
    margin = CELL_W // 2
    width, height = COLS * CELL_W + 2 * margin, ROWS * CELL_H + 40
    s = Scene(width, height)
    top = 20

    def at(x, y):
        return margin + x * CELL_W, top + (ROWS - 1 - y) * CELL_H

    for y in range(ROWS):
        lx, ly = at(0, y)
        s.svg(f"Board/fuselage_left_{colour}.svg", lx - margin, ly, margin, CELL_H)
        s.svg(f"Board/fuselage_right_{colour}.svg", lx + COLS * CELL_W, ly, margin, CELL_H)
    for x in range(COLS):
        for y in range(ROWS):
            px, py = at(x, y)
            if y == ROWS - 1:
                if x == AISLE:
                    s.svg(f"Board/exit_up_{colour}.svg", px, py, CELL_W, CELL_H)
                else:
                    s.svg("Board/wall.svg", px, py, CELL_W, CELL_H)
                continue
            if x == AISLE:
                s.svg(f"Board/aisle_{colour}.svg", px, py, CELL_W, CELL_H)
                s.svg("Board/aisle_lights_on.svg", px, py, CELL_W, CELL_H)
                if (x, y) in arrows:
                    s.svg("Board/aisle_arrow.svg", px, py, CELL_W, CELL_H, arrows[(x, y)])
                continue
            s.svg(f"Board/floor_{colour}.svg", px, py, CELL_W, CELL_H)
            seat = keys.get((x, y), f"base_{colour}")
            s.svg(f"Board/seat_{seat}.svg", px, py, CELL_W, CELL_H)
            if (x, y) in priority:
                s.svg("Board/priority_glow.svg", px, py, CELL_W, CELL_H)
            if x == COLS - 1 or x + 1 == AISLE:
                s.svg("Board/armrest_right.svg", px, py, CELL_W, CELL_H)
    for (x, y), name in modifiers.items():
        px, py = at(x, y)
        s.svg(name, px, py, CELL_W, CELL_H)
    px, py = at(AISLE, ROWS - 1)
    s.svg("Board/exit_marker_open.svg", px + CELL_W * 0.25, py + 4, CELL_W * 0.5, CELL_W * 0.5)
    for (x, y), (name, icons) in sorted(passengers.items(), key=lambda item: -item[0][1]):
        px, py = at(x, y)
        if not name.endswith("seated.svg") and not name.endswith("stand_up.svg"):
            s.svg("Characters/shadow.svg", px, py, CELL_W, CELL_H)
        s.svg(name, px, py, CELL_W, CELL_H)
        for i, icon in enumerate(icons):
            s.svg(icon, px + CELL_W * (0.55 - 0.4 * (len(icons) - 1 - i)), py + CELL_H * 0.62, CELL_W * 0.4,
                  CELL_W * 0.4)
    return s


def tiles_sheet(files):
    names = sorted(n for n in files if n.startswith("Board/") or n.startswith("Icons/"))
    per_row = 8
    cw, ch = 120, 190
    rows = (len(names) + per_row - 1) // per_row
    s = Scene(per_row * cw + 20, rows * ch + 20, "#3a4060")
    for i, name in enumerate(names):
        x, y = 10 + (i % per_row) * cw, 10 + (i // per_row) * ch
        box = (100, 140) if name.startswith("Board/") and "marker" not in name else (90, 90)
        s.rect(x, y, 110, 150, "#2a2f4a")
        s.svg(name, x + 5, y + 5, *box)
        s.text(x, y + 154, 9, "#ffffff", name.split("/")[-1].replace(".svg", ""))
    return s


def all_scenes(files):
    scenes = {"tiles.txt": tiles_sheet(files),
              "characters.txt": character_sheet(files, all_kinds()),
              "characters_large.txt": character_sheet(files, all_kinds()[::3], 200, 280)}
    try:
        import scene_cabins
        scenes.update(scene_cabins.cabins(files, cabin))
    except ImportError:
        scenes["cabin.txt"] = cabin("blue", {}, {(3, 2): "Board/spilled_drink.svg",
                                             (3, 5): "Board/beverage_cart.svg"},
                                    {(3, 3): "rot=180", (3, 4): ""}, {(1, 3): "green", (5, 6): "yellow"},
                                    {(0, 1), (6, 4)})
    return {name: scene.render() for name, scene in scenes.items()}


def character_sheet(files, kinds, cell_w=CELL_W, cell_h=CELL_H, floor="Board/floor_blue.svg"):
    import characters
    poses = characters.POSES
    label_w = 0
    s = Scene(label_w + len(poses) * (cell_w + 6) + 10, 30 + len(kinds) * (cell_h + 22) + 10, "#2a2f4a")
    for j, pose in enumerate(poses):
        s.text(label_w + 10 + j * (cell_w + 6), 8, 11, "#ffffff", pose)
    for i, kind in enumerate(kinds):
        y = 30 + i * (cell_h + 22)
        s.text(10, y + cell_h + 2, 11, "#c8d0ff", kind)
        for j, pose in enumerate(poses):
            x = label_w + 10 + j * (cell_w + 6)
            s.svg(floor, x, y, cell_w, cell_h)
            if pose in ("seated", "stand_up"):
                s.svg("Board/seat_base_blue.svg", x, y, cell_w, cell_h)
            if pose != "seated":
                s.svg("Characters/shadow.svg", x, y, cell_w, cell_h)
            s.svg(f"Characters/{kind}/{pose}.svg", x, y, cell_w, cell_h)
    return s


def all_kinds():
    import characters
    return [kind for kind, _, _ in characters.kinds()]
