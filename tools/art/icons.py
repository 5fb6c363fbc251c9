"""Icons: 128 x 128, pivot at the centre, on a round badge so they read over
any background. Shown at about 0.9 world units (90 px at tile scale) over a
passenger, larger on the booster buttons."""

from figure import limb, outlined
from palette import GOLD, METAL, SEAT
from svg import OUTLINE, Doc, el, shade, tint

S = 128


def badge(doc, rim="#ffffff"):
    face = doc.radial([(0, "#ffffff"), (1, "#dfe7fb")], cx=40, cy=35, r=70)
    return [el("circle", cx=64, cy=68, r=57, fill=OUTLINE, opacity=0.3),
            el("circle", cx=64, cy=64, r=57, fill=face, stroke=OUTLINE, stroke_width=5),
            el("circle", cx=64, cy=64, r=50, fill="none", stroke=rim, stroke_width=4, opacity=0.8)]


def star_path(cx, cy, outer, inner):
    import math
    pts = []
    for i in range(10):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi / 2 + i * math.pi / 5
        pts.append(f"{cx + radius * math.cos(angle):.1f},{cy - radius * math.sin(angle):.1f}")
    return "M" + "L".join(pts) + "Z"


def key_character():
    doc = Doc(S, S)
    gold = doc.radial([(0, "#fff3b0"), (0.6, GOLD), (1, "#e39a1c")], cx=40, cy=35, r=70)
    doc.add(el("path", d="M40 84L26 122L44 114L54 126L62 90Z", fill=SEAT["red"], stroke=OUTLINE, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("path", d="M88 84L102 122L84 114L74 126L66 90Z", fill=SEAT["red"], stroke=OUTLINE, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("circle", cx=64, cy=58, r=48, fill=gold, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=64, cy=58, r=38, fill="none", stroke="#fff6cf", stroke_width=4, opacity=0.8))
    doc.add(el("path", d=star_path(64, 60, 30, 13), fill="#ffffff", stroke=OUTLINE, stroke_width=4.5,
               stroke_linejoin="round"))
    doc.add(el("ellipse", cx=48, cy=30, rx=14, ry=6, fill="#ffffff", opacity=0.5))
    return doc


def energy_drink():
    doc = Doc(S, S)
    doc.add(badge(doc))
    can = doc.linear([(0, shade(SEAT["green"], 0.2)), (0.35, tint(SEAT["green"], 0.3)), (1, shade(SEAT["green"], 0.3))],
                     x2=100, y2=0)
    doc.add(el("rect", x=40, y=24, width=48, height=82, rx=10, fill=can, stroke=OUTLINE, stroke_width=5))
    doc.add(el("rect", x=42, y=20, width=44, height=12, rx=5, fill=METAL, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d="M70 38L52 68H64L58 92L78 58H66Z", fill="#ffe14d", stroke=OUTLINE, stroke_width=4,
               stroke_linejoin="round"))
    doc.add(el("rect", x=46, y=38, width=6, height=56, rx=3, fill="#ffffff", opacity=0.4))
    return doc


def roller_skates():
    doc = Doc(S, S)
    doc.add(badge(doc))
    boot = "#ff6fa3"
    doc.add(el("path", d="M42 22H70Q74 22 74 28V62Q96 64 100 78V86H30V30Q30 22 42 22Z", fill=boot, stroke=OUTLINE,
               stroke_width=5, stroke_linejoin="round"))
    doc.add(el("path", d="M30 76H100", stroke="#ffffff", stroke_width=6))
    doc.add(el("path", d="M50 36H70M50 48H70", stroke="#ffffff", stroke_width=5, stroke_linecap="round"))
    doc.add(el("rect", x=28, y=84, width=76, height=10, rx=5, fill=METAL, stroke=OUTLINE, stroke_width=4))
    for x in (40, 64, 90):
        doc.add(el("circle", cx=x, cy=102, r=10, fill="#ffd23a", stroke=OUTLINE, stroke_width=4))
        doc.add(el("circle", cx=x, cy=102, r=3, fill=OUTLINE))
    return doc


def headphones():
    doc = Doc(S, S)
    doc.add(badge(doc))
    colour = "#8b5cf6"
    doc.add(limb([(30, 78), (30, 56), (44, 30), (64, 24), (84, 30), (98, 56), (98, 78)], colour, 10))
    for x in (32, 96):
        doc.add(el("rect", x=x - 16, y=64, width=32, height=42, rx=14, fill=colour, stroke=OUTLINE, stroke_width=5))
        doc.add(el("rect", x=x - 8, y=72, width=16, height=26, rx=8, fill=tint(colour, 0.45)))
    doc.add(el("path", d="M56 60Q64 52 72 60M52 52Q64 40 76 52", stroke=SEAT["blue"], stroke_width=5,
               stroke_linecap="round", fill="none"))
    return doc


def glue():
    doc = Doc(S, S)
    doc.add(badge(doc))
    bottle = doc.linear([(0, "#ffffff"), (1, "#dde3ee")], x2=100, y2=0)
    doc.add(el("path", d="M22 104Q22 94 46 94H84Q106 94 106 104Q106 112 64 112Q22 112 22 104Z", fill="#fff6cf",
               stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d="M58 14L70 14L72 34H56Z", fill="#ff7a2f", stroke=OUTLINE, stroke_width=4,
               stroke_linejoin="round"))
    doc.add(el("rect", x=40, y=32, width=48, height=66, rx=14, fill=bottle, stroke=OUTLINE, stroke_width=5))
    doc.add(el("rect", x=46, y=50, width=36, height=26, rx=6, fill=SEAT["blue"]))
    doc.add(el("path", d="M56 63H72", stroke="#ffffff", stroke_width=5, stroke_linecap="round"))
    doc.add(el("path", d="M84 56Q96 60 94 78Q93 88 98 96", stroke="#fff6cf", stroke_width=10, stroke_linecap="round",
               fill="none"))
    return doc


def vip_ticket():
    doc = Doc(S, S)
    doc.add(badge(doc))
    gold = doc.linear([(0, "#fff1a0"), (1, "#f0a81f")])
    doc.add(el("path", d="M18 40H110V56Q100 64 110 72V88H18V72Q28 64 18 56Z", fill=gold, stroke=OUTLINE,
               stroke_width=5, stroke_linejoin="round", transform="rotate(-12 64 64)"))
    doc.add(el("path", d="M82 44V84", stroke=OUTLINE, stroke_width=3, stroke_dasharray="6 5",
               transform="rotate(-12 64 64)"))
    doc.add(el("path", d=star_path(50, 66, 18, 8), fill="#ffffff", stroke=OUTLINE, stroke_width=4,
               stroke_linejoin="round", transform="rotate(-12 64 64)"))
    return doc


def mop():
    doc = Doc(S, S)
    doc.add(badge(doc))
    doc.add(limb([(84, 14), (58, 84)], "#c9935a", 8))
    doc.add(el("path", d="M38 84Q58 76 78 88L84 104Q60 96 30 104Z", fill="#f4ecdf", stroke=OUTLINE,
               stroke_width=5, stroke_linejoin="round"))
    doc.add(el("path", d="M42 90L38 104M54 88L52 104M66 90L68 104", stroke=shade("#f4ecdf", 0.3), stroke_width=4,
               stroke_linecap="round"))
    doc.add(el("path", d="M78 76H108L102 110H84Z", fill=SEAT["blue"], stroke=OUTLINE, stroke_width=5,
               stroke_linejoin="round"))
    doc.add(el("ellipse", cx=93, cy=76, rx=15, ry=5, fill="#9fdcff", stroke=OUTLINE, stroke_width=4))
    return doc


def steward():
    doc = Doc(S, S)
    doc.add(badge(doc))
    skin = "#f7d2b5"
    doc.add(el("path", d="M28 112Q30 84 64 82Q98 84 100 112Z", fill="#2e3b7a", stroke=OUTLINE, stroke_width=5))
    doc.add(el("path", d="M52 84L64 104L76 84Z", fill="#ffffff", stroke=OUTLINE, stroke_width=4,
               stroke_linejoin="round"))
    doc.add(el("path", d="M58 88L70 88L64 100Z", fill=SEAT["red"]))
    doc.add(el("circle", cx=64, cy=56, r=28, fill=skin, stroke=OUTLINE, stroke_width=5))
    doc.add(el("path", d="M36 48Q38 24 64 24Q90 24 92 48Q80 36 64 38Q48 36 36 48Z", fill="#5a3522",
               stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d="M40 36Q64 16 88 36L86 26Q64 10 42 26Z", fill="#2e3b7a", stroke=OUTLINE, stroke_width=4,
               stroke_linejoin="round"))
    doc.add(el("circle", cx=64, cy=24, r=4, fill=GOLD))
    for x in (54, 74):
        doc.add(el("circle", cx=x, cy=58, r=4, fill=OUTLINE))
    doc.add(el("path", d="M56 68Q64 75 72 68", stroke=OUTLINE, stroke_width=4, fill="none", stroke_linecap="round"))
    return doc


def beverage_cart_icon():
    doc = Doc(S, S)
    doc.add(badge(doc))
    body = doc.linear([(0, "#ffffff"), (1, "#b8c0d0")], x2=100, y2=0)
    doc.add(el("rect", x=34, y=44, width=60, height=56, rx=8, fill=body, stroke=OUTLINE, stroke_width=5))
    doc.add(el("rect", x=34, y=62, width=60, height=12, fill=SEAT["red"]))
    doc.add(el("rect", x=40, y=30, width=48, height=8, rx=4, fill="#7d8597", stroke=OUTLINE, stroke_width=3))
    for x, colour in ((48, SEAT["green"]), (64, SEAT["yellow"])):
        doc.add(el("rect", x=x - 6, y=30, width=12, height=16, rx=4, fill=colour, stroke=OUTLINE, stroke_width=3))
    for x in (44, 84):
        doc.add(el("circle", cx=x, cy=104, r=8, fill="#4a4c63", stroke=OUTLINE, stroke_width=4))
    return doc


def all_files():
    return {
        "Icons/key_character.svg": key_character(),
        "Icons/energy_drink.svg": energy_drink(),
        "Icons/roller_skates.svg": roller_skates(),
        "Icons/headphones.svg": headphones(),
        "Icons/glue.svg": glue(),
        "Icons/vip_ticket.svg": vip_ticket(),
        "Icons/mop.svg": mop(),
        "Icons/steward.svg": steward(),
        "Icons/beverage_cart.svg": beverage_cart_icon(),
    }
