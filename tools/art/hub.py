#!/usr/bin/env python3
"""Writes the hub's and the level map overlay's art into content/UI/Hub.

    tools/art/hub.py

The hub is an airport seen from the apron under a bright sky: the sky, the
clouds and the ground stretch with the screen, the terminal scene keeps its
size and is centred (a wide window shows more of it). Bars, pills, buttons
and tab tiles take the UI palette; icons follow the board icons' outlined
style. The SVG files it writes are the content; this script is how they
were drawn.
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from palette import UI  # noqa: E402
from svg import OUTLINE, Doc, el, mix, shade, tint  # noqa: E402

OUT = HERE.parent.parent / "content" / "UI" / "Hub"

NAVY, CREAM, GOLD, COIN = UI["navy"], UI["cream"], UI["gold"], UI["coin"]
GREEN, RED, BLUE, SKY = UI["green"], UI["red"], UI["blue"], UI["sky"]
WHITE = "#ffffff"
TARMAC = "#7f889b"  # flat, so the stretched ground meets the terminal scene without a seam


def rounded_rect(x, y, w, h, r, **values):
    return el("rect", x=x, y=y, width=w, height=h, rx=r, **values)


def top_rounded(x, y, w, h, r):
    """A rectangle whose two upper corners are rounded."""
    return (f"M{x} {y + h}V{y + r}Q{x} {y} {x + r} {y}H{x + w - r}Q{x + w} {y} {x + w} {y + r}V{y + h}Z")


def star(cx, cy, outer, inner, tips=5):
    pts = []
    for i in range(tips * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi / 2 + i * math.pi / tips
        pts.append((cx + radius * math.cos(angle), cy - radius * math.sin(angle)))
    return "M" + "L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + "Z"


# -- Backdrop ---------------------------------------------------------------


# Sprites that stretch with the screen are rasterised at one scale and then
# stretched: their fills run past the box on every side, so the edge pixels
# are fully covered at any size.
BLEED = 8


def sky():
    doc = Doc(100, 400)
    fill = doc.linear([(0, "#3f9ff0"), (0.45, "#7fcaf8"), (0.8, SKY), (1, "#e4f6ff")])
    doc.add(el("rect", x=-BLEED, y=-BLEED, width=100 + 2 * BLEED, height=400 + 2 * BLEED, fill=fill))
    return doc


def cloud():
    doc = Doc(420, 180)
    body = doc.linear([(0, WHITE), (1, "#dff1fd")])
    puffs = [(110, 110, 70), (190, 80, 85), (280, 100, 70), (340, 125, 48), (70, 135, 45)]
    doc.add(el("ellipse", cx=210, cy=160, rx=190, ry=16, fill="#5aa7d8", opacity=0.18))
    for cx, cy, r in puffs:
        doc.add(el("circle", cx=cx, cy=cy, r=r, fill=body))
    doc.add(rounded_rect(40, 120, 340, 45, 22, fill=body))
    doc.add(el("ellipse", cx=170, cy=52, rx=34, ry=12, fill=WHITE, opacity=0.8))
    return doc


def ground():
    """Stretches sideways: only horizontal bands."""
    doc = Doc(100, 316)
    x, w = -BLEED, 100 + 2 * BLEED
    doc.add(el("rect", x=x, y=0, width=w, height=316 + BLEED, fill=TARMAC))
    doc.add(el("rect", x=x, y=-BLEED, width=w, height=34 + BLEED, fill="#79c86a"))
    doc.add(el("rect", x=x, y=26, width=w, height=8, fill="#5faa55"))
    doc.add(el("rect", x=x, y=150, width=w, height=8, fill="#f4ecdf", opacity=0.55))
    return doc


def terminal():
    """The airport scene, 4000 x 760 (wide enough for a 2:1 window); its ground
    line is 160 above the bottom, its buildings in the middle 2400."""
    w, h, line = 4000, 760, 600
    doc = Doc(w, h)
    cx = w / 2
    # Far hills and trees behind the buildings.
    hills = doc.linear([(0, "#9fd98a"), (1, "#79c86a")])
    hill_path = f"M-{BLEED} {line}"
    for i in range(8):
        x0 = i * 500
        hill_path += f"C{x0 + 120} {line - 70 - 20 * (i % 2)} {x0 + 380} {line - 80 + 15 * (i % 3)} {x0 + 500} {line - 30}"
    hill_path += f"V{line}Z"
    doc.add(el("path", d=hill_path, fill=hills))
    # The scene's middle 2400 hold the buildings; x is shifted there below.
    ox = (w - 2400) / 2
    trees = [(-700, 1.0), (-560, 0.8), (-420, 0.95), (-150, 0.7), (160, 1.0), (260, 0.8), (620, 0.9), (1990, 1.0),
             (2090, 0.75), (2290, 0.9), (2560, 0.8), (2700, 1.0), (2980, 0.85), (3100, 0.7)]
    for x, s in [(x + ox, s) for x, s in trees]:
        doc.add(el("ellipse", cx=x, cy=line - 40 * s, rx=34 * s, ry=46 * s, fill="#4fa35a", stroke=OUTLINE,
                   stroke_width=4, stroke_opacity=0.35))
        doc.add(el("rect", x=x - 5, y=line - 8, width=10, height=14, fill="#7a5a44"))

    # Hangar on the left.
    hx, hw, htop = 230 + ox, 430, 380
    hangar = doc.linear([(0, "#e9eef6"), (1, "#c3cad8")])
    doc.add(el("path", d=f"M{hx} {line}V{htop + 60}Q{hx + hw / 2} {htop - 70} {hx + hw} {htop + 60}V{line}Z",
               fill=hangar, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    doc.add(el("path", d=f"M{hx + 60} {line}V{htop + 110}H{hx + hw - 60}V{line}Z", fill="#56627a", stroke=OUTLINE,
               stroke_width=5))
    for i in range(1, 6):
        x = hx + 60 + i * (hw - 120) / 6
        doc.add(el("line", x1=x, y1=htop + 110, x2=x, y2=line, stroke="#46516a", stroke_width=4))
    doc.add(rounded_rect(hx + hw / 2 - 70, htop + 38, 140, 36, 10, fill=BLUE, stroke=OUTLINE, stroke_width=4))

    # Terminal: a long glass hall under a curved roof, a raised middle.
    tx0, tx1 = cx - 520, cx + 520
    base = doc.linear([(0, "#fbf7f0"), (1, "#e2d8c8")])
    glass = doc.linear([(0, "#bfe9ff"), (0.5, "#7cc6f4"), (1, "#4a9be0")])
    doc.add(el("rect", x=tx0, y=line - 170, width=tx1 - tx0, height=170, fill=base, stroke=OUTLINE, stroke_width=6))
    doc.add(el("rect", x=tx0 + 24, y=line - 150, width=tx1 - tx0 - 48, height=100, fill=glass, stroke=OUTLINE,
               stroke_width=4))
    for i in range(1, 16):
        x = tx0 + 24 + i * (tx1 - tx0 - 48) / 16
        doc.add(el("line", x1=x, y1=line - 150, x2=x, y2=line - 50, stroke=WHITE, stroke_width=4, opacity=0.8))
    doc.add(el("path", d=f"M{tx0 - 40} {line - 168}Q{cx} {line - 260} {tx1 + 40} {line - 168}Z", fill=NAVY,
               stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    # Middle hall, taller, with a gold band.
    mx0, mx1 = cx - 230, cx + 230
    doc.add(el("rect", x=mx0, y=line - 300, width=mx1 - mx0, height=300, fill=base, stroke=OUTLINE, stroke_width=6))
    doc.add(el("rect", x=mx0 + 24, y=line - 270, width=mx1 - mx0 - 48, height=170, fill=glass, stroke=OUTLINE,
               stroke_width=4))
    for i in range(1, 8):
        x = mx0 + 24 + i * (mx1 - mx0 - 48) / 8
        doc.add(el("line", x1=x, y1=line - 270, x2=x, y2=line - 100, stroke=WHITE, stroke_width=4, opacity=0.8))
    doc.add(el("line", x1=mx0 + 24, y1=line - 185, x2=mx1 - 24, y2=line - 185, stroke=WHITE, stroke_width=4,
               opacity=0.8))
    doc.add(el("path", d=f"M{mx0 - 40} {line - 296}Q{cx} {line - 400} {mx1 + 40} {line - 296}Z", fill=NAVY,
               stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    doc.add(rounded_rect(cx - 150, line - 360, 300, 44, 14, fill=GOLD, stroke=OUTLINE, stroke_width=5))
    doc.add(el("path", d=plane_path(cx, line - 338, 30), fill=NAVY))
    # Doors.
    doc.add(rounded_rect(cx - 70, line - 90, 140, 90, 8, fill="#3b6fb0", stroke=OUTLINE, stroke_width=5))
    doc.add(el("line", x1=cx, y1=line - 88, x2=cx, y2=line, stroke=WHITE, stroke_width=4, opacity=0.7))

    # Jet bridge to a parked aircraft on the right.
    doc.add(el("path", d=f"M{tx1 - 10} {line - 120}L{tx1 + 180} {line - 100}V{line - 60}L{tx1 - 10} {line - 72}Z",
               fill="#d4dae6", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("rect", x=tx1 + 150, y=line - 60, width=14, height=60, fill="#56627a"))

    # Control tower.
    kx = cx + 760
    shaft = doc.linear([(0, "#fbf7f0"), (0.5, WHITE), (1, "#d8cfbf")], x2=100, y2=0)
    doc.add(el("path", d=f"M{kx - 46} {line}L{kx - 30} {line - 420}H{kx + 30}L{kx + 46} {line}Z", fill=shaft,
               stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    for y in (line - 120, line - 240, line - 360):
        doc.add(el("rect", x=kx - 12, y=y, width=24, height=34, rx=6, fill=SKY, stroke=OUTLINE, stroke_width=3))
    doc.add(el("path", d=f"M{kx - 95} {line - 440}H{kx + 95}L{kx + 70} {line - 410}H{kx - 70}Z", fill=NAVY,
               stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("path", d=f"M{kx - 80} {line - 530}H{kx + 80}L{kx + 95} {line - 440}H{kx - 95}Z", fill=glass,
               stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    for dx in (-40, 0, 40):
        doc.add(el("line", x1=kx + dx, y1=line - 528, x2=kx + dx * 1.15, y2=line - 442, stroke=WHITE, stroke_width=4,
                   opacity=0.8))
    doc.add(el("path", d=f"M{kx - 90} {line - 530}Q{kx} {line - 600} {kx + 90} {line - 530}Z", fill=NAVY,
               stroke=OUTLINE, stroke_width=5))
    doc.add(el("line", x1=kx, y1=line - 580, x2=kx, y2=line - 640, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=kx, cy=line - 646, r=10, fill=RED, stroke=OUTLINE, stroke_width=4))

    # Apron: tarmac, the taxi line and runway marks.
    doc.add(el("rect", x=-BLEED, y=line - 6, width=w + 2 * BLEED, height=34, fill="#79c86a"))
    doc.add(el("rect", x=-BLEED, y=line + 20, width=w + 2 * BLEED, height=8, fill="#5faa55"))
    doc.add(el("rect", x=-BLEED, y=line + 28, width=w + 2 * BLEED, height=h - line - 28 + BLEED, fill=TARMAC))
    doc.add(el("rect", x=-BLEED, y=line + 144, width=w + 2 * BLEED, height=8, fill=CREAM, opacity=0.55))
    for i in range(23):
        x = 40 + i * 175
        doc.add(rounded_rect(x, line + 78, 100, 12, 6, fill=COIN, opacity=0.9))

    # A parked aircraft at the jet bridge, nose to the left.
    doc.add(aircraft(tx1 + 420, line + 8, 1.0, BLUE))
    # A small one taxiing on the left.
    doc.add(aircraft(hx + hw + 150, line + 40, 0.55, RED))
    return doc


def plane_path(cx, cy, s):
    """A small plane seen from above, nose up, about 2s wide."""
    pts = [(0, -1.0), (0.12, -0.8), (0.12, -0.25), (1.0, 0.2), (1.0, 0.38), (0.12, 0.12), (0.1, 0.62), (0.42, 0.85),
           (0.42, 1.0), (0, 0.9)]
    right = [(cx + x * s, cy + y * s) for x, y in pts]
    left = [(cx - x * s, cy + y * s) for x, y in reversed(pts)]
    return "M" + "L".join(f"{x:.1f},{y:.1f}" for x, y in right + left[1:]) + "Z"


def aircraft(x, ground_y, s, tail):
    """Side view, nose to the left, standing on ground_y."""
    body = []
    L = 420 * s
    H = 64 * s
    top = ground_y - 34 * s - H
    body.append(el("path", d=f"M{x - L / 2} {top + H * 0.55}Q{x - L / 2} {top} {x - L / 2 + 70 * s} {top}"
                            f"H{x + L / 2 - 40 * s}L{x + L / 2 + 20 * s} {top - 70 * s}H{x + L / 2 + 50 * s}"
                            f"L{x + L / 2 + 40 * s} {top + H}H{x - L / 2 + 50 * s}Q{x - L / 2} {top + H} "
                            f"{x - L / 2} {top + H * 0.55}Z",
                   fill=WHITE, stroke=OUTLINE, stroke_width=max(3, 6 * s), stroke_linejoin="round"))
    body.append(el("path", d=f"M{x + L / 2 - 40 * s} {top}L{x + L / 2 + 20 * s} {top - 70 * s}H{x + L / 2 + 50 * s}"
                            f"L{x + L / 2 + 44 * s} {top + 10 * s}Z",
                   fill=tail, stroke=OUTLINE, stroke_width=max(3, 5 * s), stroke_linejoin="round"))
    body.append(el("rect", x=x - L / 2 + 30 * s, y=top + H * 0.62, width=L - 60 * s, height=10 * s, fill=tail))
    for i in range(9):
        body.append(el("circle", cx=x - L / 2 + 110 * s + i * 32 * s, cy=top + H * 0.36, r=8 * s, fill=SKY,
                       stroke=OUTLINE, stroke_width=max(2, 3 * s)))
    body.append(el("path", d=f"M{x - L / 2 + 22 * s} {top + H * 0.35}Q{x - L / 2 + 30 * s} {top + 10 * s} "
                            f"{x - L / 2 + 62 * s} {top + 12 * s}V{top + H * 0.4}Z", fill=NAVY))
    body.append(el("path", d=f"M{x - 40 * s} {top + H * 0.75}L{x + 90 * s} {top + H * 0.75}L{x + 140 * s} "
                            f"{top + H + 18 * s}H{x + 40 * s}Z",
                   fill="#d4dae6", stroke=OUTLINE, stroke_width=max(3, 5 * s), stroke_linejoin="round"))
    for wx in (x - L / 2 + 80 * s, x + 40 * s):
        body.append(el("line", x1=wx, y1=top + H, x2=wx, y2=ground_y - 14 * s, stroke=OUTLINE,
                       stroke_width=max(3, 6 * s)))
        body.append(el("circle", cx=wx, cy=ground_y - 12 * s, r=12 * s, fill="#3a3f4d", stroke=OUTLINE,
                       stroke_width=max(2, 4 * s)))
    return body


# -- Bars, pills, buttons ---------------------------------------------------


def bar(top_edge):
    """Stretches sideways; the lighter rim faces the screen's middle."""
    doc = Doc(100, 200)
    fill = doc.linear([(0, tint(NAVY, 0.08)), (1, shade(NAVY, 0.25))] if top_edge else
                      [(0, shade(NAVY, 0.15)), (1, tint(NAVY, 0.06))])
    x, w = -BLEED, 100 + 2 * BLEED
    doc.add(el("rect", x=x, y=-BLEED, width=w, height=200 + 2 * BLEED, fill=fill))
    if top_edge:
        doc.add(el("rect", x=x, y=190, width=w, height=10 + BLEED, fill=GOLD))
    else:
        doc.add(el("rect", x=x, y=-BLEED, width=w, height=10 + BLEED, fill=GOLD))
    return doc


