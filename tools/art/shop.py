#!/usr/bin/env python3
"""Writes the shop's and the inventory's art into content/UI/Shop and
content/UI/Inventory.

    tools/art/shop.py

Cards, tabs, buttons and tags are drawn at the size the templates give them
(content/UI/HubMenu/Shop.prefab, UI/Shop/ShopItem.prefab, ...), so corners
stay round. The gem and coin packs are tiles like the item pictures of
content/Sprites/Items (256 x 256, a rounded tile with a white rim) whose
heap grows with the pack. The SVG files it writes are the content; this
script is how they were drawn.
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import dialogs  # noqa: E402
from palette import UI  # noqa: E402
from svg import OUTLINE, Doc, el, group, mix, num, shade, tint  # noqa: E402

ROOT = HERE.parent.parent / "content" / "UI"

NAVY, CREAM, GOLD, COIN = UI["navy"], UI["cream"], UI["gold"], UI["coin"]
GREEN, RED, BLUE, SKY = UI["green"], UI["red"], UI["blue"], UI["sky"]
WHITE = "#ffffff"
ITEM_OUTLINE = "#37474f"  # the item pictures' line colour

rounded_rect = dialogs.rounded_rect


# -- Pieces ------------------------------------------------------------------


def gem(doc, cx, cy, size, hue="blue"):
    """A cut gem `size` wide, centred on (cx, cy)."""
    faces = {
        "blue": ("#b5f3ff", "#36c2f0", BLUE, "#1d6fc4"),
        "pink": ("#ffd0ec", "#ff6fb5", "#d8328b", "#a31f69"),
        "green": ("#c9ffd6", "#4fe08a", "#1fa65a", "#17804a"),
    }[hue]
    k = size / 112
    body = doc.linear([(0, faces[0]), (0.45, faces[1]), (1, faces[2])])
    outline = "M26 0H86L112 28L56 88L0 28Z"
    items = [
        el("path", d=outline, fill=OUTLINE, opacity=0.25, transform="translate(0 5)"),
        el("path", d=outline, fill=body, stroke=OUTLINE, stroke_width=6 / k ** 0.5, stroke_linejoin="round"),
        el("path", d="M0 28H112M26 0L40 28L56 88L72 28L86 0M40 28L56 0L72 28", fill="none", stroke=faces[3],
           stroke_width=3.5 / k ** 0.5, stroke_linejoin="round"),
        el("path", d="M30 6H50L40 24Z", fill=WHITE, opacity=0.75),
    ]
    return group(items, transform=f"translate({num(cx - 56 * k)} {num(cy - 44 * k)}) scale({num(k)})")


def coin(doc, cx, cy, r, tilt=1.0):
    """A gold air coin seen from the front (tilt 1) or flattened (tilt < 1)."""
    face = doc.radial([(0, "#fff3b0"), (0.6, COIN), (1, "#e39a1c")], cx=38, cy=32, r=75)
    rim = shade(COIN, 0.35)
    ry = r * tilt
    items = [
        el("ellipse", cx=cx, cy=cy + r * 0.16, rx=r, ry=ry, fill=rim, stroke=OUTLINE, stroke_width=5),
        el("ellipse", cx=cx, cy=cy, rx=r, ry=ry, fill=face, stroke=OUTLINE, stroke_width=5),
        el("ellipse", cx=cx, cy=cy, rx=r * 0.7, ry=ry * 0.7, fill="none", stroke="#c98412", stroke_width=4),
    ]
    if tilt > 0.8:
        # The plane of the air coin.
        s = r * 0.5
        items.append(el("path", d=(f"M{num(cx)} {num(cy - s)}L{num(cx + s * 0.18)} {num(cy - s * 0.2)}"
                                   f"L{num(cx + s)} {num(cy + s * 0.15)}L{num(cx + s)} {num(cy + s * 0.35)}"
                                   f"L{num(cx + s * 0.15)} {num(cy + s * 0.2)}L{num(cx + s * 0.1)} {num(cy + s * 0.7)}"
                                   f"L{num(cx + s * 0.38)} {num(cy + s * 0.95)}L{num(cx - s * 0.38)} {num(cy + s * 0.95)}"
                                   f"L{num(cx - s * 0.1)} {num(cy + s * 0.7)}L{num(cx - s * 0.15)} {num(cy + s * 0.2)}"
                                   f"L{num(cx - s)} {num(cy + s * 0.35)}L{num(cx - s)} {num(cy + s * 0.15)}"
                                   f"L{num(cx - s * 0.18)} {num(cy - s * 0.2)}Z"), fill="#c98412"))
        items.append(el("ellipse", cx=cx - r * 0.35, cy=cy - ry * 0.5, rx=r * 0.28, ry=ry * 0.12, fill=WHITE,
                        opacity=0.6))
    return items


def coin_stack(doc, cx, bottom, r, count):
    """Flat coins piled up from `bottom`."""
    items = []
    step = r * 0.3
    for i in range(count):
        items += coin(doc, cx, bottom - i * step, r, tilt=0.34)
    return items


def sparkle(cx, cy, s, opacity=1.0):
    d = (f"M{num(cx)} {num(cy - s)}Q{num(cx + s * 0.15)} {num(cy - s * 0.15)} {num(cx + s)} {num(cy)}"
         f"Q{num(cx + s * 0.15)} {num(cy + s * 0.15)} {num(cx)} {num(cy + s)}"
         f"Q{num(cx - s * 0.15)} {num(cy + s * 0.15)} {num(cx - s)} {num(cy)}"
         f"Q{num(cx - s * 0.15)} {num(cy - s * 0.15)} {num(cx)} {num(cy - s)}Z")
    return el("path", d=d, fill=WHITE, opacity=opacity)


def tile(doc, top, bottom):
    """The item pictures' rounded tile with its white rim."""
    fill = doc.linear([(0, top), (1, bottom)])
    doc.add(el("rect", x=8, y=8, width=240, height=240, rx=48, fill=fill, stroke=WHITE, stroke_width=8))
    glow = doc.radial([(0, WHITE, 0.5), (1, WHITE, 0)])
    doc.add(el("circle", cx=128, cy=138, r=100, fill=glow))


