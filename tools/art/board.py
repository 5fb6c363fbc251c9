"""Cabin tiles and board pieces. Every tile is one cell: 250 x 350 px, which is
2.5 x 3.5 world units at 100 px per unit, pivot at the centre."""

from palette import AIRCRAFT, AIRCRAFT_ORDER, CREAM, GOLD, METAL, RUNNER, SEAT, SEAT_ORDER, SKY
from svg import OUTLINE, Doc, el, group, mix, points, shade, tint

W, H = 250, 350
SW = 6  # outline width of tiles


def floor(colour):
    base = AIRCRAFT[colour]["floor"]
    doc = Doc(W, H)
    doc.add(el("rect", x=0, y=0, width=W, height=H, fill=base))
    # Carpet motif on a 50 x 70 lattice, so neighbouring cells continue it.
    dot, diamond = tint(base, 0.12), shade(base, 0.18)
    for row in range(5):
        for col in range(5):
            x, y = 25 + col * 50, 35 + row * 70
            doc.add(el("path", d=f"M{x} {y - 12}L{x + 9} {y}L{x} {y + 12}L{x - 9} {y}Z", fill=dot))
            doc.add(el("circle", cx=x - 25 if col else 0, cy=y - 35 if row else 0, r=3, fill=diamond))
    return doc


def aisle(colour):
    trim = AIRCRAFT[colour]["seat"]
    doc = Doc(W, H)
    doc.add(el("rect", x=0, y=0, width=W, height=H, fill=AIRCRAFT[colour]["floor"]))
    runner = doc.linear([(0, shade(RUNNER, 0.12)), (0.18, RUNNER), (0.82, RUNNER), (1, shade(RUNNER, 0.12))],
                        x2=100, y2=0)
    doc.add(el("rect", x=14, y=0, width=W - 28, height=H, fill=runner))
    doc.add(el("rect", x=14, y=0, width=12, height=H, fill=trim))
    doc.add(el("rect", x=W - 26, y=0, width=12, height=H, fill=trim))
    doc.add(el("rect", x=26, y=0, width=4, height=H, fill=GOLD, opacity=0.8))
    doc.add(el("rect", x=W - 30, y=0, width=4, height=H, fill=GOLD, opacity=0.8))
    # Woven stripes across the runner; 70 px apart so the pattern tiles.
    for y in range(35, H, 70):
        doc.add(el("rect", x=44, y=y - 3, width=W - 88, height=6, rx=3, fill=shade(RUNNER, 0.08)))
    # Housings of the floor lights (lit by the aisle-lights overlay).
    for y in (70, 280):
        for x in (20, W - 20):
            doc.add(el("circle", cx=x, cy=y, r=7, fill=shade(trim, 0.45)))
    return doc


def seat(main, key):
    """A seat seen from above and in front: backrest with headrest cover, cushion."""
    doc = Doc(W, H)
    dark, light = shade(main, 0.28), tint(main, 0.28)
    doc.add(el("ellipse", cx=125, cy=312, rx=108, ry=26, fill=OUTLINE, opacity=0.25))
    back = doc.linear([(0, light), (0.55, main), (1, dark)])
    doc.add(el("rect", x=30, y=26, width=190, height=190, rx=46, fill=back, stroke=OUTLINE, stroke_width=SW))
    cover = "#ffffff" if key else CREAM
    doc.add(el("rect", x=62, y=40, width=126, height=58, rx=24, fill=cover, stroke=shade(main, 0.1),
               stroke_width=4))
    if key:
        doc.add(el("rect", x=62, y=82, width=126, height=10, fill=main, opacity=0.9))
    # Seams of the backrest.
    doc.add(el("path", d="M82 118V196M168 118V196", stroke=dark, stroke_width=5, stroke_linecap="round",
               fill="none", opacity=0.6))
    cushion = doc.linear([(0, tint(main, 0.4)), (0.6, tint(main, 0.12)), (1, main)])
    doc.add(el("rect", x=20, y=178, width=210, height=124, rx=40, fill=cushion, stroke=OUTLINE,
               stroke_width=SW))
    doc.add(el("path", d="M40 286Q125 302 210 286", stroke=dark, stroke_width=8, stroke_linecap="round",
               fill="none", opacity=0.55))
    if key:
        # Piping that sets a key character's seat apart from the plain ones.
        doc.add(el("rect", x=34, y=190, width=182, height=98, rx=30, fill="none", stroke="#ffffff",
                   stroke_width=5, opacity=0.85))
    doc.add(el("ellipse", cx=90, cy=206, rx=38, ry=10, fill="#ffffff", opacity=0.35))
    return doc