def pill():
    doc = Doc(260, 92)
    doc.add(rounded_rect(3, 3, 254, 86, 43, fill=shade(NAVY, 0.45), stroke=tint(NAVY, 0.35), stroke_width=5))
    doc.add(rounded_rect(14, 10, 232, 26, 13, fill=WHITE, opacity=0.07))
    return doc


def coin_icon():
    doc = Doc(128, 128)
    face = doc.radial([(0, "#fff3b0"), (0.6, COIN), (1, "#e39a1c")], cx=38, cy=32, r=75)
    doc.add(el("circle", cx=64, cy=68, r=54, fill=OUTLINE, opacity=0.3))
    doc.add(el("circle", cx=64, cy=64, r=54, fill=face, stroke=OUTLINE, stroke_width=6))
    doc.add(el("circle", cx=64, cy=64, r=40, fill="none", stroke="#c98412", stroke_width=5))
    doc.add(el("path", d=plane_path(64, 66, 30), fill="#c98412"))
    doc.add(el("ellipse", cx=46, cy=34, rx=16, ry=7, fill=WHITE, opacity=0.6))
    return doc


def gem_icon():
    doc = Doc(128, 128)
    face = doc.linear([(0, "#9ff0ff"), (0.5, "#36c2f0"), (1, BLUE)])
    doc.add(el("path", d="M34 30H94L120 58L64 118L8 58Z", fill=OUTLINE, opacity=0.3, transform="translate(0 4)"))
    doc.add(el("path", d="M34 30H94L120 58L64 118L8 58Z", fill=face, stroke=OUTLINE, stroke_width=6,
               stroke_linejoin="round"))
    doc.add(el("path", d="M8 58H120M34 30L48 58L64 118L80 58L94 30M48 58L64 30L80 58", fill="none",
               stroke="#1d6fc4", stroke_width=4, stroke_linejoin="round"))
    doc.add(el("path", d="M38 36H60L48 54Z", fill=WHITE, opacity=0.7))
    return doc


