#!/usr/bin/env python3
"""Writes the level map's art and its module template under content/UI/Map.

    tools/art/map.py

The map is six modules stacked from the bottom up, a take-off seen from
above: the runway, the hangars, the terminal, the coast, the clouds over the
sea and the night sky at the top. Each module is a picture of MODULE_W x
MODULE_H canvas units with the path of its ten levels drawn on it, and a thin
backdrop of the same colours that fills a window wider than the picture.
The level positions of the four layouts are written here once: into the
pictures (the path through them) and into MapModule.prefab (the ModuleView's
layouts), so the two never disagree. The widget, lock, pin and aircraft
pictures are drawn at the size the level widget shows them. The SVG files
and the module template are the content; this script is how they were made.
"""

import json
import math
import pathlib
import random
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import dialogs  # noqa: E402
from svg import OUTLINE, Doc, el, group, mix, num, points, shade, tint  # noqa: E402

OUT = HERE.parent.parent / "content" / "UI" / "Map"

NAVY = "#1b2a4a"
CREAM = "#f4ecdf"
GOLD = "#ffb52e"
STAR = "#ffcf3f"
GREEN = "#3fcb5f"
RED = "#f2474f"
BLUE = "#2f8df5"
SKY = "#9fdcff"
WHITE = "#ffffff"

# -- The layouts ---------------------------------------------------------------

MODULE_W, MODULE_H = 1600, 2400  # the picture; the path lies in the middle 1080
LEVELS_PER_MODULE = 10
STEP = 230  # rise from one level to the next
FIRST_Y = -STEP * (LEVELS_PER_MODULE - 1) / 2

# Level x positions of the four layouts (A, B, C, D), from the bottom up. They
# zigzag, so each level's aircraft parks on the free outer side of its badge
# and neighbours never touch.
LAYOUT_X = [
    [-120, 260, -200, 320, -140, 280, -220, 320, -160, 100],
    [140, -300, 180, -260, 320, -120, 240, -320, 200, -100],
    [-200, 140, -320, 220, -160, 300, -100, 260, -300, 120],
    [100, -240, 300, -180, 260, -320, 160, -280, 220, -120],
]
LAYOUT_NAMES = ["mapWidgetsA", "mapWidgetsB", "mapWidgetsC", "mapWidgetsD"]
COLOURS = ["BLUE", "GREEN", "RED", "ORANGE"]


def level_points(layout):
    return [(x, FIRST_Y + STEP * k) for k, x in enumerate(LAYOUT_X[layout])]


def orientation(layout, k):
    """Most aircraft park nose up; every third turns towards its badge."""
    x = LAYOUT_X[layout][k]
    if k % 3 == 2:
        return "LEFT" if x > 0 else "RIGHT"
    return "TOP"


def map_widgets(layout):
    widgets = []
    for k, (x, y) in enumerate(level_points(layout)):
        widgets.append({
            "widgetPosition": [x, y, 0],
            "aircraftWidgetPosition": "EAST" if x > 0 else "WEST",
            "aircraftWidgetOrientation": orientation(layout, k),
            "aircraftWidgetColor": COLOURS[layout],
        })
    return widgets


def check_layouts():
    """Neighbours far enough apart that badges, stars and tags never meet."""
    for layout in range(4):
        pts = level_points(layout)
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            assert abs(x1 - x0) >= 200, (layout, x0, x1)
        for x, _ in pts:
            assert abs(x) <= 320, (layout, x)


# -- Module pictures -------------------------------------------------------------

# The colours where two modules meet, from the bottom of module 0 to the top
# of module 5; each picture runs from its lower seam to its upper one, so the
# stack reads as one landscape.
GRASS = "#5aab52"
CONCRETE = "#b3bac6"
PARK = "#66b95c"
SEA = "#3f9ad6"
HIGH_SKY = "#86c9f4"
NIGHT = "#1b2a4a"

# Bottom-to-top colour stops of each module's ground (offset 0 = bottom).
GROUNDS = [
    [(0, GRASS), (0.5, "#62b45a"), (1, GRASS)],
    [(0, GRASS), (0.16, "#5fae55"), (0.22, CONCRETE), (0.85, "#bcc3ce"), (1, CONCRETE)],
    [(0, CONCRETE), (0.72, "#b9c0cb"), (0.8, PARK), (1, PARK)],
    [(0, PARK), (0.55, "#72bf5e"), (0.66, "#e9d9a6"), (0.72, "#5cc0e6"), (1, SEA)],
    [(0, SEA), (0.5, "#5fb2e8"), (1, HIGH_SKY)],
    [(0, HIGH_SKY), (0.2, "#ffc9a3"), (0.34, "#f59aa8"), (0.52, "#6b5b95"), (0.72, "#2b3a66"), (1, NIGHT)],
]
THEMES = ["Runway", "Hangars", "Terminal", "Coast", "Clouds", "Night"]


def P(x, y):
    """Module coordinates (origin at the centre, y up) to picture pixels."""
    return MODULE_W / 2 + x, MODULE_H / 2 - y


def ground(doc, stops, width, height):
    # SVG gradients run top to bottom: flip the bottom-up stops.
    flipped = [(1 - offset, colour) for offset, colour in reversed(stops)]
    doc.add(el("rect", x=0, y=0, width=width, height=height, fill=doc.linear(flipped)))


def spline(pts):
    """A smooth path through the points (Catmull-Rom as cubic Beziers)."""
    d = f"M{num(pts[1][0])} {num(pts[1][1])}"
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
    return d