def armrest(side):
    doc = Doc(W, H)
    x = W - 44 if side == "right" else 8
    body = doc.linear([(0, tint(METAL, 0.3)), (1, shade(METAL, 0.25))])
    doc.add(el("rect", x=x + 4, y=150, width=34, height=160, rx=16, fill=OUTLINE, opacity=0.25))
    doc.add(el("rect", x=x, y=140, width=36, height=160, rx=16, fill=body, stroke=OUTLINE, stroke_width=SW))
    doc.add(el("rect", x=x + 8, y=150, width=20, height=64, rx=10, fill="#6d6f86"))
    doc.add(el("rect", x=x + 11, y=155, width=8, height=40, rx=4, fill="#ffffff", opacity=0.35))
    return doc


def priority_glow():
    """Drawn over a priority seat, under its passenger: a warm inner glow that
    brightens towards the cell's edge, a gold frame and sparkles."""
    doc = Doc(W, H)
    fill = doc.radial([(0, "#fff6c8", 0), (0.55, "#fff0a0", 0.12), (0.8, GOLD, 0.45), (1, GOLD, 0.75)], r=62)
    doc.add(el("rect", x=6, y=6, width=W - 12, height=H - 12, rx=42, fill=fill))
    doc.add(el("rect", x=10, y=10, width=W - 20, height=H - 20, rx=40, fill="none", stroke="#ffb21f",
               stroke_width=14, opacity=0.7))
    doc.add(el("rect", x=10, y=10, width=W - 20, height=H - 20, rx=40, fill="none", stroke="#fff6c8",
               stroke_width=5))
    for cx, cy, s in ((36, 38, 20), (214, 314, 17), (222, 40, 12), (28, 300, 10)):
        doc.add(el("path", d=f"M{cx} {cy - s}Q{cx} {cy} {cx + s} {cy}Q{cx} {cy} {cx} {cy + s}"
                   f"Q{cx} {cy} {cx - s} {cy}Q{cx} {cy} {cx} {cy - s}Z", fill="#fffbe6", stroke="#ffb21f",
                   stroke_width=2))
    return doc


def drop_target():
    """Marks the cell under a dragged passenger: a dashed white frame."""
    doc = Doc(W, H)
    doc.add(el("rect", x=12, y=12, width=W - 24, height=H - 24, rx=36, fill="#ffffff", fill_opacity=0.18,
               stroke="#ffffff", stroke_width=10, stroke_dasharray="34 20", stroke_linecap="round"))
    return doc


def wall():
    """A cabin bulkhead: top face seen from above with a front face below, so a
    row of them reads as one solid partition."""
    doc = Doc(W, H)
    top = doc.linear([(0, tint(CREAM, 0.4)), (1, shade(CREAM, 0.06))])
    front = doc.linear([(0, shade(CREAM, 0.22)), (1, shade(CREAM, 0.38))])
    doc.add(el("rect", x=0, y=0, width=W, height=262, fill=top))
    doc.add(el("rect", x=0, y=262, width=W, height=88, fill=front))
    doc.add(el("rect", x=0, y=258, width=W, height=8, fill=OUTLINE, opacity=0.55))
    doc.add(el("rect", x=0, y=342, width=W, height=8, fill=OUTLINE, opacity=0.6))
    doc.add(el("rect", x=28, y=34, width=194, height=190, rx=26, fill="none", stroke=shade(CREAM, 0.14),
               stroke_width=6))
    doc.add(el("rect", x=96, y=282, width=58, height=12, rx=6, fill=shade(CREAM, 0.55)))
    doc.add(el("rect", x=0, y=0, width=4, height=H, fill=shade(CREAM, 0.25)))
    doc.add(el("rect", x=W - 4, y=0, width=4, height=H, fill=shade(CREAM, 0.25)))
    return doc


