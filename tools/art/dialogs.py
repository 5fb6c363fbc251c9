#!/usr/bin/env python3
"""Writes the dialog art under content/UI/Dialogs.

    tools/art/dialogs.py

Panels, ribbons and buttons are drawn at the size they take on the canvas
(the templates give their rectangles the same sizes), so corners stay round;
icons are 128 x 128 like the board's. The SVG files are the content; this
script is how they were drawn.
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from svg import OUTLINE, Doc, el, group, num, shade, tint  # noqa: E402

OUT = HERE.parent.parent / "content" / "UI" / "Dialogs"

CREAM = "#f4ecdf"
GREEN = "#3fcb5f"
RED = "#f2474f"
BLUE = "#2f8df5"
GOLD = "#ffb52e"
NAVY = "#1b2a4a"
WHITE = "#ffffff"

# Panel sizes (canvas units) of the dialogs that use them.
PANELS = {
    "Confirmation": (900, 860),
    "Settings": (920, 1200),
    "Hint": (960, 1400),
    "Energy": (840, 1040),
    "LevelUp": (920, 760),
}

BUTTON = (380, 150)
WIDE_BUTTON = (640, 150)
OUTLINE_WIDTH = 6


def rounded_rect(x, y, w, h, r, **values):
    return el("rect", x=x, y=y, width=w, height=h, rx=r, ry=r, **values)


# -- Panels --------------------------------------------------------------------

def panel(width, height):
    """Cream card with a soft shadow under it; the body leaves room for it."""
    doc = Doc(width, height)
    side, top, bottom = 14, 8, 34
    w, h = width - 2 * side, height - top - bottom
    radius = 60
    # A soft shadow: rings of falling opacity, no filters.
    for i, alpha in enumerate((0.10, 0.08, 0.06, 0.05)):
        grow = 3 + i * 4
        doc.add(rounded_rect(side - grow, top + 10 + i * 5, w + 2 * grow, h + grow, radius + grow,
                             fill=OUTLINE, opacity=alpha))
    face = doc.linear([(0, "#fffaf2"), (0.5, CREAM), (1, "#ebdfcb")])
    doc.add(rounded_rect(side, top, w, h, radius, fill=face, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH))
    inset = 22
    doc.add(rounded_rect(side + inset, top + inset, w - 2 * inset, h - 2 * inset, radius - inset,
                         fill="none", stroke="#dccbb0", stroke_width=4, opacity=0.8))
    doc.add(rounded_rect(side + 70, top + 12, w - 140, 10, 5, fill=WHITE, opacity=0.75))
    return doc.render()


# -- Ribbons -------------------------------------------------------------------

def ribbon(colour, width=660, height=160):
    """A banner with swallow-tailed ends set back and lower. The band's
    middle is 14 above the middle of the picture, whatever its size."""
    doc = Doc(width, height)
    band_top, band_h = 8, height - 44
    tail_w, drop = 120, 30
    dark = shade(colour, 0.35)
    for left in (True, False):
        outer = 2 if left else width - 2
        inner = outer + tail_w if left else outer - tail_w
        notch = outer + 36 if left else outer - 36
        y0, y1 = band_top + drop, band_top + drop + band_h - 16
        pts = [(inner, y0), (outer, y0), (notch, (y0 + y1) / 2), (outer, y1), (inner, y1)]
        doc.add(el("polygon", points=" ".join(f"{num(x)},{num(y)}" for x, y in pts),
                   fill=dark, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH, stroke_linejoin="round"))
    x = tail_w - 40
    face = doc.linear([(0, tint(colour, 0.25)), (0.55, colour), (1, shade(colour, 0.12))])
    doc.add(rounded_rect(x, band_top, width - 2 * x, band_h, 22, fill=face, stroke=OUTLINE,
                         stroke_width=OUTLINE_WIDTH))
    doc.add(rounded_rect(x + 34, band_top + 14, width - 2 * x - 68, 12, 6, fill=WHITE, opacity=0.45))
    return doc.render()


# -- Buttons -------------------------------------------------------------------

def button(colour, width, height):
    """A chunky pill with a lip below; the face is the top 128."""
    doc = Doc(width, height)
    x, y = 4, 4
    w, h = width - 8, height - 16
    r = h / 2
    lip = shade(colour, 0.4)
    doc.add(rounded_rect(x, y + 10, w, h, r, fill=lip, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH))
    face = doc.linear([(0, tint(colour, 0.28)), (0.6, colour), (1, shade(colour, 0.1))])
    doc.add(rounded_rect(x, y, w, h, r, fill=face, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH))
    doc.add(rounded_rect(x + r * 0.7, y + 14, w - r * 1.4, 16, 8, fill=WHITE, opacity=0.5))
    return doc.render()


def close_button():
    size = 120
    doc = Doc(size, size)
    c = size / 2
    doc.add(el("circle", cx=c, cy=c + 5, r=52, fill=shade(RED, 0.4), stroke=OUTLINE, stroke_width=OUTLINE_WIDTH))
    face = doc.linear([(0, tint(RED, 0.3)), (1, RED)])
    doc.add(el("circle", cx=c, cy=c, r=52, fill=face, stroke=OUTLINE, stroke_width=OUTLINE_WIDTH))
    d = 18
    for a, b in (((c - d, c - d), (c + d, c + d)), ((c + d, c - d), (c - d, c + d))):
        doc.add(el("line", x1=a[0], y1=a[1], x2=b[0], y2=b[1], stroke=WHITE, stroke_width=15,
                   stroke_linecap="round"))
    return doc.render()


# -- Icons (128 x 128) ----------------------------------------------------------

def badge(doc, colour):
    face = doc.linear([(0, tint(colour, 0.3)), (1, colour)])
    doc.add(el("circle", cx=64, cy=67, r=56, fill=shade(colour, 0.4), stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=64, cy=62, r=56, fill=face, stroke=OUTLINE, stroke_width=5))


def icon_music():
    doc = Doc(128, 128)
    badge(doc, BLUE)
    doc.add(el("path", d="M52 36 L92 28 L92 80", fill="none", stroke=WHITE, stroke_width=10, stroke_linejoin="round",
               stroke_linecap="round"))
    doc.add(el("line", x1=52, y1=36, x2=52, y2=88, stroke=WHITE, stroke_width=10, stroke_linecap="round"))
    doc.add(el("ellipse", cx=42, cy=90, rx=14, ry=11, fill=WHITE))
    doc.add(el("ellipse", cx=82, cy=82, rx=14, ry=11, fill=WHITE))
    return doc.render()


def icon_sound():
    doc = Doc(128, 128)
    badge(doc, BLUE)
    doc.add(el("polygon", points="30,50 46,50 66,32 66,92 46,74 30,74", fill=WHITE, stroke_linejoin="round"))
    for r, alpha in ((16, 1), (30, 0.85)):
        doc.add(el("path", d=f"M{num(74 + r * 0.3)} {num(62 - r)} Q{num(74 + r * 1.25)} 62 {num(74 + r * 0.3)} {num(62 + r)}",
                   fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=alpha))
    return doc.render()


def icon_help():
    doc = Doc(128, 128)
    badge(doc, BLUE)
    doc.add(el("path", d="M46 48 Q46 28 64 28 Q84 28 84 46 Q84 58 70 64 Q64 67 64 76", fill="none", stroke=WHITE,
               stroke_width=12, stroke_linecap="round", stroke_linejoin="round"))
    doc.add(el("circle", cx=64, cy=96, r=8, fill=WHITE))
    return doc.render()


def icon_shop():
    doc = Doc(128, 128)
    badge(doc, GOLD)
    # A gem.
    doc.add(el("polygon", points="40,50 52,34 76,34 88,50 64,90", fill="#7fe3ff", stroke=NAVY, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("polygon", points="40,50 88,50 64,90", fill="#36b6e8", stroke=NAVY, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("polygon", points="52,34 58,50 70,50 76,34", fill="#c6f4ff"))
    return doc.render()


def icon_voucher():
    doc = Doc(128, 128)
    badge(doc, BLUE)
    doc.add(el("path", d="M26 44 H102 V56 Q94 62 102 68 V80 H26 V68 Q34 62 26 56 Z", fill=WHITE, stroke=NAVY,
               stroke_width=4, stroke_linejoin="round"))
    doc.add(el("line", x1=50, y1=46, x2=50, y2=78, stroke=BLUE, stroke_width=4, stroke_dasharray="5 5"))
    doc.add(el("circle", cx=76, cy=62, r=9, fill=GOLD, stroke=NAVY, stroke_width=3))
    return doc.render()


def icon_like():
    doc = Doc(128, 128)
    badge(doc, BLUE)
    doc.add(el("path", d="M64 94 C34 74 28 60 32 48 C36 36 54 32 64 46 C74 32 92 36 96 48 C100 60 94 74 64 94 Z",
               fill=WHITE))
    return doc.render()


def icon_language():
    doc = Doc(128, 128)
    badge(doc, BLUE)
    doc.add(el("circle", cx=64, cy=62, r=32, fill="none", stroke=WHITE, stroke_width=7))
    doc.add(el("ellipse", cx=64, cy=62, rx=13, ry=32, fill="none", stroke=WHITE, stroke_width=6))
    doc.add(el("path", d="M32 62 H96 M38 46 H90 M38 78 H90", fill="none", stroke=WHITE, stroke_width=5,
               stroke_linecap="round"))
    return doc.render()


def icon_abort():
    doc = Doc(128, 128)
    badge(doc, RED)
    doc.add(rounded_rect(38, 30, 36, 64, 4, fill="none", stroke=WHITE, stroke_width=8))
    doc.add(el("path", d="M60 62 H98 M86 50 L98 62 L86 74", fill="none", stroke=WHITE, stroke_width=10,
               stroke_linecap="round", stroke_linejoin="round"))
    return doc.render()


def icon_advert():
    doc = Doc(128, 128)
    doc.add(rounded_rect(10, 22, 108, 76, 14, fill=NAVY, stroke=OUTLINE, stroke_width=4))
    doc.add(rounded_rect(18, 30, 92, 60, 8, fill="#34507f"))
    doc.add(el("polygon", points="54,44 82,60 54,76", fill=WHITE, stroke_linejoin="round"))
    doc.add(rounded_rect(44, 100, 40, 8, 4, fill=NAVY))
    return doc.render()


def icon_question():
    doc = Doc(128, 128)
    badge(doc, BLUE)
    doc.add(el("path", d="M46 48 Q46 28 64 28 Q84 28 84 46 Q84 58 70 64 Q64 67 64 76", fill="none", stroke=WHITE,
               stroke_width=12, stroke_linecap="round", stroke_linejoin="round"))
    doc.add(el("circle", cx=64, cy=96, r=8, fill=WHITE))
    return doc.render()


def icon_tutorial():
    doc = Doc(128, 128)
    badge(doc, GREEN)
    # A paper plane.
    doc.add(el("polygon", points="26,62 100,30 78,98 62,74", fill=WHITE, stroke=NAVY, stroke_width=4,
               stroke_linejoin="round"))
    doc.add(el("polygon", points="62,74 100,30 56,92", fill="#d8e6f5", stroke=NAVY, stroke_width=4,
               stroke_linejoin="round"))
    return doc.render()


def icon_no_connection():
    """A signal fan struck through: the game cannot reach the backend."""
    doc = Doc(128, 128)
    badge(doc, BLUE)
    cx, cy = 64, 86
    for r, width in ((46, 11), (30, 11)):
        a0, a1 = math.radians(225), math.radians(315)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        doc.add(el("path", d=f"M{num(x0)} {num(y0)} A{r} {r} 0 0 1 {num(x1)} {num(y1)}", fill="none", stroke=WHITE,
                   stroke_width=width, stroke_linecap="round"))
    doc.add(el("circle", cx=cx, cy=cy - 4, r=8, fill=WHITE))
    # The strike: red with a white edge, so it reads on the blue.
    doc.add(el("line", x1=34, y1=30, x2=96, y2=94, stroke=WHITE, stroke_width=20, stroke_linecap="round"))
    doc.add(el("line", x1=34, y1=30, x2=96, y2=94, stroke=RED, stroke_width=11, stroke_linecap="round"))
    return doc.render()


def icon_refresh():
    """Two arrows chasing each other round a circle: try again."""
    doc = Doc(128, 128)
    c, r = 64, 34
    for start in (200, 20):
        a0, a1 = math.radians(start), math.radians(start + 130)
        x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
        arc = f"M{num(x0)} {num(y0)} A{r} {r} 0 0 1 {num(x1)} {num(y1)}"
        doc.add(el("path", d=arc, fill="none", stroke=OUTLINE, stroke_width=22, stroke_linecap="round"))
        doc.add(el("path", d=arc, fill="none", stroke=WHITE, stroke_width=13, stroke_linecap="round"))
        # The head points along the circle where the arc ends.
        tx, ty = -math.sin(a1), math.cos(a1)
        nx, ny = math.cos(a1), math.sin(a1)
        tip = (x1 + tx * 20, y1 + ty * 20)
        left = (x1 + nx * 17, y1 + ny * 17)
        right = (x1 - nx * 17, y1 - ny * 17)
        pts = " ".join(f"{num(x)},{num(y)}" for x, y in (tip, left, right))
        doc.add(el("polygon", points=pts, fill=WHITE, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    return doc.render()


def icon_success():
    doc = Doc(128, 128)
    badge(doc, GREEN)
    doc.add(el("polyline", points="36,64 56,84 94,42", fill="none", stroke=shade(GREEN, 0.5), stroke_width=18,
               stroke_linecap="round", stroke_linejoin="round"))
    doc.add(el("polyline", points="36,60 56,80 94,38", fill="none", stroke=WHITE, stroke_width=14,
               stroke_linecap="round", stroke_linejoin="round"))
    return doc.render()


def icon_failure():
    doc = Doc(128, 128)
    badge(doc, RED)
    d = 22
    for a, b in (((64 - d, 62 - d), (64 + d, 62 + d)), ((64 + d, 62 - d), (64 - d, 62 + d))):
        doc.add(el("line", x1=a[0], y1=a[1] + 4, x2=b[0], y2=b[1] + 4, stroke=shade(RED, 0.5), stroke_width=18,
                   stroke_linecap="round"))
        doc.add(el("line", x1=a[0], y1=a[1], x2=b[0], y2=b[1], stroke=WHITE, stroke_width=14, stroke_linecap="round"))
    return doc.render()


def gem_small():
    doc = Doc(64, 64)
    doc.add(el("polygon", points="8,24 18,10 46,10 56,24 32,56", fill="#7fe3ff", stroke=NAVY, stroke_width=4,
               stroke_linejoin="round"))
    doc.add(el("polygon", points="8,24 56,24 32,56", fill="#36b6e8", stroke=NAVY, stroke_width=4,
               stroke_linejoin="round"))
    doc.add(el("polygon", points="18,10 25,24 39,24 46,10", fill="#c6f4ff"))
    return doc.render()


def arrow(direction):
    doc = Doc(64, 64)
    pts = "22,12 46,32 22,52" if direction == "right" else "42,12 18,32 42,52"
    doc.add(el("polyline", points=pts, fill="none", stroke=WHITE, stroke_width=11, stroke_linecap="round",
               stroke_linejoin="round"))
    return doc.render()


# -- Slider ----------------------------------------------------------------------

def slider_track(width=560, height=48):
    doc = Doc(width, height)
    face = doc.linear([(0, "#cbbda6"), (1, "#e4d8c4")])
    doc.add(rounded_rect(3, 3, width - 6, height - 6, (height - 6) / 2, fill=face, stroke=OUTLINE, stroke_width=5))
    return doc.render()


def slider_fill(width=32, height=28):
    doc = Doc(width, height)
    face = doc.linear([(0, tint(BLUE, 0.35)), (1, BLUE)])
    doc.add(rounded_rect(0, 0, width, height, 6, fill=face))
    return doc.render()


def slider_cap(size=28):
    doc = Doc(size, size)
    face = doc.linear([(0, tint(BLUE, 0.35)), (1, BLUE)])
    doc.add(el("circle", cx=size / 2, cy=size / 2, r=size / 2, fill=face))
    return doc.render()


def slider_knob(size=96):
    doc = Doc(size, size)
    c = size / 2
    doc.add(el("circle", cx=c, cy=c + 4, r=40, fill=shade(CREAM, 0.45), stroke=OUTLINE, stroke_width=5))
    face = doc.radial([(0, WHITE), (1, "#e6dccb")], cx=40, cy=35, r=65)
    doc.add(el("circle", cx=c, cy=c, r=40, fill=face, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=c, cy=c, r=14, fill=BLUE, stroke=OUTLINE, stroke_width=3))
    return doc.render()


# -- Energy ------------------------------------------------------------------------

def bolt_path(cx, cy, s):
    pts = [(0.10, -1.0), (-0.55, 0.12), (-0.05, 0.12), (-0.18, 1.0), (0.55, -0.18), (0.06, -0.18), (0.30, -1.0)]
    return " ".join(f"{num(cx + x * s)},{num(cy + y * s)}" for x, y in pts)


def energy_bolt(size=360):
    doc = Doc(size, size)
    c = size / 2
    glow = doc.radial([(0, "#fff3b0", 0.95), (0.55, "#ffd54a", 0.55), (1, "#ffb52e", 0)])
    doc.add(el("circle", cx=c, cy=c, r=c, fill=glow))
    ring = doc.linear([(0, "#5aa8ff"), (1, "#1f5fbf")])
    doc.add(el("circle", cx=c, cy=c + 8, r=118, fill=shade(BLUE, 0.5), stroke=OUTLINE, stroke_width=7))
    doc.add(el("circle", cx=c, cy=c, r=118, fill=ring, stroke=OUTLINE, stroke_width=7))
    doc.add(el("circle", cx=c, cy=c, r=96, fill="none", stroke=WHITE, stroke_width=5, opacity=0.35))
    bolt = doc.linear([(0, "#fff6a8"), (0.5, "#ffd12e"), (1, "#ff9f1c")])
    doc.add(el("polygon", points=bolt_path(c + 6, c + 8, 92), fill=shade(GOLD, 0.55), stroke_linejoin="round"))
    doc.add(el("polygon", points=bolt_path(c, c, 92), fill=bolt, stroke=OUTLINE, stroke_width=7,
               stroke_linejoin="round"))
    doc.add(el("polygon", points=bolt_path(c - 8, c - 12, 40), fill=WHITE, opacity=0.45))
    # Sparks.
    for angle, dist, r in ((-40, 150, 10), (200, 156, 8), (120, 150, 7), (20, 158, 6)):
        x = c + dist * math.cos(math.radians(angle))
        y = c + dist * math.sin(math.radians(angle))
        doc.add(el("circle", cx=x, cy=y, r=r, fill=WHITE, opacity=0.9))
    return doc.render()


# -- Level up ------------------------------------------------------------------------

def rays(size=1000, count=16):
    doc = Doc(size, size)
    c = size / 2
    colour = doc.radial([(0, "#fff1a8", 0.9), (0.6, "#ffd54a", 0.45), (1, "#ffb52e", 0)])
    wedges = []
    for i in range(count):
        a0 = math.radians(i * 360 / count)
        a1 = math.radians(i * 360 / count + 360 / count / 2)
        wedges.append(f"M{num(c)} {num(c)} L{num(c + c * math.cos(a0))} {num(c + c * math.sin(a0))} "
                      f"L{num(c + c * math.cos(a1))} {num(c + c * math.sin(a1))} Z")
    doc.add(el("path", d=" ".join(wedges), fill=colour))
    return doc.render()


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return " ".join(f"{num(x)},{num(y)}" for x, y in pts)


def level_badge(size=460):
    doc = Doc(size, size)
    c = size / 2
    doc.add(el("polygon", points=star_points(c, c + 14, 214, 120), fill=shade(GOLD, 0.5), stroke=OUTLINE,
               stroke_width=8, stroke_linejoin="round"))
    gold = doc.linear([(0, "#fff1a0"), (0.45, "#ffcf3f"), (1, "#f59a1b")])
    doc.add(el("polygon", points=star_points(c, c, 214, 120), fill=gold, stroke=OUTLINE, stroke_width=8,
               stroke_linejoin="round"))
    disc = doc.linear([(0, "#4f9dff"), (1, "#1d56b5")])
    doc.add(el("circle", cx=c, cy=c + 12, r=112, fill=shade(BLUE, 0.5)))
    doc.add(el("circle", cx=c, cy=c + 6, r=112, fill=disc, stroke=OUTLINE, stroke_width=7))
    doc.add(el("circle", cx=c, cy=c + 6, r=94, fill="none", stroke=WHITE, stroke_width=5, opacity=0.35))
    doc.add(el("path", d=f"M{num(c - 70)} {num(c - 40)} Q{num(c)} {num(c - 100)} {num(c + 70)} {num(c - 40)}",
               fill="none", stroke=WHITE, stroke_width=10, stroke_linecap="round", opacity=0.35))
    return doc.render()


def reward_card(width=600, height=210):
    doc = Doc(width, height)
    doc.add(rounded_rect(6, 12, width - 12, height - 18, 36, fill=OUTLINE, opacity=0.12))
    face = doc.linear([(0, WHITE), (1, "#f7efe2")])
    doc.add(rounded_rect(6, 4, width - 12, height - 18, 36, fill=face, stroke="#d7c4a6", stroke_width=5))
    doc.add(rounded_rect(22, 20, width - 44, height - 50, 26, fill="none", stroke=GOLD, stroke_width=4,
                         stroke_dasharray="14 10", opacity=0.9))
    return doc.render()


def confetti():
    doc = Doc(24, 36)
    doc.add(rounded_rect(0, 0, 24, 36, 5, fill=WHITE))
    return doc.render()


def dot():
    doc = Doc(32, 32)
    doc.add(el("circle", cx=16, cy=16, r=14, fill=WHITE))
    return doc.render()


# -- Hint illustrations -----------------------------------------------------------------

def tile(doc, width, height):
    face = doc.linear([(0, "#4a6a9e"), (1, "#34507f")])
    doc.add(rounded_rect(6, 6, width - 12, height - 12, 36, fill=face, stroke=OUTLINE, stroke_width=6))


def hint_tile(width=340, height=340):
    doc = Doc(width, height)
    tile(doc, width, height)
    return doc.render()


def swap_arrows(width=260, height=150):
    """Two arrows turning about each other: the swap of two seats."""
    doc = Doc(width, height)
    for upper in (True, False):
        y, ctrl = (62, -8) if upper else (88, 158)
        start, end = ((34, y), (226, y)) if upper else ((226, y), (34, y))
        path = f"M{num(start[0])} {num(start[1])} Q{num(width / 2)} {num(ctrl)} {num(end[0])} {num(end[1])}"
        colour = GOLD if upper else WHITE
        doc.add(el("path", d=path, fill="none", stroke=OUTLINE, stroke_width=18, stroke_linecap="round"))
        doc.add(el("path", d=path, fill="none", stroke=colour, stroke_width=10, stroke_linecap="round"))
        # The head points along the curve where it ends.
        ex, ey = end
        dx, dy = ex - width / 2, ey - ctrl
        length = math.hypot(dx, dy)
        ux, uy = dx / length, dy / length
        px, py = -uy, ux
        tip = (ex + ux * 14, ey + uy * 14)
        left = (ex - ux * 14 + px * 17, ey - uy * 14 + py * 17)
        right = (ex - ux * 14 - px * 17, ey - uy * 14 - py * 17)
        pts = " ".join(f"{num(x)},{num(y)}" for x, y in (tip, left, right))
        doc.add(el("polygon", points=pts, fill=colour, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    return doc.render()


def tap_ring(size=120):
    doc = Doc(size, size)
    c = size / 2
    doc.add(el("circle", cx=c, cy=c, r=52, fill="none", stroke=WHITE, stroke_width=6, opacity=0.5))
    doc.add(el("circle", cx=c, cy=c, r=34, fill="none", stroke=WHITE, stroke_width=8, opacity=0.85))
    doc.add(el("circle", cx=c, cy=c, r=14, fill=WHITE))
    return doc.render()


def start_button(width=220, height=120):
    doc = Doc(width, height)
    r = 48
    doc.add(rounded_rect(6, 16, width - 12, height - 26, r, fill=shade(GREEN, 0.4), stroke=OUTLINE, stroke_width=6))
    face = doc.linear([(0, tint(GREEN, 0.3)), (1, GREEN)])
    doc.add(rounded_rect(6, 6, width - 12, height - 26, r, fill=face, stroke=OUTLINE, stroke_width=6))
    cx, cy = width / 2, 6 + (height - 26) / 2
    doc.add(el("polygon", points=f"{num(cx - 16)},{num(cy - 24)} {num(cx + 24)},{num(cy)} {num(cx - 16)},{num(cy + 24)}",
               fill=WHITE, stroke_linejoin="round"))
    return doc.render()


def exit_arrow(width=120, height=80):
    doc = Doc(width, height)
    doc.add(el("path", d="M12 40 H92 M70 16 L96 40 L70 64", fill="none", stroke=OUTLINE, stroke_width=20,
               stroke_linecap="round", stroke_linejoin="round"))
    doc.add(el("path", d="M12 40 H92 M70 16 L96 40 L70 64", fill="none", stroke=GREEN, stroke_width=11,
               stroke_linecap="round", stroke_linejoin="round"))
    return doc.render()


def all_files():
    files = {}
    for name, (w, h) in PANELS.items():
        files[f"Panel{name}.svg"] = panel(w, h)
    for name, colour in (("Blue", BLUE), ("Red", RED), ("Gold", GOLD), ("Green", GREEN)):
        files[f"Ribbon{name}.svg"] = ribbon(colour)
        files[f"Button{name}.svg"] = button(colour, *BUTTON)
        files[f"ButtonWide{name}.svg"] = button(colour, *WIDE_BUTTON)
    files["RibbonGoldLarge.svg"] = ribbon(GOLD, 780, 170)
    files["CloseButton.svg"] = close_button()
    files["IconMusic.svg"] = icon_music()
    files["IconSound.svg"] = icon_sound()
    files["IconHelp.svg"] = icon_help()
    files["IconShop.svg"] = icon_shop()
    files["IconVoucher.svg"] = icon_voucher()
    files["IconLike.svg"] = icon_like()
    files["IconAbort.svg"] = icon_abort()
    files["IconLanguage.svg"] = icon_language()
    files["IconAdvert.svg"] = icon_advert()
    files["IconQuestion.svg"] = icon_question()
    files["IconTutorial.svg"] = icon_tutorial()
    files["IconNoConnection.svg"] = icon_no_connection()
    files["IconRefresh.svg"] = icon_refresh()
    files["IconSuccess.svg"] = icon_success()
    files["IconFailure.svg"] = icon_failure()
    files["Gem.svg"] = gem_small()
    files["ArrowRight.svg"] = arrow("right")
    files["ArrowLeft.svg"] = arrow("left")
    files["SliderTrack.svg"] = slider_track()
    files["SliderFill.svg"] = slider_fill()
    files["SliderCap.svg"] = slider_cap()
    files["SliderKnob.svg"] = slider_knob()
    files["EnergyBolt.svg"] = energy_bolt()
    files["Rays.svg"] = rays()
    files["LevelBadge.svg"] = level_badge()
    files["RewardCard.svg"] = reward_card()
    files["Confetti.svg"] = confetti()
    files["Dot.svg"] = dot()
    files["HintTile.svg"] = hint_tile()
    files["SwapArrows.svg"] = swap_arrows()
    files["TapRing.svg"] = tap_ring()
    files["StartButton.svg"] = start_button()
    files["ExitArrow.svg"] = exit_arrow()
    return files


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, text in sorted(all_files().items()):
        (OUT / name).write_text(text)
    print(f"wrote {len(all_files())} files to {OUT}")


if __name__ == "__main__":
    main()