def route(layout):
    """The path from the bottom edge through the ten levels to the top edge,
    leaving and entering straight up at x = 0 so modules join."""
    edge = MODULE_H / 2
    pts = [(0, -edge - 400), (0, -edge)] + level_points(layout) + [(0, edge), (0, edge + 400)]
    return spline([P(x, y) for x, y in pts])


def draw_route(doc, layout, night=False):
    d = route(layout)
    doc.add(el("path", d=d, fill="none", stroke=NAVY, stroke_width=64, stroke_linecap="round", opacity=0.16))
    doc.add(el("path", d=d, fill="none", stroke=WHITE, stroke_width=46, stroke_linecap="round",
               opacity=0.22 if night else 0.34))
    doc.add(el("path", d=d, fill="none", stroke=STAR if night else CREAM, stroke_width=13, stroke_linecap="round",
               stroke_dasharray="30 26", opacity=0.95))


def aircraft_top(cx, cy, size, livery, rotation=0.0):
    """An airliner from above, nose up, `size` from nose to tail (picture pixels)."""
    s = size / 100.0

    def pt(x, y):
        return cx + x * s, cy + y * s

    def poly(pts):
        return points([pt(x, y) for x, y in pts])

    wing = [(-6, -6), (-48, 14), (-48, 22), (-6, 12), (6, 12), (48, 22), (48, 14), (6, -6)]
    tail = [(-4, 36), (-20, 46), (-20, 51), (-4, 47), (4, 47), (20, 51), (20, 46), (4, 36)]
    parts = [
        el("polygon", points=poly(wing), fill=livery, stroke=OUTLINE, stroke_width=3 * s, stroke_linejoin="round"),
        el("polygon", points=poly(tail), fill=livery, stroke=OUTLINE, stroke_width=3 * s, stroke_linejoin="round"),
        el("rect", x=pt(-31, 0)[0], y=pt(0, 8)[1], width=10 * s, height=14 * s, rx=4 * s,
           fill=shade(livery, 0.25), stroke=OUTLINE, stroke_width=2.5 * s),
        el("rect", x=pt(21, 0)[0], y=pt(0, 8)[1], width=10 * s, height=14 * s, rx=4 * s,
           fill=shade(livery, 0.25), stroke=OUTLINE, stroke_width=2.5 * s),
        el("rect", x=pt(-8, 0)[0], y=pt(0, -50)[1], width=16 * s, height=100 * s, rx=8 * s, fill=WHITE,
           stroke=OUTLINE, stroke_width=3 * s),
        el("path", d=f"M{num(pt(-6, -40)[0])} {num(pt(0, -40)[1])} Q{num(pt(0, -49)[0])} {num(pt(0, -49)[1])} "
                     f"{num(pt(6, -40)[0])} {num(pt(0, -40)[1])} Z", fill=NAVY),
        el("rect", x=pt(-2, 0)[0], y=pt(0, -30)[1], width=4 * s, height=60 * s, rx=2 * s, fill=livery,
           opacity=0.85),
    ]
    transform = f"rotate({num(rotation)} {num(cx)} {num(cy)})" if rotation else None
    return group(parts, transform=transform)


def free_spots(layout):
    """Where small things may stand without touching the path: beside each
    level, on the side away from its badge's aircraft (module coordinates)."""
    return [(-300 if x > 0 else 300, y) for x, y in level_points(layout)]


def margins(rng, count, y0=-1150, y1=1150, inner=560, outer=770):
    """Places on the picture's outer margins, seen in wide windows."""
    out = []
    for _ in range(count):
        side = rng.choice((-1, 1))
        out.append((side * rng.uniform(inner, outer), rng.uniform(y0, y1)))
    return out


def tree(x, y, r, colour="#3f8f45"):
    """A round tree from above, at module coordinates."""
    cx, cy = P(x, y)
    return group([
        el("circle", cx=cx + r * 0.18, cy=cy + r * 0.22, r=r, fill=OUTLINE, opacity=0.18),
        el("circle", cx=cx, cy=cy, r=r, fill=colour),
        el("circle", cx=cx - r * 0.3, cy=cy - r * 0.3, r=r * 0.45, fill=tint(colour, 0.25)),
    ])


def grove(x, y, rng, count=3, spread=55):
    return [tree(x + rng.uniform(-spread, spread), y + rng.uniform(-spread, spread), rng.uniform(24, 38))
            for _ in range(count)]


def shadow(cx, cy, rx, ry, opacity=0.18):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=OUTLINE, opacity=opacity)


def parked(x, y, size, livery, rotation):
    """A big airliner parked on the picture, at module coordinates."""
    cx, cy = P(x, y)
    return group([shadow(cx + 12, cy + 14, size * 0.42, size * 0.42, 0.14),
                  aircraft_top(cx, cy, size, livery, rotation=rotation)])


def runway_band(doc, y, height, width=MODULE_W, detail=True):
    """A runway across the module; y is its middle (module coordinates). The
    band and its edge lines stretch with a wide window; the markings and
    lights are the picture's."""
    top = P(0, y)[1] - height / 2
    doc.add(el("rect", x=0, y=top - 14, width=width, height=height + 28, fill="#8fcf7a", opacity=0.45))
    doc.add(el("rect", x=0, y=top, width=width, height=height, fill="#565f73"))
    doc.add(el("rect", x=0, y=top + 8, width=width, height=6, fill=WHITE, opacity=0.7))
    doc.add(el("rect", x=0, y=top + height - 14, width=width, height=6, fill=WHITE, opacity=0.7))
    if not detail:
        return
    mid = top + height / 2
    for x in range(40, width, 120):
        doc.add(el("rect", x=x, y=mid - 5, width=64, height=10, rx=3, fill=WHITE, opacity=0.75))
    for i in range(8):
        doc.add(el("rect", x=70, y=top + 26 + i * (height - 52) / 8, width=110, height=(height - 52) / 8 - 10,
                   fill=WHITE, opacity=0.8))
    for x in range(20, width, 80):
        for edge in (top - 6, top + height + 6):
            doc.add(el("circle", cx=x, cy=edge, r=6, fill="#ffe27a", stroke=shade(GOLD, 0.3), stroke_width=2))