def energy_icon():
    doc = Doc(128, 128)
    face = doc.radial([(0, "#b5f5a8"), (0.65, GREEN), (1, "#23934a")], cx=38, cy=32, r=75)
    doc.add(el("circle", cx=64, cy=68, r=54, fill=OUTLINE, opacity=0.3))
    doc.add(el("circle", cx=64, cy=64, r=54, fill=face, stroke=OUTLINE, stroke_width=6))
    doc.add(el("path", d="M74 18L36 72H60L50 110L92 52H68Z", fill="#fff36b", stroke=OUTLINE, stroke_width=6,
               stroke_linejoin="round"))
    doc.add(el("ellipse", cx=44, cy=36, rx=12, ry=6, fill=WHITE, opacity=0.5))
    return doc


def plus():
    doc = Doc(64, 64)
    doc.add(el("circle", cx=32, cy=34, r=28, fill=OUTLINE, opacity=0.3))
    doc.add(el("circle", cx=32, cy=32, r=28, fill=GREEN, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d="M32 16V48M16 32H48", stroke=WHITE, stroke_width=9, stroke_linecap="round"))
    return doc


def round_button(colour, icon):
    doc = Doc(128, 128)
    face = doc.linear([(0, tint(colour, 0.25)), (1, shade(colour, 0.1))])
    doc.add(el("circle", cx=64, cy=70, r=58, fill=shade(colour, 0.45)))
    doc.add(el("circle", cx=64, cy=62, r=58, fill=face, stroke=OUTLINE, stroke_width=5))
    doc.add(el("ellipse", cx=64, cy=30, rx=34, ry=12, fill=WHITE, opacity=0.3))
    doc.add(icon)
    return doc