def fuselage(colour, side):
    """Half a cell wide: the aircraft's skin beside the outermost seat column,
    with one window per row. Tiles vertically."""
    stripe = AIRCRAFT[colour]["seat"]
    doc = Doc(125, H)
    inner = []
    skin = doc.linear([(0, "#dfe4ee"), (0.6, "#ffffff"), (1, "#e9edf4")], x2=100, y2=0)
    inner.append(el("rect", x=0, y=0, width=125, height=H, fill=skin))
    inner.append(el("rect", x=0, y=0, width=34, height=H, fill=stripe))
    inner.append(el("rect", x=34, y=0, width=8, height=H, fill=GOLD))
    inner.append(el("rect", x=117, y=0, width=8, height=H, fill=OUTLINE, opacity=0.6))
    glass = doc.linear([(0, tint(SKY, 0.5)), (1, SKY)])
    inner.append(el("rect", x=62, y=118, width=44, height=78, rx=22, fill=shade(CREAM, 0.3),
                    stroke=OUTLINE, stroke_width=SW))
    inner.append(el("rect", x=70, y=126, width=28, height=62, rx=14, fill=glass))
    inner.append(el("path", d="M78 138L90 130M76 158L94 144", stroke="#ffffff", stroke_width=4,
                    stroke_linecap="round", opacity=0.8))
    transform = None if side == "left" else "translate(125 0) scale(-1 1)"
    doc.add(group(inner, transform=transform))
    return doc


def exit_tile(colour, direction):
    """The door at the end of the aisle: runner up to a door frame whose opening
    shows the sky. Drawn for the upper door; the lower one is the mirror."""
    doc = Doc(W, H)
    inner = []
    inner.append(el("rect", x=0, y=0, width=W, height=H, fill=AIRCRAFT[colour]["floor"]))
    inner.append(el("rect", x=14, y=100, width=W - 28, height=250, fill=RUNNER))
    wall_fill = doc.linear([(0, tint(CREAM, 0.4)), (1, shade(CREAM, 0.1))])
    inner.append(el("rect", x=0, y=0, width=W, height=104, fill=wall_fill))
    inner.append(el("rect", x=0, y=100, width=W, height=8, fill=OUTLINE, opacity=0.5))
    sky = doc.linear([(0, "#e9f8ff"), (1, SKY)])
    inner.append(el("rect", x=50, y=-20, width=150, height=128, rx=26, fill=sky, stroke="#fdb833",
                    stroke_width=14))
    inner.append(el("rect", x=50, y=-20, width=150, height=128, rx=26, fill="none", stroke=OUTLINE,
                    stroke_width=SW))
    inner.append(el("ellipse", cx=98, cy=40, rx=26, ry=9, fill="#ffffff", opacity=0.9))
    inner.append(el("ellipse", cx=150, cy=64, rx=20, ry=7, fill="#ffffff", opacity=0.8))
    # Threshold strip where the aisle meets the door.
    inner.append(el("rect", x=44, y=106, width=162, height=18, rx=9, fill=METAL, stroke=OUTLINE,
                    stroke_width=4))
    for x in range(60, 200, 24):
        inner.append(el("rect", x=x, y=111, width=12, height=8, rx=3, fill=shade(METAL, 0.3)))
    transform = None if direction == "up" else f"translate(0 {H}) scale(1 -1)"
    doc.add(group(inner, transform=transform))
    return doc


def exit_door_closed(direction):
    """Laid over an exit tile while its door is shut."""
    doc = Doc(W, H)
    slab = doc.linear([(0, "#e7ebf2"), (1, "#aab3c2")], x2=100, y2=0)
    inner = [
        el("rect", x=54, y=-16, width=142, height=122, rx=22, fill=slab, stroke=OUTLINE, stroke_width=SW),
        el("rect", x=70, y=10, width=110, height=16, rx=8, fill="#8891a3"),
        el("rect", x=150, y=56, width=30, height=12, rx=6, fill=OUTLINE),
        el("path", d="M60 90L190 90", stroke="#f2474f", stroke_width=10, stroke_dasharray="18 12"),
    ]
    transform = None if direction == "up" else f"translate(0 {H}) scale(1 -1)"
    doc.add(group(inner, transform=transform))
    return doc