def windsock(x, y):
    x, y = P(x, y)
    return group([
        shadow(x + 10, y + 10, 30, 10),
        el("rect", x=x - 3, y=y - 70, width=6, height=80, fill="#8c93a3"),
        el("polygon", points=points([(x, y - 70), (x + 70, y - 62), (x + 70, y - 44), (x, y - 38)]), fill=RED,
           stroke=OUTLINE, stroke_width=3),
        el("rect", x=x + 24, y=y - 66, width=18, height=26, fill=WHITE),
    ])


def landing_lights(x, y):
    cx, cy = P(x, y)
    return group([el("circle", cx=cx + dx, cy=cy, r=9, fill="#ffe27a", stroke=shade(GOLD, 0.3), stroke_width=3)
                  for dx in (-60, -30, 0, 30, 60)])


def mowing(doc, width, height):
    for i in range(0, height, 160):
        doc.add(el("rect", x=0, y=i, width=width, height=80, fill=WHITE, opacity=0.05))


def module_runway(doc, rng, layout):
    # A taxiway joining the two, out on the left margin.
    doc.add(el("rect", x=140, y=P(0, 555)[1], width=90, height=1130, fill="#565f73", opacity=0.92))
    doc.add(el("rect", x=181, y=P(0, 555)[1], width=8, height=1130, fill=STAR))
    doc.add(parked(640, -560, 200, BLUE, 90))
    doc.add(parked(-640, 640, 170, RED, 270))
    for i, (x, y) in enumerate(free_spots(layout)):
        if abs(y + 560) < 150 or abs(y - 640) < 130:
            doc.add(landing_lights(x, y))
        elif i % 3 == 1:
            doc.add(windsock(x, y))
        else:
            doc.add(grove(x, y, rng))
    for x, y in margins(rng, 18):
        if abs(y + 560) > 160 and abs(y - 640) > 140:
            doc.add(tree(x, y, rng.uniform(26, 44)))


def hangar(x, y, w, h, colour):
    x, y = P(x, y)
    x, y = x - w / 2, y - h / 2
    ridges = [el("rect", x=x, y=y, width=w, height=h, rx=18, fill=colour, stroke=OUTLINE, stroke_width=5)]
    for i in range(1, 6):
        ridges.append(el("rect", x=x + 12, y=y + i * h / 6 - 3, width=w - 24, height=6, fill=shade(colour, 0.18)))
    ridges.append(el("rect", x=x + 10, y=y + 10, width=w - 20, height=16, rx=8, fill=WHITE, opacity=0.35))
    return group([shadow(x + w / 2 + 16, y + h + 6, w / 2, 16)] + ridges)


def baggage_train(x, y, n, colour):
    x, y = P(x, y)
    x -= (58 + n * 56) / 2
    parts = [el("rect", x=x, y=y, width=46, height=30, rx=6, fill=STAR, stroke=OUTLINE, stroke_width=3)]
    for i in range(n):
        parts.append(el("rect", x=x + 58 + i * 56, y=y, width=44, height=30, rx=4, fill=colour, stroke=OUTLINE,
                        stroke_width=3))
    return group(parts)


def cones(x, y, count=3):
    out = []
    for i in range(count):
        cx, cy = P(x - 40 * (count - 1) / 2 + 40 * i, y + (i % 2) * 16)
        out.append(el("circle", cx=cx, cy=cy, r=12, fill="#ff8a3d", stroke=OUTLINE, stroke_width=3))
        out.append(el("circle", cx=cx, cy=cy, r=4, fill=WHITE))
    return group(out)


def fuel_truck(x, y):
    cx, cy = P(x, y)
    return group([
        shadow(cx + 10, cy + 34, 100, 12),
        el("rect", x=cx - 100, y=cy - 28, width=150, height=56, rx=12, fill="#f2f4f7", stroke=OUTLINE,
           stroke_width=4),
        el("rect", x=cx + 50, y=cy - 24, width=50, height=48, rx=8, fill=RED, stroke=OUTLINE, stroke_width=4),
        el("rect", x=cx + 60, y=cy - 14, width=22, height=28, rx=4, fill=NAVY, opacity=0.6),
    ])


def apron_lines(doc, y0, y1, width, across_only):
    if not across_only:
        for x in range(100, width, 200):
            doc.add(el("rect", x=x, y=P(0, y1)[1], width=4, height=y1 - y0, fill=WHITE, opacity=0.16))
    for y in range(int(y0), int(y1), 300):
        doc.add(el("rect", x=0, y=P(0, y)[1], width=width, height=4, fill=WHITE, opacity=0.16))


def module_hangars(doc, rng, layout):
    doc.add(el("path", d="M60 2000 C 400 1700, 300 1200, 700 900 S 1300 500, 1560 300", fill="none",
               stroke=STAR, stroke_width=10, opacity=0.6))
    for x, y in margins(rng, 8, -1180, -900):
        doc.add(tree(x, y, rng.uniform(26, 40)))
    doc.add(hangar(-660, 560, 220, 360, "#d9dee6"))
    doc.add(hangar(-660, -200, 220, 360, "#e6d8c2"))
    doc.add(hangar(660, 240, 220, 380, "#d9dee6"))
    doc.add(hangar(660, -560, 220, 320, "#c9dced"))
    doc.add(parked(640, 920, 190, GREEN, 270))
    things = [lambda x, y: cones(x, y), lambda x, y: baggage_train(x, y, 2, "#7aa7e0"),
              lambda x, y: fuel_truck(x, y), lambda x, y: baggage_train(x, y, 2, "#e07a86")]
    for i, (x, y) in enumerate(free_spots(layout)):
        if y < -950:
            doc.add(grove(x, y, rng, 2, 40))
        else:
            doc.add(things[i % len(things)](x, y))


