#!/usr/bin/env python3
"""Writes the airport tab's and its pop-ups' art into content/UI/Airport.

    tools/art/airport.py

Five buildings, each drawn at five levels (0 is the empty plot behind a
fence, 1 to 4 grow a storey, lights, signs and, at the top level, gold
trim), the apron board they stand on, the level badge, the claim and
upgrade buttons' faces, the account-level and achievement art. The SVG
files it writes are the content; this script is how they were drawn.
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from palette import UI  # noqa: E402
from svg import OUTLINE, Doc, el, shade, tint  # noqa: E402

OUT = HERE.parent.parent / "content" / "UI" / "Airport"

NAVY, CREAM, GOLD, COIN = UI["navy"], UI["cream"], UI["gold"], UI["coin"]
GREEN, RED, BLUE, SKY = UI["green"], UI["red"], UI["blue"], UI["sky"]
WHITE = "#ffffff"
GLASS = [(0, "#bfe9ff"), (0.5, "#7cc6f4"), (1, "#4a9be0")]
S = 320          # every building picture is S x S
GROUND = 286     # where a building stands


def rect(x, y, w, h, r=0, **values):
    return el("rect", x=x, y=y, width=w, height=h, rx=r, **values)


def star(cx, cy, outer, inner, tips=5):
    pts = []
    for i in range(tips * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi / 2 + i * math.pi / tips
        pts.append((cx + radius * math.cos(angle), cy - radius * math.sin(angle)))
    return "M" + "L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + "Z"


def plot(doc):
    """The ground patch every building stands on, with its shadow."""
    doc.add(el("ellipse", cx=S / 2, cy=GROUND + 8, rx=150, ry=22, fill="#000000", opacity=0.18))
    doc.add(el("ellipse", cx=S / 2, cy=GROUND, rx=146, ry=20, fill="#8fd07c", stroke=OUTLINE, stroke_width=4,
               stroke_opacity=0.5))


def empty_plot(accent):
    """Level 0: a fenced building site with a little crane and a sign."""
    doc = Doc(S, S)
    plot(doc)
    doc.add(rect(60, GROUND - 46, 200, 40, 6, fill="#c9a36b", stroke=OUTLINE, stroke_width=4))
    for i in range(9):
        x = 66 + i * 24
        doc.add(rect(x, GROUND - 70, 10, 66, 3, fill=CREAM, stroke=OUTLINE, stroke_width=3))
    doc.add(rect(56, GROUND - 58, 208, 10, 4, fill=GOLD, stroke=OUTLINE, stroke_width=3))
    # Crane.
    doc.add(el("path", d=f"M214 {GROUND - 60}V70H222V{GROUND - 60}Z", fill=GOLD, stroke=OUTLINE, stroke_width=4))
    for y in range(84, GROUND - 60, 22):
        doc.add(el("line", x1=214, y1=y, x2=222, y2=y + 14, stroke=OUTLINE, stroke_width=2))
    doc.add(el("path", d="M120 66H262V76H120Z", fill=GOLD, stroke=OUTLINE, stroke_width=4))
    doc.add(el("line", x1=140, y1=76, x2=140, y2=128, stroke=OUTLINE, stroke_width=3))
    doc.add(rect(126, 128, 28, 20, 3, fill=accent, stroke=OUTLINE, stroke_width=3))
    # Sign with a plus.
    doc.add(rect(84, GROUND - 132, 70, 50, 8, fill=WHITE, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d=f"M112 {GROUND - 120}h14v12h12v14h-12v12h-14v-12h-12v-14h12Z", fill=accent,
               stroke=OUTLINE, stroke_width=2))
    doc.add(rect(115, GROUND - 82, 8, 20, 0, fill="#7a5a44"))
    return doc


def trims(doc, level, top, x0, x1):
    """What every level adds on top: a flag from 2, lamps from 3, gold stars at 4."""
    if level >= 2:
        doc.add(el("line", x1=x1 - 20, y1=top, x2=x1 - 20, y2=top - 50, stroke=OUTLINE, stroke_width=4))
        doc.add(el("path", d=f"M{x1 - 20} {top - 50}l34 9l-34 9Z", fill=RED, stroke=OUTLINE, stroke_width=3))
    if level >= 3:
        for x in (x0 - 14, x1 + 14):
            doc.add(el("line", x1=x, y1=GROUND - 4, x2=x, y2=GROUND - 70, stroke="#56627a", stroke_width=5))
            doc.add(el("circle", cx=x, cy=GROUND - 76, r=9, fill=COIN, stroke=OUTLINE, stroke_width=3))
    if level >= 4:
        for i, x in enumerate((x0 + 24, (x0 + x1) / 2, x1 - 48)):
            doc.add(el("path", d=star(x, top - 20 - (10 if i == 1 else 0), 14, 6), fill=COIN, stroke=OUTLINE,
                       stroke_width=3))


def windows(doc, x0, x1, y0, rows, glass, cols):
    w = (x1 - x0 - 16) / cols
    for r in range(rows):
        for c in range(cols):
            doc.add(rect(x0 + 8 + c * w + 4, y0 + r * 34 + 6, w - 8, 22, 4, fill=glass, stroke=OUTLINE,
                         stroke_width=2.5))


def hotel(level):
    if level == 0:
        return empty_plot(BLUE)
    doc = Doc(S, S)
    plot(doc)
    glass = doc.linear(GLASS)
    wall = doc.linear([(0, tint(RED, 0.55)), (1, tint(RED, 0.2))])
    floors = level + 2
    top = GROUND - 20 - floors * 34
    x0, x1 = 80, 240
    doc.add(rect(x0, top, x1 - x0, GROUND - top, 8, fill=wall, stroke=OUTLINE, stroke_width=5))
    windows(doc, x0, x1, top + 10, floors - 1, glass, 4)
    doc.add(rect(x0 - 10, top - 14, x1 - x0 + 20, 18, 6, fill=NAVY, stroke=OUTLINE, stroke_width=4))
    doc.add(rect(136, GROUND - 42, 48, 42, 6, fill="#3b6fb0", stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d=f"M120 {GROUND - 46}h80l-10 -12h-60Z", fill=RED, stroke=OUTLINE, stroke_width=3))
    # The bed sign.
    doc.add(rect(x1 - 4, top + 20, 40, 46, 8, fill=GOLD, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d=f"M{x1 + 4} {top + 54}v-20h8v8h16a4 4 0 0 1 4 4v8h-4v-4h-20v4Z", fill=NAVY))
    if level >= 2:
        doc.add(rect(x0 + 10, GROUND - 14, 40, 12, 4, fill=GREEN, stroke=OUTLINE, stroke_width=3))
        doc.add(rect(x1 - 50, GROUND - 14, 40, 12, 4, fill=GREEN, stroke=OUTLINE, stroke_width=3))
    trims(doc, level, top - 14, x0, x1)
    return doc


def hangar(level):
    if level == 0:
        return empty_plot(GREEN)
    doc = Doc(S, S)
    plot(doc)
    body = doc.linear([(0, "#e9eef6"), (1, "#c3cad8")])
    w = 150 + level * 26
    x0, x1 = S / 2 - w / 2, S / 2 + w / 2
    top = GROUND - 110 - level * 18
    doc.add(el("path", d=f"M{x0} {GROUND}V{top + 50}Q{S / 2} {top - 40} {x1} {top + 50}V{GROUND}Z", fill=body,
               stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("path", d=f"M{x0 + 28} {GROUND}V{top + 80}H{x1 - 28}V{GROUND}Z", fill="#56627a", stroke=OUTLINE,
               stroke_width=4))
    for i in range(1, 6):
        x = x0 + 28 + i * (w - 56) / 6
        doc.add(el("line", x1=x, y1=top + 80, x2=x, y2=GROUND, stroke="#46516a", stroke_width=3))
    doc.add(rect(S / 2 - 44, top + 24, 88, 26, 8, fill=GREEN, stroke=OUTLINE, stroke_width=3))
    if level >= 2:
        # A small aircraft's nose peeking out.
        doc.add(el("path", d=f"M{S / 2 - 40} {GROUND - 6}Q{S / 2} {GROUND - 44} {S / 2 + 40} {GROUND - 6}Z",
                   fill=WHITE, stroke=OUTLINE, stroke_width=4))
        doc.add(el("circle", cx=S / 2, cy=GROUND - 22, r=7, fill=SKY, stroke=OUTLINE, stroke_width=2))
    trims(doc, level, top + 8, x0 + 20, x1 - 20)
    return doc


def coffee_shop(level):
    if level == 0:
        return empty_plot(GOLD)
    doc = Doc(S, S)
    plot(doc)
    glass = doc.linear(GLASS)
    wall = doc.linear([(0, "#fbf7f0"), (1, "#e2d8c8")])
    w = 150 + level * 14
    x0, x1 = S / 2 - w / 2, S / 2 + w / 2
    top = GROUND - 96 - level * 12
    doc.add(rect(x0, top, w, GROUND - top, 8, fill=wall, stroke=OUTLINE, stroke_width=5))
    doc.add(rect(x0 + 14, top + 44, w - 70, GROUND - top - 56, 6, fill=glass, stroke=OUTLINE, stroke_width=3))
    doc.add(rect(x1 - 48, top + 44, 34, GROUND - top - 44, 4, fill="#8a5a3c", stroke=OUTLINE, stroke_width=3))
    # Striped awning.
    stripes = 6 + level
    sw = (w + 20) / stripes
    for i in range(stripes):
        colour = RED if i % 2 == 0 else WHITE
        doc.add(el("path", d=f"M{x0 - 10 + i * sw} {top + 10}h{sw}v26a{sw / 2} {sw / 2} 0 0 1 -{sw} 0Z",
                   fill=colour, stroke=OUTLINE, stroke_width=3))
    # The cup on the roof.
    cx, cy = S / 2, top - 26
    doc.add(el("path", d=f"M{cx - 26} {cy - 18}h52l-6 34a8 8 0 0 1 -8 6h-24a8 8 0 0 1 -8 -6Z", fill=WHITE,
               stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d=f"M{cx + 24} {cy - 10}a10 10 0 0 1 0 18", fill="none", stroke=OUTLINE, stroke_width=4))
    doc.add(rect(cx - 22, cy - 14, 44, 8, 3, fill="#8a5a3c"))
    for dx in (-8, 6):
        doc.add(el("path", d=f"M{cx + dx} {cy - 26}q-6 -10 0 -20", fill="none", stroke=WHITE, stroke_width=4,
                   stroke_linecap="round"))
    if level >= 2:
        for x in (x0 - 6, x1 - 30):
            doc.add(el("circle", cx=x + 18, cy=GROUND - 30, r=16, fill=tint(GOLD, 0.3), stroke=OUTLINE,
                       stroke_width=3))
            doc.add(rect(x + 16, GROUND - 14, 4, 12, 0, fill=OUTLINE))
    trims(doc, level, top + 8, x0, x1)
    return doc


def terminal(level):
    if level == 0:
        return empty_plot(BLUE)
    doc = Doc(S, S)
    plot(doc)
    glass = doc.linear(GLASS)
    base = doc.linear([(0, "#fbf7f0"), (1, "#e2d8c8")])
    w = 190 + level * 20
    x0, x1 = S / 2 - w / 2, S / 2 + w / 2
    h = 80 + level * 16
    top = GROUND - h
    doc.add(rect(x0, top, w, h, 6, fill=base, stroke=OUTLINE, stroke_width=5))
    doc.add(rect(x0 + 14, top + 16, w - 28, h - 46, 4, fill=glass, stroke=OUTLINE, stroke_width=3))
    for i in range(1, 6 + level):
        x = x0 + 14 + i * (w - 28) / (6 + level)
        doc.add(el("line", x1=x, y1=top + 16, x2=x, y2=GROUND - 30, stroke=WHITE, stroke_width=3, opacity=0.8))
    doc.add(el("path", d=f"M{x0 - 16} {top + 2}Q{S / 2} {top - 50 - level * 6} {x1 + 16} {top + 2}Z", fill=NAVY,
               stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(rect(S / 2 - 26, GROUND - 30, 52, 30, 4, fill="#3b6fb0", stroke=OUTLINE, stroke_width=3))
    doc.add(rect(S / 2 - 60, top - 26 - level * 4, 120, 26, 9, fill=GOLD, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d=f"M{S / 2 - 14} {top - 13 - level * 4}h28l-8 -6v-3l-6 2l-6 -2v3Z", fill=NAVY))
    if level >= 2:
        doc.add(el("path", d=f"M{x1 - 4} {top + 30}l46 8v18l-46 -4Z", fill="#d4dae6", stroke=OUTLINE,
                   stroke_width=3, stroke_linejoin="round"))
    trims(doc, level, top - 26 - level * 4, x0 + 20, x1 - 20)
    return doc


def tower(level):
    if level == 0:
        return empty_plot(RED)
    doc = Doc(S, S)
    plot(doc)
    glass = doc.linear(GLASS)
    shaft = doc.linear([(0, "#fbf7f0"), (0.5, WHITE), (1, "#d8cfbf")], x2=100, y2=0)
    cx = S / 2
    h = 130 + level * 26
    top = GROUND - h
    doc.add(el("path", d=f"M{cx - 30} {GROUND}L{cx - 20} {top}H{cx + 20}L{cx + 30} {GROUND}Z", fill=shaft,
               stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    for y in range(int(top) + 20, GROUND - 20, 40):
        doc.add(rect(cx - 8, y, 16, 20, 4, fill=SKY, stroke=OUTLINE, stroke_width=2))
    doc.add(el("path", d=f"M{cx - 62} {top}H{cx + 62}L{cx + 46} {top + 20}H{cx - 46}Z", fill=NAVY, stroke=OUTLINE,
               stroke_width=4, stroke_linejoin="round"))
    doc.add(el("path", d=f"M{cx - 52} {top - 52}H{cx + 52}L{cx + 62} {top}H{cx - 62}Z", fill=glass, stroke=OUTLINE,
               stroke_width=5, stroke_linejoin="round"))
    doc.add(el("path", d=f"M{cx - 58} {top - 52}Q{cx} {top - 92} {cx + 58} {top - 52}Z", fill=NAVY, stroke=OUTLINE,
               stroke_width=4))
    doc.add(el("line", x1=cx, y1=top - 80, x2=cx, y2=top - 112, stroke=OUTLINE, stroke_width=4))
    doc.add(el("circle", cx=cx, cy=top - 116, r=8, fill=RED, stroke=OUTLINE, stroke_width=3))
    if level >= 2:
        doc.add(rect(cx - 90, GROUND - 50, 60, 50, 6, fill=CREAM, stroke=OUTLINE, stroke_width=4))
        doc.add(rect(cx - 82, GROUND - 40, 44, 18, 3, fill=glass, stroke=OUTLINE, stroke_width=2))
    if level >= 3:
        doc.add(el("path", d=f"M{cx + 34} {top - 24}q20 -12 40 0", fill="none", stroke=COIN, stroke_width=5,
                   stroke_linecap="round"))
        doc.add(el("path", d=f"M{cx + 40} {top - 38}q14 -8 28 0", fill="none", stroke=COIN, stroke_width=5,
                   stroke_linecap="round"))
    if level >= 4:
        for x in (cx - 40, cx + 40):
            doc.add(el("path", d=star(x, top - 70, 12, 5), fill=COIN, stroke=OUTLINE, stroke_width=3))
    return doc


def apron():
    """The board the five buildings stand on: grass, a taxiway and a runway."""
    w, h = 1000, 1100
    doc = Doc(w, h)
    grass = doc.linear([(0, "#a6e08e"), (1, "#72c063")])
    doc.add(rect(6, 6, w - 12, h - 12, 48, fill=grass, stroke=OUTLINE, stroke_width=8))
    doc.add(rect(40, 500, w - 80, 110, 30, fill="#7f889b", stroke=OUTLINE, stroke_width=5, stroke_opacity=0.6))
    for i in range(8):
        doc.add(rect(80 + i * 112, 548, 64, 12, 6, fill=COIN, opacity=0.9))
    doc.add(rect(40, 880, w - 80, 130, 30, fill="#6b7387", stroke=OUTLINE, stroke_width=5, stroke_opacity=0.6))
    for i in range(9):
        doc.add(rect(72 + i * 100, 938, 56, 12, 4, fill=WHITE, opacity=0.85))
    for x, y, s in [(90, 120, 1.0), (930, 150, 0.8), (70, 820, 0.9), (940, 800, 0.7), (500, 80, 0.7),
                    (260, 440, 0.6), (760, 440, 0.7)]:
        doc.add(el("ellipse", cx=x, cy=y, rx=30 * s, ry=40 * s, fill="#4fa35a", stroke=OUTLINE, stroke_width=3,
                   stroke_opacity=0.35))
        doc.add(rect(x - 4, y + 30 * s, 8, 12 * s, 0, fill="#7a5a44"))
    return doc


def level_badge():
    doc = Doc(120, 64)
    doc.add(rect(4, 4, 112, 56, 28, fill=NAVY, stroke=WHITE, stroke_width=5))
    return doc


def plate():
    """The name plate under each building."""
    doc = Doc(260, 60)
    doc.add(rect(4, 4, 252, 52, 26, fill=CREAM, stroke=OUTLINE, stroke_width=4))
    return doc


def clock_icon():
    doc = Doc(64, 64)
    doc.add(el("circle", cx=32, cy=32, r=26, fill=WHITE, stroke=OUTLINE, stroke_width=5))
    doc.add(el("path", d="M32 16V32L43 39", fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round"))
    return doc


def arrow():
    doc = Doc(120, 100)
    doc.add(el("path", d="M10 34H62V10L110 50L62 90V66H10Z", fill=GOLD, stroke=OUTLINE, stroke_width=6,
               stroke_linejoin="round"))
    return doc


def info_button():
    doc = Doc(80, 80)
    doc.add(el("circle", cx=40, cy=40, r=34, fill=BLUE, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=40, cy=24, r=6, fill=WHITE))
    doc.add(rect(34, 34, 12, 28, 5, fill=WHITE))
    return doc


def attention():
    """The bobbing badge over a building with something for the player."""
    doc = Doc(90, 90)
    doc.add(el("circle", cx=45, cy=45, r=38, fill=GREEN, stroke=WHITE, stroke_width=6))
    doc.add(el("circle", cx=45, cy=45, r=41, fill="none", stroke=OUTLINE, stroke_width=3))
    doc.add(rect(38, 18, 14, 36, 7, fill=WHITE, stroke=OUTLINE, stroke_width=3))
    doc.add(el("circle", cx=45, cy=66, r=8, fill=WHITE, stroke=OUTLINE, stroke_width=3))
    return doc


def sparkle():
    doc = Doc(40, 40)
    doc.add(el("path", d=star(20, 20, 19, 6, 4), fill=COIN))
    return doc


def progress_track():
    doc = Doc(600, 48)
    doc.add(rect(3, 3, 594, 42, 21, fill=shade(NAVY, 0.2), stroke=WHITE, stroke_width=5))
    return doc


def progress_fill():
    doc = Doc(600, 48)
    fill = doc.linear([(0, tint(GREEN, 0.35)), (1, GREEN)])
    doc.add(rect(6, 6, 588, 36, 18, fill=fill))
    return doc


def card_face(colour, dim=False):
    doc = Doc(280, 380)
    body = doc.linear([(0, tint(colour, 0.35)), (1, colour)])
    doc.add(rect(6, 6, 268, 368, 34, fill=body, stroke=OUTLINE, stroke_width=6, opacity=0.75 if dim else 1))
    doc.add(rect(24, 70, 232, 200, 24, fill=WHITE, opacity=0.35))
    return doc


def lock_icon():
    doc = Doc(80, 96)
    doc.add(el("path", d="M22 44V30a18 18 0 0 1 36 0V44", fill="none", stroke=OUTLINE, stroke_width=9))
    doc.add(el("path", d="M22 44V30a18 18 0 0 1 36 0V44", fill="none", stroke="#c3c9d4", stroke_width=5))
    doc.add(rect(10, 42, 60, 46, 10, fill=GOLD, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=40, cy=62, r=6, fill=OUTLINE))
    return doc


def star_slot(on):
    doc = Doc(64, 64)
    doc.add(el("path", d=star(32, 34, 29, 13), fill=COIN if on else "#c9c2b6", stroke=OUTLINE, stroke_width=4,
               stroke_linejoin="round"))
    if on:
        doc.add(el("path", d=star(28, 28, 9, 4), fill=WHITE, opacity=0.7))
    return doc


def row_board():
    doc = Doc(940, 260)
    doc.add(rect(5, 5, 930, 250, 36, fill=CREAM, stroke=OUTLINE, stroke_width=6))
    doc.add(rect(20, 20, 210, 220, 28, fill=tint(BLUE, 0.65)))
    return doc


def achievement_icon(kind):
    doc = Doc(160, 160)
    doc.add(el("circle", cx=80, cy=80, r=70, fill=NAVY, stroke=GOLD, stroke_width=8))
    if kind == "star":
        doc.add(el("path", d=star(80, 84, 48, 22), fill=COIN, stroke=OUTLINE, stroke_width=5,
                   stroke_linejoin="round"))
    elif kind == "item":
        doc.add(rect(52, 50, 56, 72, 12, fill=RED, stroke=OUTLINE, stroke_width=5))
        doc.add(rect(60, 38, 40, 18, 6, fill="#c3c9d4", stroke=OUTLINE, stroke_width=4))
        doc.add(el("path", d="M84 62L68 88H82L74 112L96 80H82Z", fill=COIN, stroke=OUTLINE, stroke_width=3))
    else:
        doc.add(rect(46, 70, 68, 54, 6, fill=CREAM, stroke=OUTLINE, stroke_width=5))
        doc.add(el("path", d="M40 72L80 40L120 72Z", fill=RED, stroke=OUTLINE, stroke_width=5,
                   stroke_linejoin="round"))
        doc.add(el("path", d="M80 118V84M66 98L80 84L94 98", fill="none", stroke=GREEN, stroke_width=8,
                   stroke_linecap="round", stroke_linejoin="round"))
    return doc


BUILDINGS = {"Hotel": hotel, "Hangar": hangar, "CoffeeShop": coffee_shop, "Terminal": terminal, "Tower": tower}


def all_files():
    files = {}
    for name, draw in BUILDINGS.items():
        for level in range(5):
            files[f"{name}{level}.svg"] = draw(level)
    files.update({
        "Apron.svg": apron(),
        "LevelBadge.svg": level_badge(),
        "Plate.svg": plate(),
        "Clock.svg": clock_icon(),
        "Arrow.svg": arrow(),
        "Info.svg": info_button(),
        "Sparkle.svg": sparkle(),
        "Attention.svg": attention(),
        "ProgressTrack.svg": progress_track(),
        "ProgressFill.svg": progress_fill(),
        "CardSelected.svg": card_face(GOLD),
        "CardUnlocked.svg": card_face(BLUE),
        "CardLocked.svg": card_face("#8a93a6", dim=True),
        "Lock.svg": lock_icon(),
        "StarOn.svg": star_slot(True),
        "StarOff.svg": star_slot(False),
        "RowBoard.svg": row_board(),
    })
    return files


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    files = all_files()
    for old in OUT.glob("*.svg"):
        if old.name not in files:
            old.unlink()
    for name, doc in sorted(files.items()):
        (OUT / name).write_text(doc.render())
    print(f"{len(files)} airport sprites written to {OUT}")


if __name__ == "__main__":
    main()
