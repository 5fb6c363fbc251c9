#!/usr/bin/env python3
"""Writes the art of the booster buttons and the loadout slots.

    tools/art/boosters.py

content/UI/Boosters/  the booster button's face, its selected ring, the empty
                      face and the buy badge of the phase screens; the loadout
                      board, the slot's plus, waiting ring and clear button
content/Sprites/Icons/vip_ticket_flash.svg
                      the golden ticket a VIP passenger holds up as it leaves

Every picture is drawn at the size its image takes on the 1080 x 1920 canvas
(the board's at 100 pixels a world unit). The SVG files are the content; this
is how they were drawn.
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from palette import UI  # noqa: E402
from svg import Doc, el, shade, tint  # noqa: E402

CONTENT = HERE.parent.parent / "content"

NAVY = UI["navy"]
GOLD = UI["gold"]
GREEN = UI["green"]
RED = UI["red"]
BLUE = UI["blue"]
WHITE = "#ffffff"


def booster_face(size=176):
    """The booster button: a white disc with a blue rim on a navy shadow."""
    doc = Doc(size, size)
    c = size / 2
    r = size / 2 - 12
    face = doc.radial([(0, WHITE), (1, "#dfe8f5")], cx=40, cy=32, r=72)
    doc.add(el("circle", cx=c, cy=c + 7, r=r, fill=NAVY, opacity=0.45))
    doc.add(el("circle", cx=c, cy=c, r=r, fill=face, stroke=BLUE, stroke_width=7))
    doc.add(el("ellipse", cx=c, cy=c - r * 0.62, rx=r * 0.52, ry=r * 0.16, fill=WHITE, opacity=0.55))
    return doc


def dotted_ring(doc, cx, cy, r, dots, dot_r, colour, opacity=None):
    for i in range(dots):
        a = 2 * math.pi * i / dots
        doc.add(el("circle", cx=cx + r * math.cos(a), cy=cy + r * math.sin(a), r=dot_r, fill=colour,
                   opacity=opacity))


def empty_face(size=176):
    """An empty slot: a sunken navy disc with a dotted rim."""
    doc = Doc(size, size)
    c = size / 2
    r = size / 2 - 12
    doc.add(el("circle", cx=c, cy=c, r=r, fill=shade(NAVY, 0.1), opacity=0.55))
    dotted_ring(doc, c, c, r - 4, 28, 4.2, tint(BLUE, 0.35), opacity=0.9)
    return doc


def selected_ring(size=212):
    """The glow around a selected booster button."""
    doc = Doc(size, size)
    c = size / 2
    glow = doc.radial([(0.72, GOLD, 0), (0.86, GOLD, 0.85), (1, GOLD, 0)], cx=50, cy=50, r=50)
    doc.add(el("circle", cx=c, cy=c, r=c, fill=glow))
    doc.add(el("circle", cx=c, cy=c, r=c - 18, fill="none", stroke=GOLD, stroke_width=9))
    return doc


def plus_badge(size=80):
    """The buy badge of a booster with no uses left: green, a white plus."""
    doc = Doc(size, size)
    c = size / 2
    r = c - 5
    face = doc.linear([(0, tint(GREEN, 0.25)), (1, shade(GREEN, 0.15))])
    doc.add(el("circle", cx=c, cy=c + 3, r=r, fill=NAVY, opacity=0.45))
    doc.add(el("circle", cx=c, cy=c, r=r, fill=face, stroke=NAVY, stroke_width=5))
    arm = r * 0.5
    doc.add(el("path", d=f"M{c - arm} {c}H{c + arm}M{c} {c - arm}V{c + arm}", stroke=WHITE, stroke_width=9,
               stroke_linecap="round"))
    return doc


def empty_plus(size=96):
    """The plus sign of an empty loadout slot."""
    doc = Doc(size, size)
    c = size / 2
    arm = size * 0.34
    doc.add(el("path", d=f"M{c - arm} {c}H{c + arm}M{c} {c - arm}V{c + arm}", stroke=tint(BLUE, 0.45),
               stroke_width=16, stroke_linecap="round"))
    return doc


def waiting_ring(size=236):
    """A loadout slot that waits for an item: a pulsing gold dotted ring."""
    doc = Doc(size, size)
    c = size / 2
    glow = doc.radial([(0.7, GOLD, 0), (0.85, GOLD, 0.7), (1, GOLD, 0)], cx=50, cy=50, r=50)
    doc.add(el("circle", cx=c, cy=c, r=c, fill=glow))
    dotted_ring(doc, c, c, c - 22, 30, 6, GOLD)
    return doc


def clear_button(size=72):
    """The loadout slot's clear button: a small red disc with a white cross."""
    doc = Doc(size, size)
    c = size / 2
    r = c - 4
    doc.add(el("circle", cx=c, cy=c + 3, r=r, fill=NAVY, opacity=0.45))
    doc.add(el("circle", cx=c, cy=c, r=r, fill=RED, stroke=WHITE, stroke_width=5))
    arm = r * 0.42
    doc.add(el("path", d=f"M{c - arm} {c - arm}L{c + arm} {c + arm}M{c + arm} {c - arm}L{c - arm} {c + arm}",
               stroke=WHITE, stroke_width=8, stroke_linecap="round"))
    return doc


