#!/usr/bin/env python3
"""Writes the art of the three phase screens and their widgets.

    tools/art/phase_screens.py

content/UI/PhaseScreens/  bars, shutters, backgrounds and cards of the swap,
                          simulation and evaluation screens
content/UI/Widgets/       buttons, counters, door button, star effect and the
                          puzzle reward widget, shared by screens
content/coins-multi.svg   the pile of air coins (the reward icon key "coins-multi")

Every picture is drawn at the size its image takes on the 1080 x 1920
canvas, so the rasteriser never stretches rounded corners; the pieces that
are stretched across the window (bars, backgrounds, shutters) only change
along their height. The SVG files are the content; this is how they were drawn.
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from svg import Doc, el, group, mix, num, points  # noqa: E402

CONTENT = HERE.parent.parent / "content"

# The UI palette shared by the game's screens.
NAVY = "#1b2a4a"
NAVY_LIGHT = "#2c416c"
CREAM = "#f4ecdf"
GOLD = "#ffb52e"  # primary action
GREEN = "#3fcb5f"  # confirm
RED = "#f2474f"  # danger
BLUE = "#2f8df5"  # secondary
STAR = "#ffcf3f"  # stars and coins
SKY = "#9fdcff"
WHITE = "#ffffff"
GREY = "#8a93a6"
SLATE = "#5c6880"


def darker(colour, t):
    return mix(colour, "#000000", t)


def lighter(colour, t):
    return mix(colour, WHITE, t)


def star_points(cx, cy, outer, inner, tips=5, rotation=-90):
    pts = []
    for i in range(tips * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180 / tips)
        pts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points(pts)


def rounded_star_path(cx, cy, outer, inner, roundness=0.22):
    """A five-pointed star whose tips and valleys are softened with curves."""
    pts = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(-90 + i * 36)
        pts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    path = []
    n = len(pts)
    for i in range(n):
        prev, cur, nxt = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = (cur[0] + (prev[0] - cur[0]) * roundness, cur[1] + (prev[1] - cur[1]) * roundness)
        b = (cur[0] + (nxt[0] - cur[0]) * roundness, cur[1] + (nxt[1] - cur[1]) * roundness)
        path.append(("M" if i == 0 else "L") + f"{num(a[0])} {num(a[1])}")
        path.append(f"Q{num(cur[0])} {num(cur[1])} {num(b[0])} {num(b[1])}")
    return "".join(path) + "Z"


def shadowed_round_rect(doc, x, y, w, h, r, fill, stroke=None, stroke_width=0, shadow=10, shadow_opacity=0.3):
    doc.add(el("rect", x=x, y=y + shadow, width=w, height=h, rx=r, fill=NAVY, opacity=shadow_opacity))
    doc.add(el("rect", x=x, y=y, width=w, height=h, rx=r, fill=fill, stroke=stroke,
               stroke_width=stroke_width if stroke else None))


# -- Bars and shutters (stretched along the window's width) --------------------
#
# The rasteriser scales a picture uniformly and the renderer stretches the
# result, so these are drawn at their portrait size and every band runs past
# the left and right edges: no partly covered pixel column at either side.

STRETCHED_WIDTH = 1080


def band(doc, y, height, fill, opacity=None):
    doc.add(el("rect", x=-16, y=y, width=STRETCHED_WIDTH + 32, height=height, fill=fill, opacity=opacity))


def bar(top_edge):
    """The navy bar behind the counters (top) or the controls (bottom): 92%
    navy with a gold rim on the edge that faces the board."""
    doc = Doc(STRETCHED_WIDTH, 240)
    body = doc.linear([(0, "#22345a", 0.94), (1, NAVY, 0.92)] if top_edge else [(0, NAVY, 0.92), (1, "#22345a", 0.94)])
    band(doc, 0, 240, body)
    band(doc, 232 if top_edge else 0, 8, STAR)
    band(doc, 226 if top_edge else 8, 6, WHITE, 0.12)
    return doc


def bar_shade(downwards):
    """A soft shadow the bars cast onto the board."""
    doc = Doc(STRETCHED_WIDTH, 40)
    fill = doc.linear([(0, NAVY, 0.45), (1, NAVY, 0)] if downwards else [(0, NAVY, 0), (1, NAVY, 0.45)])
    band(doc, 0, 40, fill)
    return doc


def shutter(top):
    """One half of the closing shutter: a deep navy plate, a gold band where
    the halves meet."""
    doc = Doc(STRETCHED_WIDTH, 960)
    fill = doc.linear([(0, "#14203a"), (1, "#263b66")] if top else [(0, "#263b66"), (1, "#14203a")])
    band(doc, 0, 960, fill)
    for i in range(6):
        band(doc, 120 + i * 130 if top else 960 - 120 - i * 130 - 8, 8, WHITE, 0.05)
    edge = 930 if top else 0
    band(doc, edge, 30, STAR)
    band(doc, edge + (4 if top else 22), 4, WHITE, 0.45)
    band(doc, edge + (26 if top else 0), 4, "#c98a12")
    return doc


# -- Counters ------------------------------------------------------------------


def hud_chip(width, height):
    doc = Doc(width, height)
    fill = doc.linear([(0, "#34507f"), (1, "#243a63")])
    doc.add(el("rect", x=4, y=10, width=width - 8, height=height - 14, rx=40, fill="#0d162b", opacity=0.5))
    doc.add(el("rect", x=4, y=4, width=width - 8, height=height - 14, rx=40, fill=fill, stroke="#4b6aa3",
               stroke_width=3))
    doc.add(el("rect", x=34, y=14, width=width - 68, height=12, rx=6, fill=WHITE, opacity=0.14))
    return doc


def icon_clock():
    doc = Doc(128, 128)
    face = doc.radial([(0, WHITE), (1, "#dbeeff")], cx=40, cy=35, r=70)
    doc.add(el("circle", cx=64, cy=68, r=52, fill=NAVY, opacity=0.35))
    doc.add(el("rect", x=54, y=4, width=20, height=16, rx=5, fill=STAR, stroke=NAVY, stroke_width=4))
    doc.add(el("circle", cx=64, cy=64, r=50, fill=face, stroke=NAVY, stroke_width=7))
    for i in range(12):
        a = math.radians(i * 30)
        r1, r2 = (38, 44) if i % 3 else (33, 44)
        doc.add(el("line", x1=64 + r1 * math.sin(a), y1=64 - r1 * math.cos(a), x2=64 + r2 * math.sin(a),
                   y2=64 - r2 * math.cos(a), stroke=NAVY, stroke_width=4, stroke_linecap="round"))
    doc.add(el("path", d="M64 64L64 30", stroke=NAVY, stroke_width=7, stroke_linecap="round"))
    doc.add(el("path", d="M64 64L86 76", stroke=RED, stroke_width=7, stroke_linecap="round"))
    doc.add(el("circle", cx=64, cy=64, r=7, fill=NAVY))
    return doc


def icon_swap():
    doc = Doc(128, 128)
    doc.add(el("circle", cx=64, cy=64, r=58, fill=BLUE, stroke=NAVY, stroke_width=6))
    arrow = "M30 50H82V34L104 56L82 78V62H30Z"
    back = "M98 78H46V94L24 72L46 50V66H98Z"
    doc.add(el("path", d=arrow, fill=WHITE, stroke=NAVY, stroke_width=4, stroke_linejoin="round",
               transform="translate(0 -6)"))
    doc.add(el("path", d=back, fill=STAR, stroke=NAVY, stroke_width=4, stroke_linejoin="round",
               transform="translate(0 6)"))
    return doc


def icon_key():
    doc = Doc(128, 128)
    metal = doc.linear([(0, "#fff0a0"), (0.5, STAR), (1, "#e39a1c")], x1=0, y1=0, x2=100, y2=100)
    g = []
    g.append(el("circle", cx=40, cy=44, r=28, fill=metal, stroke=NAVY, stroke_width=6))
    g.append(el("circle", cx=40, cy=44, r=11, fill=NAVY))
    g.append(el("path", d="M60 60L108 108L98 118L90 110L82 118L74 110L80 104L52 76Z", fill=metal, stroke=NAVY,
                stroke_width=6, stroke_linejoin="round"))
    g.append(el("ellipse", cx=32, cy=32, rx=9, ry=5, fill=WHITE, opacity=0.7, transform="rotate(-35 32 32)"))
    doc.add(group(g, transform="translate(0 -4)"))
    return doc


# -- Buttons -------------------------------------------------------------------


def round_face(colour):
    """A round button face with a rim and a drop shadow (176 x 176 with the shadow)."""
    doc = Doc(176, 176)
    face = doc.linear([(0, lighter(colour, 0.25)), (0.55, colour), (1, darker(colour, 0.18))])
    doc.add(el("circle", cx=88, cy=96, r=80, fill=NAVY, opacity=0.45))
    doc.add(el("circle", cx=88, cy=86, r=80, fill=darker(colour, 0.35)))
    doc.add(el("circle", cx=88, cy=82, r=76, fill=face, stroke=lighter(colour, 0.35), stroke_width=4))
    doc.add(el("ellipse", cx=88, cy=36, rx=44, ry=14, fill=WHITE, opacity=0.28))
    return doc


def round_face_playing():
    """The pause toggle's face while paused: green, with the play triangle."""
    doc = round_face(GREEN)
    doc.add(el("path", d="M70 46Q70 38 78 42L124 74Q130 80 124 86L78 118Q70 122 70 114Z", fill=WHITE, stroke=NAVY,
               stroke_width=5, stroke_linejoin="round"))
    return doc