def terminal_building(doc):
    top, height = P(0, 640)[1], 300
    doc.add(shadow(800, top + height + 20, 720, 30, 0.22))
    doc.add(el("rect", x=60, y=top, width=1480, height=height, rx=40, fill="#eee6d8", stroke=OUTLINE,
               stroke_width=6))
    glass = doc.linear([(0, "#c7ecff"), (1, "#6fb8e6")])
    doc.add(el("rect", x=100, y=top + 40, width=1400, height=120, rx=30, fill=glass, stroke=OUTLINE,
               stroke_width=4))
    for x in range(150, 1500, 70):
        doc.add(el("rect", x=x, y=top + 48, width=6, height=104, fill=WHITE, opacity=0.6))
    doc.add(el("rect", x=100, y=top + 190, width=1400, height=70, rx=18, fill="#d8cdb9"))
    # Jet bridges at the ends, with their airliners out on the margins.
    for x, colour in ((-690, BLUE), (690, GREEN)):
        bx, _ = P(x, 0)
        doc.add(el("rect", x=bx - 22, y=top + height - 10, width=44, height=130, rx=10, fill="#c3c9d4",
                   stroke=OUTLINE, stroke_width=4))
        doc.add(parked(x, 640 - height - 200, 230, colour, 180))
    # The control tower.
    tx, ty = P(620, 1010)
    doc.add(shadow(tx + 10, ty + 50, 70, 20))
    doc.add(el("circle", cx=tx, cy=ty, r=70, fill="#eee6d8", stroke=OUTLINE, stroke_width=6))
    doc.add(el("circle", cx=tx, cy=ty, r=46, fill=glass, stroke=OUTLINE, stroke_width=4))
    doc.add(el("circle", cx=tx, cy=ty, r=14, fill=RED))


def car_park(doc, rng):
    top = P(0, 1080)[1]
    doc.add(el("rect", x=260, y=top, width=1080, height=250, rx=24, fill="#9aa2b0", opacity=0.55))
    colours = (RED, BLUE, STAR, GREEN, WHITE, "#ff8a3d")
    for row in range(2):
        for i in range(15):
            x = 290 + i * 70
            y = top + 30 + row * 120
            doc.add(el("rect", x=x, y=y, width=44, height=74, rx=10, fill=mix(rng.choice(colours), "#9aa2b0", 0.35),
                       stroke=shade("#9aa2b0", 0.3), stroke_width=3))


def module_terminal(doc, rng, layout):
    doc.add(el("path", d="M40 1700 C 500 1620, 1100 1780, 1560 1650", fill="none", stroke=STAR, stroke_width=10,
               opacity=0.6))
    terminal_building(doc)
    car_park(doc, rng)
    for x, y in margins(rng, 8, 900, 1180):
        doc.add(tree(x, y, rng.uniform(26, 40)))
    doc.add(parked(-660, -700, 200, RED, 0))
    things = [lambda x, y: cones(x, y), lambda x, y: baggage_train(x, y, 3, "#7aa7e0")]
    for i, (x, y) in enumerate(free_spots(layout)):
        if y < 300:
            doc.add(things[i % len(things)](x, y))
        elif y > 900:
            doc.add(grove(x, y, rng, 2, 40))


def field(doc, x, y, w, h, colour, angle):
    x, y = P(x, y)
    x, y = x - w / 2, y - h / 2
    rows = [el("rect", x=x, y=y, width=w, height=h, rx=20, fill=colour, stroke=shade(colour, 0.15), stroke_width=4)]
    for i in range(1, int(h / 26)):
        rows.append(el("rect", x=x + 10, y=y + i * 26, width=w - 20, height=5, fill=shade(colour, 0.1)))
    return group(rows, transform=f"rotate({num(angle)} {num(x + w / 2)} {num(y + h / 2)})")


def house(x, y, colour):
    cx, cy = P(x, y)
    return group([
        shadow(cx + 4, cy + 32, 34, 10),
        el("rect", x=cx - 30, y=cy - 26, width=60, height=52, rx=6, fill=colour, stroke=OUTLINE, stroke_width=3),
        el("rect", x=cx - 30, y=cy - 4, width=60, height=6, fill=shade(colour, 0.25)),
    ])


def hamlet(x, y, rng):
    return [house(x + dx, y + dy, rng.choice((RED, "#e07a4e", "#f2a65a"))) for dx, dy in ((-40, 20), (40, 30), (0, -40))]


def boat(x, y, colour):
    x, y = P(x, y)
    return group([
        el("path", d=f"M{num(x - 40)} {num(y)} L{num(x + 40)} {num(y)} L{num(x + 26)} {num(y + 26)} "
                     f"L{num(x - 26)} {num(y + 26)} Z", fill=WHITE, stroke=OUTLINE, stroke_width=3),
        el("polygon", points=points([(x, y - 60), (x, y - 4), (x + 34, y - 4)]), fill=colour, stroke=OUTLINE,
           stroke_width=3),
    ])


def waves(doc, rng, count, y0, y1, opacity=0.5):
    for _ in range(count):
        x, y = P(rng.uniform(-780, 780), rng.uniform(y0, y1))
        doc.add(el("path", d=f"M{num(x)} {num(y)} q 18 -14 36 0 q 18 14 36 0", fill="none", stroke=WHITE,
                   stroke_width=5, stroke_linecap="round", opacity=opacity))