def gear(cx, cy, r):
    teeth = 8
    pts = []
    for i in range(teeth * 4):
        angle = i * 2 * math.pi / (teeth * 4)
        radius = r if (i % 4) in (1, 2) else r * 0.74
        pts.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return [el("path", d="M" + "L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + "Z", fill=WHITE, stroke=OUTLINE,
               stroke_width=5, stroke_linejoin="round"),
            el("circle", cx=cx, cy=cy, r=r * 0.32, fill=BLUE, stroke=OUTLINE, stroke_width=5)]


def settings_button():
    return round_button(BLUE, gear(64, 62, 38))


def back_button():
    arrow = el("path", d="M74 30L40 62L74 94M42 62H92", fill="none", stroke=WHITE, stroke_width=14,
               stroke_linecap="round", stroke_linejoin="round")
    return round_button(RED, arrow)


def recenter_button():
    icon = [el("circle", cx=64, cy=62, r=28, fill="none", stroke=WHITE, stroke_width=9),
            el("path", d="M64 20V38M64 86V104M22 62H40M88 62H106", stroke=WHITE, stroke_width=9,
               stroke_linecap="round"),
            el("circle", cx=64, cy=62, r=9, fill=GOLD, stroke=OUTLINE, stroke_width=3)]
    return round_button(BLUE, icon)