def pill_face(colour, width=440, height=176):
    doc = Doc(width, height)
    r = (height - 24) / 2
    face = doc.linear([(0, lighter(colour, 0.28)), (0.55, colour), (1, darker(colour, 0.12))])
    doc.add(el("rect", x=6, y=18, width=width - 12, height=height - 24, rx=r, fill=NAVY, opacity=0.45))
    doc.add(el("rect", x=6, y=10, width=width - 12, height=height - 24, rx=r, fill=darker(colour, 0.3)))
    doc.add(el("rect", x=6, y=4, width=width - 12, height=height - 26, rx=r - 2, fill=face,
               stroke=lighter(colour, 0.4), stroke_width=4))
    doc.add(el("rect", x=r, y=14, width=width - 2 * r, height=16, rx=8, fill=WHITE, opacity=0.35))
    return doc


def icon_doc():
    return Doc(128, 128)


def icon_help():
    doc = icon_doc()
    d = ("M40 46Q40 18 64 18Q90 18 90 44Q90 60 76 68Q68 73 68 82V86H56V78Q56 64 68 57Q76 52 76 44Q76 32 64 32"
         "Q54 32 54 46Z")
    doc.add(el("path", d=d, fill=WHITE, stroke=NAVY, stroke_width=4, stroke_linejoin="round"))
    doc.add(el("circle", cx=62, cy=104, r=10, fill=WHITE, stroke=NAVY, stroke_width=4))
    return doc