def exit_marker(open_):
    """Round sign over a door: green with an outward arrow while open, red with
    a bar while closed. 128 x 128, pivot at the centre."""
    doc = Doc(128, 128)
    base = "#2fbf5b" if open_ else "#e8414a"
    disc = doc.linear([(0, tint(base, 0.3)), (1, shade(base, 0.15))])
    doc.add(el("circle", cx=64, cy=68, r=56, fill=OUTLINE, opacity=0.3))
    doc.add(el("circle", cx=64, cy=64, r=56, fill=disc, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=64, cy=64, r=46, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.5))
    # Door outline.
    doc.add(el("rect", x=38, y=34, width=40, height=62, rx=6, fill="none", stroke="#ffffff", stroke_width=7))
    if open_:
        doc.add(el("path", d="M60 64H98M86 50L100 64L86 78", stroke="#ffffff", stroke_width=9,
                   stroke_linecap="round", stroke_linejoin="round", fill="none"))
    else:
        doc.add(el("rect", x=44, y=40, width=28, height=50, rx=3, fill="#ffffff", opacity=0.85))
        doc.add(el("path", d="M30 98L98 30", stroke=OUTLINE, stroke_width=16, stroke_linecap="round"))
        doc.add(el("path", d="M30 98L98 30", stroke="#ffffff", stroke_width=8, stroke_linecap="round"))
    doc.add(el("ellipse", cx=48, cy=30, rx=20, ry=8, fill="#ffffff", opacity=0.3))
    return doc


def aisle_arrow():
    """Direction arrow painted on an aisle cell, pointing up (towards the
    higher rows); the board turns it by 180 degrees about the cell centre for
    the lower exit."""
    doc = Doc(W, H)
    fill = doc.linear([(0, "#fff2a8"), (1, GOLD)])
    shape = "M125 105L188 180H152V250H98V180H62Z"
    doc.add(el("path", d=shape, fill=OUTLINE, opacity=0.25, transform="translate(0 7)"))
    doc.add(el("path", d=shape, fill=fill, stroke=OUTLINE, stroke_width=SW, stroke_linejoin="round",
               opacity=0.92))
    doc.add(el("path", d="M125 128L162 172", stroke="#ffffff", stroke_width=7, stroke_linecap="round",
               opacity=0.7))
    return doc


def aisle_lights(on):
    """Floor lights along the aisle; lit while the passengers are leaving."""
    doc = Doc(W, H)
    for y in (70, 280):
        for x in (20, W - 20):
            if on:
                halo = doc.radial([(0, "#fff4c2", 0.9), (1, "#ffd766", 0)])
                doc.add(el("circle", cx=x, cy=y, r=26, fill=halo))
                doc.add(el("circle", cx=x, cy=y, r=7, fill="#fffbe8"))
            else:
                doc.add(el("circle", cx=x, cy=y, r=6, fill="#7c7f93"))
    return doc


def puddle_path():
    return ("M66 176C48 150 78 118 112 132C128 104 176 110 182 142C214 146 220 190 192 204"
            "C196 236 150 252 128 232C104 256 56 240 64 210C40 204 42 182 66 176Z")


def spilled_drink(worn):
    doc = Doc(W, H)
    cola = "#9a5a2c"
    fill = doc.radial([(0, tint(cola, 0.25)), (1, shade(cola, 0.2))], fx=40, fy=35)
    opacity = 0.45 if worn else 0.95
    transform = "translate(125 185) scale(0.78) translate(-125 -185)" if worn else None
    parts = [
        el("path", d=puddle_path(), fill=fill, stroke=shade(cola, 0.45), stroke_width=5),
        el("ellipse", cx=100, cy=160, rx=22, ry=9, fill="#ffffff", opacity=0.45),
        el("circle", cx=204, cy=236, r=9, fill=cola),
        el("circle", cx=52, cy=238, r=6, fill=cola),
    ]
    doc.add(group(parts, opacity=opacity, transform=transform))
    if not worn:
        # The tipped paper cup.
        cup = [
            el("path", d="M150 96L206 70L218 98L166 132Z", fill="#ffffff", stroke=OUTLINE, stroke_width=SW,
               stroke_linejoin="round"),
            el("ellipse", cx=159, cy=115, rx=11, ry=19, fill=shade(cola, 0.1), stroke=OUTLINE,
               stroke_width=5, transform="rotate(-25 159 115)"),
            el("path", d="M178 84L190 110", stroke=SEAT["red"], stroke_width=8),
        ]
        doc.add(group(cup))
    return doc