def play_button():
    doc = Doc(620, 184)
    face = doc.linear([(0, "#ffd66b"), (0.55, GOLD), (1, "#f19a14")])
    doc.add(rounded_rect(6, 20, 608, 158, 60, fill=shade(GOLD, 0.45)))
    doc.add(rounded_rect(6, 6, 608, 156, 60, fill=face, stroke=OUTLINE, stroke_width=6))
    doc.add(rounded_rect(40, 18, 540, 44, 22, fill=WHITE, opacity=0.35))
    return doc


def plane_icon():
    doc = Doc(128, 128)
    doc.add(el("path", d=plane_path(64, 64, 56), fill=WHITE, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round",
               transform="rotate(45 64 64)"))
    return doc


# -- Tabs --------------------------------------------------------------------


def tab_tile(width, on):
    """The tab toggle's background, 230 high; the bar under it is 190."""
    h = 230
    doc = Doc(width, h)
    if on:
        face = doc.linear([(0, "#ffd66b"), (0.6, GOLD), (1, "#f0a020")])
        doc.add(el("path", d=top_rounded(6, 4, width - 12, h - 4, 34), fill=shade(GOLD, 0.5)))
        doc.add(el("path", d=top_rounded(6, 0, width - 12, h - 10, 34), fill=face, stroke=OUTLINE, stroke_width=5))
        doc.add(rounded_rect(26, 12, width - 52, 26, 13, fill=WHITE, opacity=0.35))
    else:
        doc.add(rounded_rect(8, 52, width - 16, 166, 30, fill=tint(NAVY, 0.1), stroke=tint(NAVY, 0.25),
                             stroke_width=4))
    return doc