def module_coast(doc, rng, layout):
    colours = ("#86c466", "#9fd06c", "#cfc86a", "#74b85a", "#bfd58a")
    for row in range(9):
        for col in range(5):
            x = -640 + col * 320 + rng.uniform(-12, 12)
            y = -1120 + row * 150 + rng.uniform(-10, 10)
            doc.add(field(doc, x, y, rng.uniform(270, 300), rng.uniform(120, 140), rng.choice(colours),
                          rng.uniform(-4, 4)))
    lx0, ly0 = P(600, -1000)
    doc.add(el("ellipse", cx=lx0, cy=ly0, rx=120, ry=70, fill="#5cc0e6", stroke=WHITE, stroke_width=6, opacity=0.95))
    river = f"M{num(lx0)} {num(ly0)} C 1200 2000, 1400 1500, 1000 1250 S 400 1050, 300 820"
    doc.add(el("path", d=river, fill="none", stroke="#5cc0e6", stroke_width=56, stroke_linecap="round"))
    doc.add(el("path", d=river, fill="none", stroke=WHITE, stroke_width=8, opacity=0.4))
    waves(doc, rng, 30, 640, 1180)
    for x, y, colour in ((-640, 900, RED), (660, 1040, STAR)):
        doc.add(boat(x, y, colour))
    lx, ly = P(640, 380)
    doc.add(el("circle", cx=lx, cy=ly, r=46, fill=WHITE, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=lx, cy=ly, r=26, fill=RED, stroke=OUTLINE, stroke_width=4))
    doc.add(el("circle", cx=lx, cy=ly, r=10, fill=STAR))
    for i, (x, y) in enumerate(free_spots(layout)):
        if y < 200:
            doc.add(hamlet(x, y, rng) if i % 2 else grove(x, y, rng))
        elif y > 700:
            doc.add(boat(x, y, (RED, BLUE, STAR)[i % 3]))
    for x, y in margins(rng, 10, -1150, 150):
        doc.add(tree(x, y, rng.uniform(26, 40)))


def cloud(x, y, w, opacity=1.0):
    cx, cy = P(x, y)
    h = w * 0.42
    puffs = [(-0.32, 0.1, 0.22), (-0.1, -0.12, 0.28), (0.18, -0.05, 0.25), (0.36, 0.12, 0.18), (0.02, 0.15, 0.3)]
    shade_parts = [el("ellipse", cx=cx + 12, cy=cy + h * 0.45, rx=w * 0.48, ry=h * 0.22, fill="#4f8fc4",
                      opacity=0.25)]
    body = [el("circle", cx=cx + dx * w, cy=cy + dy * w, r=r * w, fill=WHITE) for dx, dy, r in puffs]
    rim = [el("circle", cx=cx + dx * w, cy=cy + dy * w + r * w * 0.35, r=r * w * 0.85, fill="#dcefff")
           for dx, dy, r in puffs]
    return group(shade_parts + rim + body, opacity=opacity if opacity < 1 else None)


def bird(x, y, s):
    x, y = P(x, y)
    return el("path", d=f"M{num(x - s)} {num(y)} q {num(s / 2)} {num(-s / 2)} {num(s)} 0 "
                        f"q {num(s / 2)} {num(-s / 2)} {num(s)} 0", fill="none", stroke=NAVY, stroke_width=4,
              stroke_linecap="round", opacity=0.7)


def balloon(x, y):
    x, y = P(x, y)
    return group([
        el("line", x1=x - 22, y1=y + 56, x2=x - 12, y2=y + 88, stroke=OUTLINE, stroke_width=3),
        el("line", x1=x + 22, y1=y + 56, x2=x + 12, y2=y + 88, stroke=OUTLINE, stroke_width=3),
        el("rect", x=x - 16, y=y + 86, width=32, height=24, rx=5, fill="#a8683e", stroke=OUTLINE, stroke_width=3),
        el("ellipse", cx=x, cy=y, rx=62, ry=70, fill=RED, stroke=OUTLINE, stroke_width=4),
        el("ellipse", cx=x, cy=y, rx=30, ry=70, fill=STAR, stroke=OUTLINE, stroke_width=3),
        el("ellipse", cx=x, cy=y, rx=8, ry=70, fill=WHITE),
    ])


def module_clouds(doc, rng, layout):
    waves(doc, rng, 24, -1180, -300, 0.35)
    for x, y in margins(rng, 18, -1100, 1150, 520, 760):
        doc.add(cloud(x, y, rng.uniform(220, 340)))
    for i, (x, y) in enumerate(free_spots(layout)):
        if i % 4 == 1:
            doc.add([bird(x - 20, y + 10, 18), bird(x + 24, y - 12, 16)])
        elif i % 4 == 3:
            doc.add(balloon(x, y + 10))
        else:
            doc.add(cloud(x, y, 200, opacity=0.8))
    # A contrail crossing high up.
    doc.add(el("path", d="M0 820 C 500 760, 1100 700, 1600 560", fill="none", stroke=WHITE, stroke_width=14,
               stroke_linecap="round", opacity=0.5))


def star_shape(cx, cy, outer, inner):
    return dialogs.star_points(cx, cy, outer, inner)


def night_stars(doc, rng, count, y0, y1):
    for _ in range(count):
        x, y = P(rng.uniform(-790, 790), rng.uniform(y0, y1))
        doc.add(el("circle", cx=x, cy=y, r=rng.uniform(2, 5.5), fill=CREAM, opacity=rng.uniform(0.5, 1.0)))