def beverage_cart():
    """The trolley standing in an aisle cell, seen from above and in front."""
    doc = Doc(W, H)
    body = doc.linear([(0, "#f1f3f8"), (0.5, "#d2d8e3"), (1, "#aeb6c6")], x2=100, y2=0)
    top = doc.linear([(0, "#ffffff"), (1, "#dfe4ec")])
    doc.add(el("ellipse", cx=125, cy=322, rx=86, ry=16, fill=OUTLINE, opacity=0.3))
    for x in (62, 188):
        doc.add(el("circle", cx=x, cy=314, r=13, fill="#4a4c63", stroke=OUTLINE, stroke_width=4))
    doc.add(el("rect", x=46, y=140, width=158, height=174, rx=14, fill=body, stroke=OUTLINE,
               stroke_width=SW))
    doc.add(el("rect", x=46, y=196, width=158, height=26, fill=SEAT["red"]))
    doc.add(el("rect", x=46, y=222, width=158, height=6, fill=GOLD))
    doc.add(el("rect", x=108, y=248, width=34, height=10, rx=5, fill="#7d8597"))
    doc.add(el("rect", x=46, y=140, width=158, height=174, rx=14, fill="none", stroke=OUTLINE,
               stroke_width=SW))
    doc.add(el("rect", x=40, y=60, width=170, height=92, rx=16, fill=top, stroke=OUTLINE, stroke_width=SW))
    # Handle bar and what stands on the top.
    doc.add(el("rect", x=60, y=40, width=130, height=16, rx=8, fill="#7d8597", stroke=OUTLINE, stroke_width=4))
    bottles = [(78, "#3fcb5f"), (106, "#f2474f"), (134, "#ffc928")]
    for x, colour in bottles:
        doc.add(el("rect", x=x - 10, y=76, width=20, height=46, rx=8, fill=colour, stroke=OUTLINE,
                   stroke_width=4))
        doc.add(el("rect", x=x - 5, y=66, width=10, height=14, rx=3, fill=shade(colour, 0.2), stroke=OUTLINE,
                   stroke_width=3))
    for x in (164, 188):
        doc.add(el("path", d=f"M{x - 11} 92L{x + 11} 92L{x + 8} 128L{x - 8} 128Z", fill="#ffffff",
                   stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    return doc


def all_files():
    files = {}
    for colour in AIRCRAFT_ORDER:
        files[f"Board/floor_{colour}.svg"] = floor(colour)
        files[f"Board/aisle_{colour}.svg"] = aisle(colour)
        files[f"Board/seat_base_{colour}.svg"] = seat(AIRCRAFT[colour]["seat"], key=False)
        files[f"Board/fuselage_left_{colour}.svg"] = fuselage(colour, "left")
        files[f"Board/fuselage_right_{colour}.svg"] = fuselage(colour, "right")
        files[f"Board/exit_up_{colour}.svg"] = exit_tile(colour, "up")
        files[f"Board/exit_down_{colour}.svg"] = exit_tile(colour, "down")
    for colour in SEAT_ORDER:
        files[f"Board/seat_{colour}.svg"] = seat(SEAT[colour], key=True)
    files["Board/armrest_left.svg"] = armrest("left")
    files["Board/armrest_right.svg"] = armrest("right")
    files["Board/priority_glow.svg"] = priority_glow()
    files["Board/wall.svg"] = wall()
    files["Board/drop_target.svg"] = drop_target()
    files["Board/exit_door_closed_up.svg"] = exit_door_closed("up")
    files["Board/exit_door_closed_down.svg"] = exit_door_closed("down")
    files["Board/exit_marker_open.svg"] = exit_marker(True)
    files["Board/exit_marker_closed.svg"] = exit_marker(False)
    files["Board/aisle_arrow.svg"] = aisle_arrow()
    files["Board/aisle_lights_on.svg"] = aisle_lights(True)
    files["Board/aisle_lights_off.svg"] = aisle_lights(False)
    files["Board/spilled_drink.svg"] = spilled_drink(False)
    files["Board/spilled_drink_worn.svg"] = spilled_drink(True)
    files["Board/beverage_cart.svg"] = beverage_cart()
    return files