def icon_undo():
    doc = icon_doc()
    d = "M30 54A38 38 0 1 1 52 98"
    doc.add(el("path", d=d, fill="none", stroke=NAVY, stroke_width=24, stroke_linecap="round",
               transform="translate(2 4)", opacity=0.35))
    doc.add(el("path", d=d, fill="none", stroke=WHITE, stroke_width=16, stroke_linecap="round"))
    doc.add(el("polygon", points=points([(8, 46), (46, 32), (38, 72)]), fill=WHITE, stroke=NAVY,
               stroke_width=4, stroke_linejoin="round"))
    return doc


def icon_gear():
    doc = icon_doc()
    teeth = []
    for i in range(8):
        teeth.append(el("rect", x=54, y=6, width=20, height=30, rx=5, fill=WHITE, stroke=NAVY, stroke_width=4,
                        transform=f"rotate({i * 45} 64 64)"))
    doc.add(*teeth)
    doc.add(el("circle", cx=64, cy=64, r=40, fill=WHITE, stroke=NAVY, stroke_width=4))
    doc.add(el("circle", cx=64, cy=64, r=16, fill=BLUE, stroke=NAVY, stroke_width=5))
    return doc


def icon_play(colour=WHITE):
    doc = icon_doc()
    doc.add(el("path", d="M40 22Q40 14 48 18L104 58Q110 64 104 70L48 110Q40 114 40 106Z", fill=colour,
               stroke=NAVY, stroke_width=5, stroke_linejoin="round"))
    return doc


def icon_pause():
    doc = icon_doc()
    for x in (30, 74):
        doc.add(el("rect", x=x, y=20, width=26, height=88, rx=9, fill=WHITE, stroke=NAVY, stroke_width=5))
    return doc