def moon(doc, x, y):
    cx, cy = P(x, y)
    face = doc.radial([(0, "#fffbe8"), (0.8, "#f6e7b8"), (1, "#e8d49a")])
    doc.add(el("circle", cx=cx, cy=cy, r=150, fill=STAR, opacity=0.15))
    doc.add(el("circle", cx=cx, cy=cy, r=110, fill=face, stroke=shade("#e8d49a", 0.2), stroke_width=5))
    for dx, dy, r in ((-40, -30, 20), (30, 20, 14), (-10, 50, 10), (50, -40, 9)):
        doc.add(el("circle", cx=cx + dx, cy=cy + dy, r=r, fill="#e8d49a", opacity=0.8))


def module_night(doc, rng, layout):
    night_stars(doc, rng, 140, -100, 1200)
    moon(doc, 620, 820)
    for x, y in margins(rng, 8, -1150, -300, 520, 760):
        doc.add(group([cloud(x, y, rng.uniform(240, 320))], opacity=0.75))
    for i, (x, y) in enumerate(free_spots(layout)):
        if y > 0:
            cx, cy = P(x, y)
            doc.add(el("polygon", points=star_shape(cx, cy, 26, 12), fill=STAR, opacity=0.9))
        else:
            doc.add(group([cloud(x, y, 190)], opacity=0.7))


def bands(doc, index, width, detail):
    """What runs across a module from edge to edge: drawn on its picture and
    on its backdrop, so a window wider than the picture continues them."""
    if index == 0:
        mowing(doc, width, MODULE_H)
        runway_band(doc, -560, 220, width, detail)
        runway_band(doc, 640, 170, width, detail)
    elif index == 1:
        apron_lines(doc, -800, 1200, width, not detail)
    elif index == 2:
        apron_lines(doc, -1200, 300, width, not detail)


MODULE_ART = [module_runway, module_hangars, module_terminal, module_coast, module_clouds, module_night]


def module_picture(index):
    doc = Doc(MODULE_W, MODULE_H)
    ground(doc, GROUNDS[index], MODULE_W, MODULE_H)
    bands(doc, index, MODULE_W, True)
    rng = random.Random(7300 + index)
    MODULE_ART[index](doc, rng, index % 4)
    draw_route(doc, index % 4, night=index == 5)
    return doc.render()


def backdrop(index):
    """The module's colours alone, a thin strip stretched across the window."""
    doc = Doc(16, MODULE_H)
    # Drawn past the right edge: the rasteriser's few columns are all covered.
    ground(doc, GROUNDS[index], 32, MODULE_H)
    bands(doc, index, 32, False)
    return doc.render()


# -- The list's ends -------------------------------------------------------------------

END_H = 820  # room below the first and above the last level, so both can stand in the middle


def E(x, y):
    """End coordinates (origin at the centre, y up) to picture pixels."""
    return MODULE_W / 2 + x, END_H / 2 - y


def departures():
    """Below the runway: the hangar the journey starts from."""
    doc = Doc(MODULE_W, END_H)
    doc.add(el("rect", x=0, y=0, width=MODULE_W, height=END_H, fill=GRASS))
    mowing(doc, MODULE_W, END_H)
    x0, y0 = E(-380, 40)
    doc.add(el("rect", x=x0, y=y0, width=760, height=330, rx=40, fill=CONCRETE, stroke=shade(CONCRETE, 0.25),
               stroke_width=6))
    for x in range(int(x0) + 60, int(x0) + 760, 110):
        doc.add(el("rect", x=x, y=y0 + 20, width=6, height=290, fill=WHITE, opacity=0.25))
    # The hangar's open door faces the path.
    hx, hy = E(0, -120)
    doc.add(shadow(hx + 20, hy + 150, 300, 24, 0.2))
    doc.add(el("rect", x=hx - 280, y=hy - 40, width=560, height=190, rx=26, fill="#e6d8c2", stroke=OUTLINE,
               stroke_width=6))
    for i in range(1, 5):
        doc.add(el("rect", x=hx - 266, y=hy - 40 + i * 38, width=532, height=6, fill=shade("#e6d8c2", 0.18)))
    doc.add(el("rect", x=hx - 120, y=hy - 46, width=240, height=40, rx=10, fill=NAVY, stroke=OUTLINE,
               stroke_width=4))
    d = f"M{num(E(0, END_H / 2)[0])} {num(E(0, END_H / 2)[1])} L{num(E(0, 90)[0])} {num(E(0, 90)[1])}"
    doc.add(el("path", d=d, fill="none", stroke=NAVY, stroke_width=64, stroke_linecap="round", opacity=0.16))
    doc.add(el("path", d=d, fill="none", stroke=WHITE, stroke_width=46, stroke_linecap="round", opacity=0.34))
    doc.add(el("path", d=d, fill="none", stroke=CREAM, stroke_width=13, stroke_linecap="round",
               stroke_dasharray="30 26"))
    cx, cy = E(0, 90)
    doc.add(el("circle", cx=cx, cy=cy, r=30, fill=STAR, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=cx, cy=cy, r=12, fill=WHITE))
    rng = random.Random(7399)
    for _ in range(22):
        side = rng.choice((-1, 1))
        x, y = side * rng.uniform(460, 770), rng.uniform(-380, 380)
        tx, ty = E(x, y)
        r = rng.uniform(26, 44)
        doc.add(el("circle", cx=tx + r * 0.18, cy=ty + r * 0.22, r=r, fill=OUTLINE, opacity=0.18))
        doc.add(el("circle", cx=tx, cy=ty, r=r, fill="#3f8f45"))
        doc.add(el("circle", cx=tx - r * 0.3, cy=ty - r * 0.3, r=r * 0.45, fill=tint("#3f8f45", 0.25)))
    # The fence along the airport's edge.
    doc.add(el("line", x1=0, y1=END_H - 40, x2=MODULE_W, y2=END_H - 40, stroke="#8c93a3", stroke_width=6,
               stroke_dasharray="4 18", stroke_linecap="round"))
    return doc.render()


