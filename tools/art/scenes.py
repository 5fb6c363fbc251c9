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


UNIT = CELL_W / 2.5  # preview pixels per world unit
ICON_START = (0.0, -1.15)  # suggested iconStartPosition, world units from the cell centre
ICON_SIZE = 0.8  # world units


def cabin(colour, layout, passengers=None, modifiers=None, arrows=None, keys=None, priority=(), lights=True,
          doors=None, title=None):
    """layout: rows from the top, one character per cell: S seat, A aisle,
    W wall, U exit at the top, D exit at the bottom. passengers maps (x, y)
    (y counted from the bottom row) to (kind, pose, [icon files])."""
    passengers, modifiers, arrows, keys = passengers or {}, modifiers or {}, arrows or {}, keys or {}
    doors = doors or {}
    rows, cols = len(layout), len(layout[0])
    margin = CELL_W // 2
    header = 34 if title else 0
    s = Scene(cols * CELL_W + 2 * margin, rows * CELL_H + 20 + header)
    top = 10 + header
    if title:
        s.text(12, 8, 16, "#ffffff", title)

    def at(x, y):
        return margin + x * CELL_W, top + (rows - 1 - y) * CELL_H

    def kind(x, y):
        return layout[rows - 1 - y][x]

    for y in range(rows):
        lx, ly = at(0, y)
        s.svg(f"Board/fuselage_left_{colour}.svg", lx - margin, ly, margin, CELL_H)
        s.svg(f"Board/fuselage_right_{colour}.svg", lx + cols * CELL_W, ly, margin, CELL_H)
    for x in range(cols):
        for y in range(rows):
            px, py = at(x, y)
            k = kind(x, y)
            if k == "W":
                s.svg("Board/wall.svg", px, py, CELL_W, CELL_H)
            elif k in "UD":
                direction = "up" if k == "U" else "down"
                s.svg(f"Board/exit_{direction}_{colour}.svg", px, py, CELL_W, CELL_H)
                if doors.get(direction) == "closed":
                    s.svg(f"Board/exit_door_closed_{direction}.svg", px, py, CELL_W, CELL_H)
            elif k == "A":
                s.svg(f"Board/aisle_{colour}.svg", px, py, CELL_W, CELL_H)
                s.svg(f"Board/aisle_lights_{'on' if lights else 'off'}.svg", px, py, CELL_W, CELL_H)
                if (x, y) in arrows:
                    s.svg("Board/aisle_arrow.svg", px, py, CELL_W, CELL_H, arrows[(x, y)])
            else:
                s.svg(f"Board/floor_{colour}.svg", px, py, CELL_W, CELL_H)
                s.svg(f"Board/seat_{keys.get((x, y), 'base_' + colour)}.svg", px, py, CELL_W, CELL_H)
                if (x, y) in priority:
                    s.svg("Board/priority_glow.svg", px, py, CELL_W, CELL_H)
                if x == cols - 1 or kind(x + 1, y) == "A":
                    s.svg("Board/armrest_right.svg", px, py, CELL_W, CELL_H)
    for (x, y), name in modifiers.items():
        px, py = at(x, y)
        s.svg(name, px, py, CELL_W, CELL_H)
    # Passengers from the back rows forwards, so nearer figures overlap farther ones.
    for (x, y), (who, pose, icons) in sorted(passengers.items(), key=lambda item: -item[0][1]):
        px, py = at(x, y)
        if pose not in ("seated", "stand_up"):
            s.svg("Characters/shadow.svg", px, py, CELL_W, CELL_H)
        s.svg(f"Characters/{who}/{pose}.svg", px, py, CELL_W, CELL_H)
    for (x, y), (who, pose, icons) in passengers.items():
        px, py = at(x, y)
        cx, cy = px + CELL_W / 2, py + CELL_H / 2
        shift = 0.5 if len(icons) >= 2 else 0.0
        for i, icon in enumerate(icons):
            c, r = i % 2, i // 2
            ix = cx + UNIT * (ICON_START[0] + c - shift)
            iy = cy - UNIT * (ICON_START[1] + r)
            size = UNIT * ICON_SIZE
            s.svg(icon, ix - size / 2, iy - size / 2, size, size)
    for direction, state in doors.items():
        for x in range(cols):
            for y in range(rows):
                if kind(x, y) == ("U" if direction == "up" else "D"):
                    px, py = at(x, y)
                    size = CELL_W * 0.46
                    my = py + 6 if direction == "up" else py + CELL_H - size - 6
                    s.svg(f"Board/exit_marker_{state}.svg", px + (CELL_W - size) / 2, my, size, size)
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
    import scene_cabins
    scenes.update(scene_cabins.cabins(cabin))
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