def icon_replay():
    doc = icon_doc()
    d = "M98 50A38 38 0 1 0 100 80"
    doc.add(el("path", d=d, fill="none", stroke=NAVY, stroke_width=24, stroke_linecap="round", opacity=0.3,
               transform="translate(0 4)"))
    doc.add(el("path", d=d, fill="none", stroke=WHITE, stroke_width=16, stroke_linecap="round"))
    doc.add(el("polygon", points=points([(120, 24), (114, 66), (78, 48)]), fill=WHITE, stroke=NAVY, stroke_width=4,
               stroke_linejoin="round"))
    return doc


def icon_cart():
    doc = icon_doc()
    doc.add(el("path", d="M8 24H28L42 84H104L116 40H34", fill="none", stroke=NAVY, stroke_width=16,
               stroke_linecap="round", stroke_linejoin="round"))
    doc.add(el("path", d="M8 24H28L42 84H104L116 40H34", fill="none", stroke=WHITE, stroke_width=9,
               stroke_linecap="round", stroke_linejoin="round"))
    doc.add(el("path", d="M38 46H112L102 78H46Z", fill=WHITE, opacity=0.55))
    for cx in (50, 96):
        doc.add(el("circle", cx=cx, cy=104, r=11, fill=WHITE, stroke=NAVY, stroke_width=5))
    return doc