def tab_shop():
    doc = Doc(128, 128)
    bag = doc.linear([(0, tint(RED, 0.25)), (1, shade(RED, 0.15))])
    doc.add(el("path", d="M44 44V34Q44 14 64 14Q84 14 84 34V44", fill="none", stroke=OUTLINE, stroke_width=8,
               stroke_linecap="round"))
    doc.add(el("path", d="M22 42H106L98 116H30Z", fill=bag, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    doc.add(el("path", d="M50 62H78L88 74L64 100L40 74Z", fill="#7fe0ff", stroke=OUTLINE, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("rect", x=30, y=48, width=8, height=56, rx=4, fill=WHITE, opacity=0.35))
    return doc


def tab_airport():
    doc = Doc(128, 128)
    glass = doc.linear([(0, "#bfe9ff"), (1, "#4a9be0")])
    doc.add(el("path", d="M52 118L56 58H72L76 118Z", fill=CREAM, stroke=OUTLINE, stroke_width=6,
               stroke_linejoin="round"))
    doc.add(el("path", d="M30 30H98L90 58H38Z", fill=glass, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"))
    doc.add(el("path", d="M28 30Q64 2 100 30Z", fill=NAVY, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("path", d="M34 58H94L88 66H40Z", fill=NAVY, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    doc.add(el("circle", cx=64, cy=10, r=6, fill=RED, stroke=OUTLINE, stroke_width=3))
    doc.add(el("rect", x=60, y=80, width=8, height=14, rx=3, fill=SKY, stroke=OUTLINE, stroke_width=2))
    return doc


def tab_leaderboard():
    doc = Doc(128, 128)
    doc.add(el("rect", x=46, y=46, width=36, height=72, fill=COIN, stroke=OUTLINE, stroke_width=6))
    doc.add(el("rect", x=12, y=70, width=36, height=48, fill="#c3c9d4", stroke=OUTLINE, stroke_width=6))
    doc.add(el("rect", x=80, y=84, width=36, height=34, fill="#e0965a", stroke=OUTLINE, stroke_width=6))
    doc.add(el("path", d=star(64, 26, 20, 9), fill=COIN, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("rect", x=58, y=60, width=12, height=30, rx=4, fill=WHITE, opacity=0.8))
    return doc


def tab_inventory():
    doc = Doc(128, 128)
    case = doc.linear([(0, tint(BLUE, 0.3)), (1, shade(BLUE, 0.15))])
    doc.add(el("path", d="M46 38V26Q46 18 54 18H74Q82 18 82 26V38", fill="none", stroke=OUTLINE, stroke_width=8))
    doc.add(rounded_rect(12, 36, 104, 80, 14, fill=case, stroke=OUTLINE, stroke_width=6))
    doc.add(el("rect", x=12, y=64, width=104, height=10, fill=NAVY))
    doc.add(el("rect", x=34, y=36, width=10, height=80, fill=GOLD, stroke=OUTLINE, stroke_width=3))
    doc.add(el("rect", x=84, y=36, width=10, height=80, fill=GOLD, stroke=OUTLINE, stroke_width=3))
    doc.add(rounded_rect(56, 58, 16, 22, 4, fill=COIN, stroke=OUTLINE, stroke_width=3))
    return doc


def tab_achievements():
    doc = Doc(128, 128)
    medal = doc.radial([(0, "#fff3b0"), (0.6, COIN), (1, "#e39a1c")], cx=40, cy=35, r=70)
    doc.add(el("path", d="M36 8H58L70 50H48Z", fill=RED, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("path", d="M92 8H70L58 50H80Z", fill=BLUE, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("circle", cx=64, cy=80, r=40, fill=medal, stroke=OUTLINE, stroke_width=6))
    doc.add(el("path", d=star(64, 82, 24, 10), fill=WHITE, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    return doc


# -- Panels ------------------------------------------------------------------


def card():
    """The tab screens' panel, 1000 x 760."""
    w, h = 1000, 760
    doc = Doc(w, h)
    doc.add(rounded_rect(6, 18, w - 12, h - 22, 48, fill=OUTLINE, opacity=0.25))
    doc.add(rounded_rect(6, 6, w - 12, h - 22, 48, fill=CREAM, stroke=OUTLINE, stroke_width=6))
    doc.add(rounded_rect(26, 150, w - 52, h - 190, 32, fill=mix(CREAM, "#d8ccb8", 0.45)))
    return doc


def ribbon():
    """The panel's title band, 1040 x 140: blue with gold ends folded back."""
    w, h = 1040, 140
    doc = Doc(w, h)
    face = doc.linear([(0, tint(BLUE, 0.2)), (1, shade(BLUE, 0.15))])
    doc.add(el("path", d=f"M0 30H70V130H0L26 80Z", fill=shade(GOLD, 0.2), stroke=OUTLINE, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("path", d=f"M{w} 30H{w - 70}V130H{w}L{w - 26} 80Z", fill=shade(GOLD, 0.2), stroke=OUTLINE,
               stroke_width=5, stroke_linejoin="round"))
    doc.add(rounded_rect(40, 8, w - 80, 112, 26, fill=face, stroke=OUTLINE, stroke_width=6))
    doc.add(rounded_rect(70, 18, w - 140, 26, 13, fill=WHITE, opacity=0.25))
    return doc


def glow():
    doc = Doc(200, 200)
    fill = doc.radial([(0, WHITE, 0.9), (0.6, WHITE, 0.35), (1, WHITE, 0)])
    doc.add(el("circle", cx=100, cy=100, r=100, fill=fill))
    return doc


def all_files():
    return {
        "Sky.svg": sky(),
        "Cloud.svg": cloud(),
        "Ground.svg": ground(),
        "Terminal.svg": terminal(),
        "TopBar.svg": bar(True),
        "TabBar.svg": bar(False),
        "Pill.svg": pill(),
        "Energy.svg": energy_icon(),
        "Gem.svg": gem_icon(),
        "Coin.svg": coin_icon(),
        "Plus.svg": plus(),
        "SettingsButton.svg": settings_button(),
        "BackButton.svg": back_button(),
        "ReCenterButton.svg": recenter_button(),
        "PlayButton.svg": play_button(),
        "Plane.svg": plane_icon(),
        "TabOn.svg": tab_tile(300, True),
        "TabOff.svg": tab_tile(195, False),
        "TabShop.svg": tab_shop(),
        "TabAirport.svg": tab_airport(),
        "TabLeaderboard.svg": tab_leaderboard(),
        "TabInventory.svg": tab_inventory(),
        "TabAchievements.svg": tab_achievements(),
        "Card.svg": card(),
        "Ribbon.svg": ribbon(),
        "Glow.svg": glow(),
    }


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    files = all_files()
    for old in OUT.glob("*.svg"):
        if old.name not in files:
            old.unlink()
    for name, doc in sorted(files.items()):
        (OUT / name).write_text(doc.render())
    print(f"{len(files)} hub sprites written to {OUT}")


if __name__ == "__main__":
    main()