def destination():
    """Above the night sky: the golden star the last flight heads for."""
    doc = Doc(MODULE_W, END_H)
    doc.add(el("rect", x=0, y=0, width=MODULE_W, height=END_H, fill=NIGHT))
    rng = random.Random(7398)
    for _ in range(110):
        x, y = E(rng.uniform(-790, 790), rng.uniform(-400, 400))
        doc.add(el("circle", cx=x, cy=y, r=rng.uniform(2, 5.5), fill=CREAM, opacity=rng.uniform(0.4, 1.0)))
    d = f"M{num(E(0, -END_H / 2)[0])} {num(E(0, -END_H / 2)[1])} L{num(E(0, -60)[0])} {num(E(0, -60)[1])}"
    doc.add(el("path", d=d, fill="none", stroke=WHITE, stroke_width=46, stroke_linecap="round", opacity=0.22))
    doc.add(el("path", d=d, fill="none", stroke=STAR, stroke_width=13, stroke_linecap="round",
               stroke_dasharray="30 26"))
    cx, cy = E(0, 40)
    halo = doc.radial([(0, "#fff3b0", 0.9), (0.45, STAR, 0.45), (1, STAR, 0)])
    doc.add(el("circle", cx=cx, cy=cy, r=260, fill=halo))
    gold = doc.linear([(0, "#fff1a0"), (0.45, STAR), (1, "#f59a1b")])
    doc.add(el("polygon", points=star_shape(cx, cy + 12, 130, 62), fill=shade(GOLD, 0.5)))
    doc.add(el("polygon", points=star_shape(cx, cy, 130, 62), fill=gold, stroke=OUTLINE, stroke_width=8,
               stroke_linejoin="round"))
    doc.add(el("polygon", points=star_shape(cx - 10, cy - 14, 52, 24), fill=WHITE, opacity=0.45))
    return doc.render()


# -- The level widget ---------------------------------------------------------------

BADGE = 160