def icon_map():
    doc = icon_doc()
    paper = "M12 28L44 16L84 28L116 16V100L84 112L44 100L12 112Z"
    doc.add(el("path", d=paper, fill=CREAM, stroke=NAVY, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("path", d="M44 16V100M84 28V112", stroke=NAVY, stroke_width=4, opacity=0.5))
    doc.add(el("path", d="M26 84Q44 60 62 74T102 44", fill="none", stroke=RED, stroke_width=5,
               stroke_linecap="round"))
    doc.add(el("circle", cx=102, cy=44, r=8, fill=RED, stroke=NAVY, stroke_width=3))
    return doc


def badge():
    doc = Doc(72, 72)
    doc.add(el("circle", cx=36, cy=40, r=32, fill=NAVY, opacity=0.4))
    doc.add(el("circle", cx=36, cy=36, r=32, fill=STAR, stroke=NAVY, stroke_width=5))
    doc.add(el("ellipse", cx=36, cy=18, rx=16, ry=6, fill=WHITE, opacity=0.5))
    return doc


def door_pill():
    doc = Doc(440, 112)
    face = doc.linear([(0, "#fffaf0"), (1, "#e9dcc6")])
    doc.add(el("rect", x=4, y=14, width=432, height=94, rx=47, fill=NAVY, opacity=0.45))
    doc.add(el("rect", x=4, y=4, width=432, height=94, rx=47, fill=face, stroke=NAVY, stroke_width=5))
    doc.add(el("rect", x=40, y=14, width=360, height=12, rx=6, fill=WHITE, opacity=0.7))
    return doc


# -- Stars and rewards ---------------------------------------------------------


def big_star():
    doc = Doc(256, 256)
    body = doc.radial([(0, "#fff6c0"), (0.45, STAR), (1, "#f0960e")], cx=45, cy=35, r=75)
    doc.add(el("path", d=rounded_star_path(128, 140, 118, 54), fill=NAVY, opacity=0.35))
    doc.add(el("path", d=rounded_star_path(128, 132, 118, 54), fill=body, stroke="#a8580a", stroke_width=7,
               stroke_linejoin="round"))
    doc.add(el("path", d=rounded_star_path(128, 132, 84, 38), fill="none", stroke=WHITE, stroke_width=5,
               opacity=0.45))
    doc.add(el("ellipse", cx=98, cy=86, rx=22, ry=11, fill=WHITE, opacity=0.75, transform="rotate(-30 98 86)"))
    return doc


def star_socket(colour, rim):
    doc = Doc(256, 256)
    doc.add(el("path", d=rounded_star_path(128, 134, 118, 54), fill=colour, stroke=rim, stroke_width=7,
               stroke_linejoin="round"))
    doc.add(el("path", d=rounded_star_path(128, 140, 96, 44), fill=NAVY, opacity=0.18))
    return doc


def star_beam():
    doc = Doc(320, 320)
    glow = doc.radial([(0, "#fff6c8", 0.95), (0.5, STAR, 0.35), (1, STAR, 0)])
    doc.add(el("circle", cx=160, cy=160, r=158, fill=glow))
    rays = []
    for i in range(12):
        rays.append(el("polygon", points=points([(160, 160), (150, 8), (170, 8)]), fill=WHITE, opacity=0.45,
                       transform=f"rotate({i * 30} 160 160)"))
    doc.add(*rays)
    return doc


def star_badge(count):
    """The ribbon at the top of a reward card, with one, two or three stars."""
    doc = Doc(220, 84)
    body = doc.linear([(0, "#35558c"), (1, NAVY)])
    doc.add(el("path", d="M6 18H40V78L23 66L6 78Z", fill="#14203a"))
    doc.add(el("path", d="M214 18H180V78L197 66L214 78Z", fill="#14203a"))
    doc.add(el("rect", x=22, y=6, width=176, height=64, rx=32, fill=body, stroke=STAR, stroke_width=4))
    xs = {1: [110], 2: [86, 134], 3: [66, 110, 154]}[count]
    for x in xs:
        doc.add(el("path", d=rounded_star_path(x, 40, 24, 11), fill=STAR, stroke="#a8580a", stroke_width=3,
                   stroke_linejoin="round"))
    return doc


def reward_card(collected):
    doc = Doc(250, 320)
    if collected:
        fill = doc.linear([(0, "#fff7d6"), (1, "#ffe08a")])
        stroke = "#e39a1c"
    else:
        fill = doc.linear([(0, WHITE), (1, "#e8edf5")])
        stroke = "#b9c3d6"
    doc.add(el("rect", x=6, y=30, width=238, height=282, rx=34, fill=NAVY, opacity=0.25))
    doc.add(el("rect", x=6, y=22, width=238, height=282, rx=34, fill=fill, stroke=stroke, stroke_width=5))
    doc.add(el("rect", x=26, y=224, width=198, height=62, rx=31, fill=NAVY, opacity=0.08))
    return doc


def checkmark():
    doc = Doc(96, 96)
    doc.add(el("circle", cx=48, cy=52, r=42, fill=NAVY, opacity=0.35))
    doc.add(el("circle", cx=48, cy=48, r=42, fill=GREEN, stroke=WHITE, stroke_width=6))
    doc.add(el("path", d="M26 50L42 66L72 34", fill="none", stroke=WHITE, stroke_width=11, stroke_linecap="round",
               stroke_linejoin="round"))
    return doc


def coin(doc, cx, cy, r, tilt=0.38):
    """One gold coin seen from slightly above: its rim, then its face."""
    ry = r * tilt
    edge = doc.linear([(0, "#f5a623"), (1, "#b86b0b")])
    face = doc.radial([(0, "#fff3b0"), (0.6, STAR), (1, "#eaa01e")], cx=40, cy=35, r=70)
    parts = [
        el("rect", x=cx - r, y=cy, width=2 * r, height=r * 0.28, fill=edge),
        el("ellipse", cx=cx, cy=cy + r * 0.28, rx=r, ry=ry, fill=edge, stroke="#7a4508", stroke_width=3),
        el("ellipse", cx=cx, cy=cy, rx=r, ry=ry, fill=face, stroke="#a8580a", stroke_width=3),
        el("ellipse", cx=cx, cy=cy, rx=r * 0.62, ry=ry * 0.62, fill="none", stroke="#fff6cf", stroke_width=3,
           opacity=0.8),
    ]
    return parts


def coins_multi():
    doc = Doc(160, 160)
    doc.add(el("ellipse", cx=80, cy=140, rx=66, ry=12, fill=NAVY, opacity=0.25))
    stacks = [(46, 4), (112, 3), (80, 5)]
    for x, height in stacks:
        base = 132 if x != 80 else 138
        for level in range(height):
            doc.add(*coin(doc, x, base - level * 13 - 10, 30))
    # One coin stood up in front, face on.
    face = doc.radial([(0, "#fff3b0"), (0.6, STAR), (1, "#eaa01e")], cx=40, cy=35, r=70)
    doc.add(el("circle", cx=118, cy=108, r=27, fill="#b86b0b"))
    doc.add(el("circle", cx=116, cy=106, r=27, fill=face, stroke="#a8580a", stroke_width=3))
    doc.add(el("path", d=rounded_star_path(116, 107, 14, 6.5), fill="#f5a623", stroke="#a8580a", stroke_width=2))
    doc.add(el("ellipse", cx=106, cy=94, rx=8, ry=4, fill=WHITE, opacity=0.8, transform="rotate(-30 106 94)"))
    return doc


# -- Evaluation backgrounds and cards ------------------------------------------


def sky_background():
    doc = Doc(STRETCHED_WIDTH, 1920)
    band(doc, -16, 1952, doc.linear([(0, "#5cb8f0"), (0.55, SKY), (1, "#e4f6ff")]))
    return doc


def failure_background():
    doc = Doc(STRETCHED_WIDTH, 1920)
    band(doc, -16, 1952, doc.linear([(0, "#3b465c"), (0.6, SLATE), (1, "#7b879c")]))
    return doc


def rays(colour, opacity):
    """A sunburst that fades out before the edges of its box: each ray is
    drawn in four lengths, shorter ones on top, so it is brightest inside."""
    doc = Doc(1600, 1600)
    glow = doc.radial([(0, WHITE, 0.4), (0.4, WHITE, 0.12), (1, WHITE, 0)])
    rays_out = []
    for length, share in ((760, 0.35), (600, 0.55), (440, 0.8), (280, 1.0)):
        half = 60 * length / 760
        for i in range(16):
            rays_out.append(el("polygon", points=points([(800, 800), (800 - half, 800 - length),
                                                          (800 + half, 800 - length)]),
                               fill=colour, opacity=opacity * share, transform=f"rotate({i * 22.5} 800 800)"))
    doc.add(*rays_out)
    doc.add(el("circle", cx=800, cy=800, r=560, fill=glow))
    return doc


def clouds(colour, width=3600, height=500):
    """A bank of clouds wide enough for a wide window, opaque so that the
    puffs do not show where they overlap."""
    doc = Doc(width, height)
    puffs = []
    x = 60
    i = 0
    while x < width - 60:
        radius = (150, 120, 175, 135, 160)[i % 5]
        puffs.append((x, 330 - (i % 3) * 40, radius))
        x += 190 + (i % 4) * 25
        i += 1
    doc.add(el("rect", x=puffs[0][0], y=330, width=puffs[-1][0] - puffs[0][0], height=height - 330, fill=colour))
    for cx, cy, r in puffs:
        doc.add(el("circle", cx=cx, cy=cy, r=r, fill=colour))
    return doc


def rain_cloud():
    doc = Doc(420, 300)
    body = "#9aa5b8"
    for x, y in [(120, 200), (200, 210), (280, 200), (170, 170)]:
        doc.add(el("line", x1=x, y1=y + 20, x2=x - 16, y2=y + 70, stroke=SKY, stroke_width=10, stroke_linecap="round",
                   opacity=0.7))
    doc.add(el("ellipse", cx=210, cy=170, rx=170, ry=48, fill=NAVY, opacity=0.25))
    for cx, cy, r in [(110, 130, 60), (190, 95, 80), (290, 120, 66), (340, 150, 44), (70, 160, 38)]:
        doc.add(el("circle", cx=cx, cy=cy, r=r, fill=body))
    doc.add(el("rect", x=60, y=130, width=300, height=50, rx=25, fill=body))
    doc.add(el("ellipse", cx=170, cy=70, rx=40, ry=14, fill=WHITE, opacity=0.35))
    return doc


def card(fill_top, fill_bottom, rim):
    doc = Doc(940, 1280)
    fill = doc.linear([(0, fill_top), (1, fill_bottom)])
    doc.add(el("rect", x=10, y=34, width=920, height=1236, rx=60, fill=NAVY, opacity=0.35))
    doc.add(el("rect", x=10, y=14, width=920, height=1236, rx=60, fill=fill, stroke=rim, stroke_width=8))
    doc.add(el("rect", x=60, y=32, width=820, height=16, rx=8, fill=WHITE, opacity=0.55))
    return doc


def ribbon(body_colour, tail_colour, rim):
    doc = Doc(900, 200)
    body = doc.linear([(0, lighter(body_colour, 0.25)), (1, darker(body_colour, 0.08))])
    tail = darker(tail_colour, 0.1)
    doc.add(el("path", d="M10 60H150V170H10L56 115Z", fill=tail, stroke=rim, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("path", d="M890 60H750V170H890L844 115Z", fill=tail, stroke=rim, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("path", d="M110 150L150 170V150Z", fill=darker(tail_colour, 0.4)))
    doc.add(el("path", d="M790 150L750 170V150Z", fill=darker(tail_colour, 0.4)))
    doc.add(el("path", d="M110 30Q450 6 790 30V150Q450 126 110 150Z", fill=body, stroke=rim, stroke_width=6,
               stroke_linejoin="round"))
    doc.add(el("path", d="M140 46Q450 26 760 46", fill="none", stroke=WHITE, stroke_width=6, opacity=0.4,
               stroke_linecap="round"))
    return doc


def suggestion_panel():
    doc = Doc(820, 360)
    fill = doc.linear([(0, "#eef3fa"), (1, "#dce4f0")])
    doc.add(el("rect", x=4, y=4, width=812, height=352, rx=40, fill=fill, stroke="#a9b6cc", stroke_width=4))
    return doc


def item_slot():
    doc = Doc(150, 150)
    face = doc.radial([(0, WHITE), (1, "#e4ebf5")], cx=40, cy=35, r=70)
    doc.add(el("circle", cx=75, cy=81, r=66, fill=NAVY, opacity=0.25))
    doc.add(el("circle", cx=75, cy=75, r=66, fill=face, stroke=BLUE, stroke_width=5))
    return doc


def all_files():
    widgets = {
        "ChipLarge.svg": hud_chip(380, 176),
        "ChipMedium.svg": hud_chip(320, 176),
        "ChipSmall.svg": hud_chip(300, 176),
        "IconClock.svg": icon_clock(),
        "IconSwap.svg": icon_swap(),
        "IconKey.svg": icon_key(),
        "RoundBlue.svg": round_face(BLUE),
        "RoundGreen.svg": round_face(GREEN),
        "RoundGold.svg": round_face(GOLD),
        "RoundGrey.svg": round_face(GREY),
        "RoundGreenPlay.svg": round_face_playing(),
        "PillGold.svg": pill_face(GOLD),
        "PillGreen.svg": pill_face(GREEN),
        "PillBlue.svg": pill_face(BLUE),
        "PillGrey.svg": pill_face(GREY),
        "IconHelp.svg": icon_help(),
        "IconUndo.svg": icon_undo(),
        "IconGear.svg": icon_gear(),
        "IconPlay.svg": icon_play(),
        "IconPlayNavy.svg": icon_play(NAVY),
        "IconPause.svg": icon_pause(),
        "IconReplay.svg": icon_replay(),
        "IconCart.svg": icon_cart(),
        "IconMap.svg": icon_map(),
        "Badge.svg": badge(),
        "DoorPill.svg": door_pill(),
        "StarBig.svg": big_star(),
        "StarBeam.svg": star_beam(),
        "StarBadge1.svg": star_badge(1),
        "StarBadge2.svg": star_badge(2),
        "StarBadge3.svg": star_badge(3),
        "RewardCard.svg": reward_card(False),
        "RewardCardCollected.svg": reward_card(True),
        "Checkmark.svg": checkmark(),
    }
    screens = {
        "BarTop.svg": bar(True),
        "BarBottom.svg": bar(False),
        "BarShadeDown.svg": bar_shade(True),
        "BarShadeUp.svg": bar_shade(False),
        "ShutterTop.svg": shutter(True),
        "ShutterBottom.svg": shutter(False),
        "SkyBackground.svg": sky_background(),
        "FailureBackground.svg": failure_background(),
        "Rays.svg": rays(WHITE, 0.16),
        "CloudsWhite.svg": clouds("#f7fcff"),
        "CloudsGrey.svg": clouds("#8b96aa"),
        "RainCloud.svg": rain_cloud(),
        "CardCream.svg": card("#fbf6ec", CREAM, "#e3cfa8"),
        "CardMuted.svg": card("#e7ebf1", "#d3d9e3", "#9aa6ba"),
        "RibbonGold.svg": ribbon(STAR, RED, "#a8580a"),
        "RibbonGrey.svg": ribbon("#9aa5b8", "#6c7890", "#4a5468"),
        "StarSocket.svg": star_socket("#e6dcc8", "#cbb893"),
        "StarSocketGrey.svg": star_socket("#b9c1ce", "#8e99ad"),
        "SuggestionPanel.svg": suggestion_panel(),
        "ItemSlot.svg": item_slot(),
    }
    files = {}
    files.update({f"UI/Widgets/{name}": doc for name, doc in widgets.items()})
    files.update({f"UI/PhaseScreens/{name}": doc for name, doc in screens.items()})
    files["coins-multi.svg"] = coins_multi()
    return files


def main():
    files = all_files()
    for name, doc in sorted(files.items()):
        path = CONTENT / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(doc.render())
    print(f"{len(files)} pictures written under {CONTENT}")


if __name__ == "__main__":
    main()