GEM_TILE = ("#c7b5ea", "#4527a0")
COIN_TILE = ("#a5e3a0", "#2e7d32")


def shadow(cx, cy, rx, ry=None):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry or rx * 0.16, fill=OUTLINE, opacity=0.28)


# -- Gem packs ---------------------------------------------------------------


def gems_small():
    doc = Doc(256, 256)
    tile(doc, *GEM_TILE)
    doc.add(shadow(128, 200, 78))
    doc.add(gem(doc, 92, 164, 70), gem(doc, 166, 168, 64, "pink"), gem(doc, 128, 122, 86))
    doc.add(sparkle(196, 78, 14), sparkle(60, 96, 9, 0.8))
    return doc


def pouch(doc, cx, top, w, h, colour):
    """A drawstring bag, open at the top, `top` being its mouth."""
    body = doc.linear([(0, tint(colour, 0.25)), (1, shade(colour, 0.25))])
    x0, x1 = cx - w / 2, cx + w / 2
    bottom = top + h
    path = (f"M{num(cx - w * 0.28)} {num(top)}Q{num(x0 - w * 0.05)} {num(top + h * 0.45)} {num(x0 + w * 0.06)} "
            f"{num(bottom - h * 0.12)}Q{num(cx)} {num(bottom + h * 0.06)} {num(x1 - w * 0.06)} {num(bottom - h * 0.12)}"
            f"Q{num(x1 + w * 0.05)} {num(top + h * 0.45)} {num(cx + w * 0.28)} {num(top)}Z")
    return [
        el("path", d=path, fill=body, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"),
        el("path", d=f"M{num(cx - w * 0.3)} {num(top + h * 0.16)}Q{num(cx)} {num(top + h * 0.26)} "
                     f"{num(cx + w * 0.3)} {num(top + h * 0.16)}",
           fill="none", stroke=shade(colour, 0.5), stroke_width=7, stroke_linecap="round"),
        el("ellipse", cx=cx - w * 0.22, cy=top + h * 0.55, rx=w * 0.07, ry=h * 0.2, fill=WHITE, opacity=0.25),
    ]


def gems_medium():
    doc = Doc(256, 256)
    tile(doc, *GEM_TILE)
    doc.add(shadow(128, 214, 84))
    doc.add(gem(doc, 100, 92, 58, "pink"), gem(doc, 156, 88, 62), gem(doc, 128, 70, 54, "green"))
    doc.add(pouch(doc, 128, 96, 150, 120, "#8d5a3b"))
    doc.add(gem(doc, 128, 164, 60))
    doc.add(sparkle(204, 70, 14), sparkle(52, 128, 10, 0.8))
    return doc


def chest(doc, cx, top, w, h):
    """An open treasure chest; the lid stands behind the opening at `top`."""
    wood = doc.linear([(0, "#b7794a"), (1, "#7a4a2c")])
    lid = doc.linear([(0, "#c98b5a"), (1, "#8a5633")])
    x0 = cx - w / 2
    items = [
        el("path", d=f"M{num(x0 + 6)} {num(top)}L{num(x0 + 16)} {num(top - h * 0.42)}Q{num(cx)} {num(top - h * 0.62)} "
                     f"{num(x0 + w - 16)} {num(top - h * 0.42)}L{num(x0 + w - 6)} {num(top)}Z",
           fill=lid, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round"),
        el("path", d=f"M{num(x0 + 16)} {num(top - h * 0.42)}Q{num(cx)} {num(top - h * 0.62)} {num(x0 + w - 16)} "
                     f"{num(top - h * 0.42)}", fill="none", stroke=GOLD, stroke_width=8),
    ]
    return items, [
        rounded_rect(x0, top, w, h, 14, fill=wood, stroke=OUTLINE, stroke_width=6),
        el("rect", x=x0 + 3, y=top + h * 0.3, width=w - 6, height=12, fill=GOLD, stroke=OUTLINE, stroke_width=3),
        el("rect", x=x0 + w * 0.18, y=top + 3, width=12, height=h - 6, fill=GOLD, stroke=OUTLINE, stroke_width=3),
        el("rect", x=x0 + w * 0.82 - 12, y=top + 3, width=12, height=h - 6, fill=GOLD, stroke=OUTLINE,
           stroke_width=3),
        rounded_rect(cx - 14, top + h * 0.22, 28, 34, 6, fill=COIN, stroke=OUTLINE, stroke_width=4),
    ]


def gems_large():
    doc = Doc(256, 256)
    tile(doc, *GEM_TILE)
    doc.add(shadow(128, 220, 96))
    back, front = chest(doc, 128, 130, 176, 86)
    doc.add(back)
    for x, y, s, hue in ((84, 120, 58, "pink"), (172, 118, 60, "green"), (128, 102, 70, "blue"),
                         (102, 130, 52, "blue"), (156, 132, 54, "pink")):
        doc.add(gem(doc, x, y, s, hue))
    doc.add(front)
    doc.add(sparkle(210, 66, 16), sparkle(46, 86, 11, 0.8), sparkle(186, 178, 8, 0.7))
    return doc


def gems_huge():
    doc = Doc(256, 256)
    tile(doc, *GEM_TILE)
    rays = doc.radial([(0, "#fff3b0", 0.85), (0.6, GOLD, 0.35), (1, GOLD, 0)])
    doc.add(el("circle", cx=128, cy=132, r=112, fill=rays))
    doc.add(shadow(128, 222, 104))
    heap = [(58, 196, 56, "blue"), (198, 196, 56, "pink"), (92, 194, 58, "green"), (164, 196, 58, "blue"),
            (128, 198, 60, "pink"), (76, 160, 60, "pink"), (180, 160, 60, "green"), (110, 156, 62, "blue"),
            (148, 152, 62, "pink"), (128, 118, 70, "green"), (96, 122, 52, "blue"), (162, 120, 52, "blue"),
            (128, 84, 84, "blue")]
    for x, y, s, hue in heap:
        doc.add(gem(doc, x, y, s, hue))
    doc.add(sparkle(210, 56, 17), sparkle(44, 70, 13), sparkle(214, 132, 9, 0.8), sparkle(40, 140, 8, 0.7))
    return doc


# -- Coin packs ----------------------------------------------------------------


def coins_small():
    doc = Doc(256, 256)
    tile(doc, *COIN_TILE)
    doc.add(shadow(128, 206, 86))
    doc.add(coin_stack(doc, 92, 190, 46, 4))
    doc.add(coin_stack(doc, 166, 196, 42, 2))
    doc.add(coin(doc, 150, 116, 44))
    doc.add(sparkle(206, 72, 13), sparkle(56, 88, 9, 0.8))
    return doc


def coins_medium():
    doc = Doc(256, 256)
    tile(doc, *COIN_TILE)
    doc.add(shadow(128, 216, 92))
    doc.add(coin(doc, 104, 82, 30, 0.45), coin(doc, 150, 78, 30, 0.45), coin(doc, 128, 70, 30, 0.45))
    doc.add(pouch(doc, 128, 86, 160, 128, "#8d5a3b"))
    doc.add(coin(doc, 128, 158, 38))
    doc.add(coin_stack(doc, 62, 210, 30, 3), coin_stack(doc, 196, 212, 30, 2))
    doc.add(sparkle(206, 66, 14), sparkle(50, 118, 10, 0.8))
    return doc


def coins_large():
    doc = Doc(256, 256)
    tile(doc, *COIN_TILE)
    rays = doc.radial([(0, "#fff3b0", 0.8), (0.6, GOLD, 0.3), (1, GOLD, 0)])
    doc.add(el("circle", cx=128, cy=128, r=112, fill=rays))
    doc.add(shadow(128, 224, 104))
    crate_wood = doc.linear([(0, "#c89461"), (1, "#8a5a36")])
    # The heap over the crate's rim, then the crate in front.
    for x, y in ((82, 122), (174, 122), (104, 106), (152, 106), (128, 96), (128, 122)):
        doc.add(coin(doc, x, y, 30, 0.42))
    doc.add(coin(doc, 96, 84, 30), coin(doc, 160, 86, 28))
    doc.add(rounded_rect(40, 126, 176, 92, 12, fill=crate_wood, stroke=OUTLINE, stroke_width=6))
    for y in (156, 186):
        doc.add(el("line", x1=44, y1=y, x2=212, y2=y, stroke=shade("#8a5a36", 0.3), stroke_width=4))
    doc.add(el("path", d="M48 132L208 212M208 132L48 212", stroke=shade("#8a5a36", 0.35), stroke_width=9,
               stroke_linecap="round"))
    doc.add(rounded_rect(40, 126, 176, 92, 12, fill="none", stroke=OUTLINE, stroke_width=6))
    doc.add(coin_stack(doc, 58, 222, 28, 3), coin_stack(doc, 200, 224, 28, 4))
    doc.add(sparkle(208, 54, 16), sparkle(42, 70, 12), sparkle(222, 150, 8, 0.7))
    return doc


# -- The screen's parts --------------------------------------------------------


def segment_track(width=980, height=150):
    doc = Doc(width, height)
    doc.add(rounded_rect(4, 10, width - 8, height - 14, (height - 14) / 2, fill=OUTLINE, opacity=0.3))
    face = doc.linear([(0, shade(NAVY, 0.2)), (1, tint(NAVY, 0.12))])
    doc.add(rounded_rect(4, 4, width - 8, height - 14, (height - 14) / 2, fill=face, stroke=tint(NAVY, 0.35),
                         stroke_width=5))
    return doc


def segment(on, width=316, height=112):
    doc = Doc(width, height)
    r = (height - 12) / 2
    if on:
        doc.add(rounded_rect(4, 10, width - 8, height - 14, r, fill=shade(GOLD, 0.45)))
        face = doc.linear([(0, "#ffe08a"), (0.55, GOLD), (1, "#f0a020")])
        doc.add(rounded_rect(4, 4, width - 8, height - 14, r, fill=face, stroke=OUTLINE, stroke_width=5))
        doc.add(rounded_rect(4 + r * 0.7, 13, width - 8 - r * 1.4, 14, 7, fill=WHITE, opacity=0.5))
    else:
        doc.add(rounded_rect(4, 4, width - 8, height - 14, r, fill=mix(CREAM, SKY, 0.25), stroke=tint(NAVY, 0.45),
                             stroke_width=4, opacity=0.92))
    return doc


def icon_items():
    """The item store's tab: a wrapped booster box with a star."""
    doc = Doc(128, 128)
    box = doc.linear([(0, tint(RED, 0.3)), (1, shade(RED, 0.15))])
    doc.add(el("rect", x=18, y=58, width=92, height=60, rx=8, fill=OUTLINE, opacity=0.3, transform="translate(0 4)"))
    doc.add(el("rect", x=18, y=58, width=92, height=60, rx=8, fill=box, stroke=OUTLINE, stroke_width=6))
    doc.add(el("rect", x=10, y=40, width=108, height=26, rx=8, fill=tint(RED, 0.15), stroke=OUTLINE, stroke_width=6))
    doc.add(el("rect", x=55, y=40, width=18, height=78, fill=GOLD, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d="M64 40C48 16 26 22 36 36C40 42 54 42 64 40C74 42 88 42 92 36C102 22 80 16 64 40Z",
               fill=COIN, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("rect", x=24, y=64, width=8, height=46, rx=4, fill=WHITE, opacity=0.35))
    return doc


def list_board(width=1000, height=1095):
    """The scroll view's ground: a dark glass over the hub's sky."""
    doc = Doc(width, height)
    face = doc.linear([(0, NAVY, 0.86), (1, shade(NAVY, 0.2), 0.92)])
    doc.add(rounded_rect(3, 3, width - 6, height - 6, 44, fill=face, stroke=tint(NAVY, 0.4), stroke_width=5))
    doc.add(rounded_rect(24, 12, width - 48, 8, 4, fill=WHITE, opacity=0.1))
    return doc


def row_card(best, width=960, height=236):
    doc = Doc(width, height)
    r = 40
    doc.add(rounded_rect(4, 14, width - 8, height - 18, r, fill=OUTLINE, opacity=0.35))
    face = doc.linear([(0, "#fffaf2"), (0.6, CREAM), (1, "#eadcc6")])
    rim = "#f0a020" if best else OUTLINE
    doc.add(rounded_rect(4, 4, width - 8, height - 18, r, fill=face, stroke=rim, stroke_width=8 if best else 5))
    if best:
        doc.add(rounded_rect(12, 12, width - 24, height - 34, r - 8, fill="none", stroke=COIN, stroke_width=4,
                             opacity=0.9))
    # The picture's halo.
    halo = doc.radial([(0, WHITE, 0.95), (0.7, "#ffe7a8", 0.5), (1, "#ffe7a8", 0)])
    doc.add(el("circle", cx=128, cy=(height - 14) / 2 + 4, r=118, fill=halo))
    doc.add(rounded_rect(40, 10, width - 80, 10, 5, fill=WHITE, opacity=0.7))
    return doc


def price_button(width=280, height=132):
    doc = Doc(width, height)
    doc.add(dialogs.rounded_rect(4, 14, width - 8, height - 18, (height - 18) / 2, fill=shade(GREEN, 0.4),
                                 stroke=OUTLINE, stroke_width=5))
    face = doc.linear([(0, tint(GREEN, 0.3)), (0.6, GREEN), (1, shade(GREEN, 0.1))])
    doc.add(dialogs.rounded_rect(4, 4, width - 8, height - 18, (height - 18) / 2, fill=face, stroke=OUTLINE,
                                 stroke_width=5))
    doc.add(dialogs.rounded_rect(34, 14, width - 68, 14, 7, fill=WHITE, opacity=0.5))
    return doc


def discount_tag(size=150):
    """A red rosette that the discount is written on."""
    doc = Doc(size, size)
    c = size / 2
    pts = []
    for i in range(28):
        radius = 70 if i % 2 == 0 else 60
        a = math.radians(i * 360 / 28)
        pts.append((c + radius * math.cos(a), c + radius * math.sin(a)))
    star = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"
    doc.add(el("path", d=star, fill=OUTLINE, opacity=0.3, transform="translate(0 5)"))
    face = doc.radial([(0, tint(RED, 0.3)), (1, shade(RED, 0.2))], cx=40, cy=35, r=70)
    doc.add(el("path", d=star, fill=face, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round"))
    doc.add(el("circle", cx=c, cy=c, r=50, fill="none", stroke=WHITE, stroke_width=3, opacity=0.55,
               stroke_dasharray="6 6"))
    return doc


def best_value(width=330, height=76):
    """A gold banner for the best buy of a store."""
    doc = Doc(width, height)
    r = (height - 12) / 2
    doc.add(rounded_rect(4, 10, width - 8, height - 12, r, fill=shade(GOLD, 0.5)))
    face = doc.linear([(0, "#ffe38f"), (0.6, GOLD), (1, "#f39a17")])
    doc.add(rounded_rect(4, 4, width - 8, height - 12, r, fill=face, stroke=OUTLINE, stroke_width=5))
    doc.add(rounded_rect(4 + r, 11, width - 8 - 2 * r, 9, 4.5, fill=WHITE, opacity=0.5))
    return doc


def amount_pill(width=176, height=60):
    doc = Doc(width, height)
    r = (height - 6) / 2
    doc.add(rounded_rect(3, 3, width - 6, height - 6, r, fill=NAVY, stroke=COIN, stroke_width=4))
    return doc


def spinner(size=160):
    """Twelve dots fading round: turned by LoadingSpinner."""
    doc = Doc(size, size)
    c = size / 2
    for i in range(12):
        a = math.radians(i * 30 - 90)
        doc.add(el("circle", cx=c + 58 * math.cos(a), cy=c + 58 * math.sin(a), r=9 + i * 0.5, fill=WHITE,
                   opacity=round(0.15 + 0.85 * i / 11, 2)))
    return doc


def shop_panel(width=1060, height=1580):
    return dialogs.panel(width, height)


# -- Inventory -------------------------------------------------------------------


def item_card(width=300, height=330):
    doc = Doc(width, height)
    r = 36
    doc.add(rounded_rect(4, 14, width - 8, height - 18, r, fill=OUTLINE, opacity=0.35))
    face = doc.linear([(0, "#fffaf2"), (0.6, CREAM), (1, "#eadcc6")])
    doc.add(rounded_rect(4, 4, width - 8, height - 18, r, fill=face, stroke=OUTLINE, stroke_width=5))
    halo = doc.radial([(0, WHITE, 0.95), (0.7, "#ffe7a8", 0.45), (1, "#ffe7a8", 0)])
    doc.add(el("circle", cx=width / 2, cy=112, r=112, fill=halo))
    doc.add(rounded_rect(16, height - 108, width - 32, 76, 22, fill=mix(CREAM, "#d8ccb8", 0.5)))
    doc.add(rounded_rect(36, 10, width - 72, 9, 4.5, fill=WHITE, opacity=0.7))
    return doc


def count_badge(width=132, height=64):
    doc = Doc(width, height)
    r = (height - 8) / 2
    doc.add(rounded_rect(4, 8, width - 8, height - 8, r, fill=OUTLINE, opacity=0.35))
    doc.add(rounded_rect(4, 4, width - 8, height - 10, r, fill=NAVY, stroke=COIN, stroke_width=4))
    return doc


def header_board(width=1000, height=150):
    """The inventory's title plate."""
    doc = Doc(width, height)
    doc.add(rounded_rect(4, 12, width - 8, height - 16, 40, fill=OUTLINE, opacity=0.3))
    face = doc.linear([(0, tint(BLUE, 0.2)), (1, shade(BLUE, 0.15))])
    doc.add(rounded_rect(4, 4, width - 8, height - 16, 40, fill=face, stroke=OUTLINE, stroke_width=6))
    doc.add(rounded_rect(40, 14, width - 80, 20, 10, fill=WHITE, opacity=0.25))
    return doc


def item_panel(width=860, height=980):
    return dialogs.panel(width, height)


def all_files():
    shop = {
        "GemPackSmall.svg": gems_small(),
        "GemPackMedium.svg": gems_medium(),
        "GemPackLarge.svg": gems_large(),
        "GemPackHuge.svg": gems_huge(),
        "CoinPackSmall.svg": coins_small(),
        "CoinPackMedium.svg": coins_medium(),
        "CoinPackLarge.svg": coins_large(),
        "SegmentTrack.svg": segment_track(),
        "SegmentOn.svg": segment(True),
        "SegmentOff.svg": segment(False),
        "IconItems.svg": icon_items(),
        "ListBoard.svg": list_board(),
        "Row.svg": row_card(False),
        "RowBest.svg": row_card(True),
        "PriceButton.svg": price_button(),
        "DiscountTag.svg": discount_tag(),
        "BestValue.svg": best_value(),
        "AmountPill.svg": amount_pill(),
        "Spinner.svg": spinner(),
        "PanelShop.svg": shop_panel(),
    }
    inventory = {
        "ItemCard.svg": item_card(),
        "CountBadge.svg": count_badge(),
        "HeaderBoard.svg": header_board(),
        "PanelItem.svg": item_panel(),
    }
    files = {f"Shop/{name}": doc for name, doc in shop.items()}
    files.update({f"Inventory/{name}": doc for name, doc in inventory.items()})
    return files


def main():
    files = all_files()
    for name, doc in sorted(files.items()):
        path = ROOT / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(doc if isinstance(doc, str) else doc.render())
    print(f"wrote {len(files)} files to {ROOT}/Shop and {ROOT}/Inventory")


if __name__ == "__main__":
    main()