def vip_flash(size=128):
    """The golden ticket a passenger holds up as it leaves with a VIP ticket."""
    doc = Doc(size, size)
    w, h = size * 0.84, size * 0.5
    x, y = (size - w) / 2, (size - h) / 2
    face = doc.linear([(0, "#ffe27a"), (1, "#f4a91f")])
    notch = h * 0.16
    path = (f"M{x + 10} {y}H{x + w - 10}Q{x + w} {y} {x + w} {y + 10}V{y + h / 2 - notch}"
            f"A{notch} {notch} 0 0 0 {x + w} {y + h / 2 + notch}V{y + h - 10}Q{x + w} {y + h} {x + w - 10} {y + h}"
            f"H{x + 10}Q{x} {y + h} {x} {y + h - 10}V{y + h / 2 + notch}"
            f"A{notch} {notch} 0 0 0 {x} {y + h / 2 - notch}V{y + 10}Q{x} {y} {x + 10} {y}Z")
    doc.add(el("path", d=path, fill=NAVY, opacity=0.4, transform="translate(0 5)"))
    doc.add(el("path", d=path, fill=face, stroke=NAVY, stroke_width=5, stroke_linejoin="round"))
    # The star of the ticket.
    cx, cy, outer, inner = size / 2, size / 2, h * 0.3, h * 0.13
    pts = []
    for i in range(10):
        a = -math.pi / 2 + math.pi * i / 5
        rr = outer if i % 2 == 0 else inner
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    doc.add(el("polygon", points=" ".join(pts), fill=WHITE, stroke=NAVY, stroke_width=3, stroke_linejoin="round"))
    return doc


def loadout_board(width=1000, height=300):
    """The loadout's panel over the inventory: a navy board with a light rim."""
    doc = Doc(width, height)
    face = doc.linear([(0, "#2c416c"), (1, NAVY)])
    doc.add(el("rect", x=4, y=12, width=width - 8, height=height - 16, rx=44, fill=NAVY, opacity=0.35))
    doc.add(el("rect", x=4, y=4, width=width - 8, height=height - 16, rx=44, fill=face, stroke=tint(BLUE, 0.2),
               stroke_width=5))
    return doc


def all_files():
    return {
        "UI/Boosters/BoosterFace.svg": booster_face(),
        "UI/Boosters/BoosterEmpty.svg": empty_face(),
        "UI/Boosters/BoosterSelected.svg": selected_ring(),
        "UI/Boosters/BoosterBuy.svg": plus_badge(),
        "UI/Boosters/SlotPlus.svg": empty_plus(),
        "UI/Boosters/SlotWaiting.svg": waiting_ring(),
        "UI/Boosters/SlotClear.svg": clear_button(),
        "UI/Boosters/LoadoutBoard.svg": loadout_board(),
        "Sprites/Icons/vip_ticket_flash.svg": vip_flash(),
    }


def main():
    files = all_files()
    for name, doc in sorted(files.items()):
        path = CONTENT / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(doc.render())
    print(f"{len(files)} pictures written under {CONTENT}")


if __name__ == "__main__":
    main()