def badge(ring, face_top, face_bottom, rim):
    doc = Doc(BADGE, BADGE)
    c = BADGE / 2
    doc.add(el("circle", cx=c, cy=c + 6, r=72, fill=OUTLINE, opacity=0.3))
    doc.add(el("circle", cx=c, cy=c, r=72, fill=ring, stroke=OUTLINE, stroke_width=6))
    face = doc.linear([(0, face_top), (1, face_bottom)])
    doc.add(el("circle", cx=c, cy=c, r=56, fill=face, stroke=rim, stroke_width=4))
    doc.add(el("path", d=f"M{num(c - 46)} {num(c - 26)} Q{num(c)} {num(c - 72)} {num(c + 46)} {num(c - 26)}",
               fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round", opacity=0.5))
    return doc.render()


def star(size, fill_stops, outline=OUTLINE, opacity=1.0):
    doc = Doc(size, size)
    c = size / 2
    doc.add(el("polygon", points=star_shape(c, c + 3, c - 4, (c - 4) * 0.5), fill=OUTLINE, opacity=0.25 * opacity))
    doc.add(el("polygon", points=star_shape(c, c, c - 4, (c - 4) * 0.5), fill=doc.linear(fill_stops), stroke=outline,
               stroke_width=4, stroke_linejoin="round", opacity=opacity if opacity < 1 else None))
    doc.add(el("polygon", points=star_shape(c - 3, c - 4, (c - 4) * 0.38, (c - 4) * 0.18), fill=WHITE, opacity=0.5 * opacity))
    return doc.render()


def tag():
    doc = Doc(120, 44)
    doc.add(el("rect", x=2, y=5, width=116, height=37, rx=18, fill=OUTLINE, opacity=0.3))
    doc.add(el("rect", x=2, y=2, width=116, height=37, rx=18, fill=NAVY, stroke=CREAM, stroke_width=3))
    return doc.render()


def padlock(open_):
    doc = Doc(96, 96)
    metal = doc.linear([(0, "#eef1f6"), (1, "#9aa3b3")])
    if open_:
        shackle = "M30 46 V28 A18 18 0 0 1 66 28 V22"
        transform = "rotate(-28 66 46)"
    else:
        shackle = "M30 46 V30 A18 18 0 0 1 66 30 V46"
        transform = None
    doc.add(group([el("path", d=shackle, fill="none", stroke=OUTLINE, stroke_width=17, stroke_linecap="round")],
                  transform=transform))
    doc.add(group([el("path", d=shackle, fill="none", stroke=metal, stroke_width=9, stroke_linecap="round")],
                  transform=transform))
    body = doc.linear([(0, "#ffe08a"), (0.5, GOLD), (1, "#e98b14")])
    doc.add(el("rect", x=16, y=44, width=64, height=46, rx=12, fill=body, stroke=OUTLINE, stroke_width=5))
    doc.add(el("rect", x=24, y=50, width=48, height=8, rx=4, fill=WHITE, opacity=0.45))
    doc.add(el("circle", cx=48, cy=64, r=7, fill=NAVY))
    doc.add(el("rect", x=45, y=66, width=6, height=14, rx=3, fill=NAVY))
    return doc.render()


def glow():
    doc = Doc(300, 300)
    halo = doc.radial([(0, "#fff3b0", 0.0), (0.45, "#fff3b0", 0.0), (0.55, STAR, 0.85), (0.72, GOLD, 0.35),
                       (1, GOLD, 0)])
    doc.add(el("circle", cx=150, cy=150, r=150, fill=halo))
    return doc.render()


def pin():
    doc = Doc(124, 156)
    d = "M62 150 C 40 118, 8 96, 8 58 A54 54 0 0 1 116 58 C 116 96, 84 118, 62 150 Z"
    doc.add(el("ellipse", cx=62, cy=150, rx=20, ry=5, fill=OUTLINE, opacity=0.3))
    doc.add(el("path", d=d, fill=doc.linear([(0, "#ff7a80"), (1, "#d62f3a")]), stroke=OUTLINE, stroke_width=6,
               stroke_linejoin="round"))
    doc.add(el("circle", cx=62, cy=58, r=44, fill=CREAM, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d="M26 36 Q40 14 66 12", fill="none", stroke=WHITE, stroke_width=6, stroke_linecap="round",
               opacity=0.5))
    return doc.render()


LIVERIES = {"Blue": BLUE, "Green": GREEN, "Red": RED, "Orange": "#ff9a3c"}
ORIENTATIONS = {"Top": 0, "Right": 90, "Bottom": 180, "Left": 270}


def plane(livery, rotation):
    doc = Doc(128, 128)
    doc.add(group([shadow(70, 72, 38, 38, 0.16)]))
    doc.add(aircraft_top(64, 64, 112, livery, rotation=rotation))
    return doc.render()


# -- Pop-up art ---------------------------------------------------------------------

def coin_row_card():
    doc = Doc(520, 120)
    doc.add(el("rect", x=4, y=10, width=512, height=104, rx=52, fill=OUTLINE, opacity=0.12))
    doc.add(el("rect", x=4, y=4, width=512, height=104, rx=52, fill=WHITE, stroke="#d7c4a6", stroke_width=5))
    return doc.render()


def all_files():
    check_layouts()
    files = {}
    for i, name in enumerate(THEMES):
        files[f"Module{name}.svg"] = module_picture(i)
        files[f"Backdrop{name}.svg"] = backdrop(i)
    files["Departures.svg"] = departures()
    strip = Doc(16, END_H)
    strip.add(el("rect", x=0, y=0, width=32, height=END_H, fill=GRASS))
    mowing(strip, 32, END_H)
    files["BackdropDepartures.svg"] = strip.render()
    files["Destination.svg"] = destination()
    files["BadgeOpen.svg"] = badge(BLUE, "#fffaf2", "#eadfcc", "#c9b99e")
    files["BadgeCurrent.svg"] = badge(GOLD, "#fff1a8", STAR, "#e0a22a")
    files["BadgeLocked.svg"] = badge("#7d8aa3", "#d5dbe5", "#aeb8c8", "#8f9bb0")
    files["Star.svg"] = star(64, [(0, "#fff1a0"), (0.5, STAR), (1, "#f59a1b")])
    files["StarSocket.svg"] = star(64, [(0, "#55658a"), (1, "#3a4a6e")], outline=OUTLINE, opacity=0.75)
    files["FlightTag.svg"] = tag()
    files["Padlock.svg"] = padlock(False)
    files["PadlockOpen.svg"] = padlock(True)
    files["Glow.svg"] = glow()
    files["AvatarPin.svg"] = pin()
    for livery, colour in LIVERIES.items():
        for orient, angle in ORIENTATIONS.items():
            files[f"Plane{livery}{orient}.svg"] = plane(colour, angle)
    files["PanelLevel.svg"] = dialogs.panel(900, 1160)
    files["PanelLocked.svg"] = dialogs.panel(840, 900)
    files["CoinRow.svg"] = coin_row_card()
    return files


# -- The module template -------------------------------------------------------------

def module_template():
    sprite = lambda name: {"asset": f"UI/Map/{name}"}  # noqa: E731
    view = {
        "type": "ModuleView",
        "levelWidget": {"asset": "UI/Map/LevelWidget.prefab"},
        "image": {"ref": "Picture"},
        "sprites": [sprite(f"Module{name}.svg") for name in THEMES[:-1]],
        "endSprites": [sprite(f"Module{THEMES[-1]}.svg")],
        "backdrop": {"ref": "Backdrop"},
        "backdrops": [sprite(f"Backdrop{name}.svg") for name in THEMES[:-1]],
        "endBackdrop": sprite(f"Backdrop{THEMES[-1]}.svg"),
        "planes": {"ref": "Planes"},
    }
    for layout, name in enumerate(LAYOUT_NAMES):
        view[name] = map_widgets(layout)
    return {"root": {
        "name": "MapModule",
        "rect": {"sizeDelta": [MODULE_W, MODULE_H]},
        "components": [{"type": "LayoutElement", "preferredHeight": MODULE_H}, view],
        "children": [
            {"name": "Backdrop", "rect": {"stretch": True},
             "components": [{"type": "Image", "sprite": sprite("BackdropRunway.svg")}]},
            {"name": "Picture", "rect": {"sizeDelta": [MODULE_W, MODULE_H]},
             "components": [{"type": "Image", "sprite": sprite("ModuleRunway.svg")}]},
            {"name": "Planes", "rect": {"sizeDelta": [1080, MODULE_H]}},
        ],
    }}


def write_template(path, template):
    path.write_text(json.dumps(template, indent=2) + "\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    files = all_files()
    for name, text in sorted(files.items()):
        (OUT / name).write_text(text)
    write_template(OUT / "MapModule.prefab", module_template())
    print(f"{len(files)} pictures and MapModule.prefab written to {OUT}")


if __name__ == "__main__":
    main()
