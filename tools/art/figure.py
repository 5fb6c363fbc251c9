"""Drawing primitives for the passengers: outlined limbs, heads, hair, hats.

All coordinates are in the 250 x 350 cell box. A limb is a thick polyline with
round caps drawn twice, first wide in the outline colour, then in its own
colour, so overlapping parts keep a clean outline without any clipping.
"""

from svg import OUTLINE, el, group, num, points, shade, tint

LINE = 10  # extra width of the outline pass: 5 px of outline on each side
SHAPE_LINE = 6  # stroke width of outlined shapes, drawn half inside


def limb(pts, colour, width):
    d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts)
    common = dict(d=d, fill="none", stroke_linecap="round", stroke_linejoin="round")
    return [el("path", stroke=OUTLINE, stroke_width=width + LINE, **common),
            el("path", stroke=colour, stroke_width=width, **common)]


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def outlined(tag, fill, **values):
    return el(tag, fill=fill, stroke=OUTLINE, stroke_width=SHAPE_LINE, stroke_linejoin="round", **values)


def merged(shapes):
    """Several shapes drawn as one outlined silhouette (head with ears and nose)."""
    outline = [el(tag, **{**values, "fill": OUTLINE, "stroke": OUTLINE, "stroke_width": LINE,
                          "stroke_linejoin": "round"}) for tag, values in shapes]
    fills = [el(tag, **values) for tag, values in shapes]
    return outline + fills


def leg(hip, knee, ankle, look, far=False, bottoms_short=False):
    """A leg from hip to ankle; shorts cover the thigh, trousers the whole leg."""
    shade_by = 0.32 if far else 0.0
    trousers = shade(look["bottom"], shade_by)
    skin = shade(look["skin"], shade_by)
    parts = []
    if bottoms_short:
        parts += limb([hip, knee, ankle], skin, 22)
        sock = lerp(knee, ankle, 0.72)
        if look.get("socks"):
            parts += [el("path", d=f"M{num(sock[0])} {num(sock[1])}L{num(ankle[0])} {num(ankle[1])}",
                         stroke=shade(look["socks"], shade_by), stroke_width=22, stroke_linecap="round")]
        parts += limb([hip, lerp(hip, knee, 0.78)], trousers, 32)
    else:
        parts += limb([hip, knee, ankle], trousers, 30)
    return parts


def arm(shoulder, elbow, hand, look, far=False, sleeves="long"):
    shade_by = 0.22 if far else 0.0
    cloth = shade(look["top"], shade_by)
    skin = shade(look["skin"], shade_by)
    parts = []
    if sleeves == "short":
        parts += limb([shoulder, elbow, hand], skin, 20)
        parts += limb([shoulder, lerp(shoulder, elbow, 0.8)], cloth, 28)
    else:
        parts += limb([shoulder, elbow, hand], cloth, 24)
    parts.append(outlined("circle", skin, cx=hand[0], cy=hand[1], r=12))
    return parts


def shoe_front(x, y, look, far=False):
    colour = shade(look["shoes"], 0.22 if far else 0.0)
    return [outlined("ellipse", colour, cx=x, cy=y, rx=19, ry=12),
            el("ellipse", cx=x - 4, cy=y - 4, rx=8, ry=3.5, fill="#ffffff", opacity=0.35)]


def shoe_side(x, y, look, far=False):
    colour = shade(look["shoes"], 0.32 if far else 0.0)
    return [outlined("path", colour, d=f"M{num(x + 12)} {num(y - 12)}Q{num(x + 16)} {num(y + 8)} {num(x + 8)} "
                     f"{num(y + 10)}H{num(x - 22)}Q{num(x - 30)} {num(y + 8)} {num(x - 26)} {num(y - 2)}"
                     f"Q{num(x - 16)} {num(y - 8)} {num(x - 4)} {num(y - 12)}Z")]


# --- Heads -------------------------------------------------------------------

def head_front(doc, hx, hy, r, look):
    skin = doc.radial([(0, tint(look["skin"], 0.25)), (0.75, look["skin"]), (1, shade(look["skin"], 0.12))],
                      cx=42, cy=38, r=62)
    return merged([("circle", dict(cx=hx - r * 0.95, cy=hy + 8, r=12, fill=look["skin"])),
                   ("circle", dict(cx=hx + r * 0.95, cy=hy + 8, r=12, fill=look["skin"])),
                   ("circle", dict(cx=hx, cy=hy, r=r, fill=skin))])


def head_back(doc, hx, hy, r, look):
    return merged([("circle", dict(cx=hx - r * 0.95, cy=hy + 8, r=12, fill=look["skin"])),
                   ("circle", dict(cx=hx + r * 0.95, cy=hy + 8, r=12, fill=look["skin"])),
                   ("circle", dict(cx=hx, cy=hy, r=r, fill=look["skin"]))])


def head_side(doc, hx, hy, r, look):
    """Facing left."""
    skin = doc.radial([(0, tint(look["skin"], 0.25)), (0.75, look["skin"]), (1, shade(look["skin"], 0.12))],
                      cx=35, cy=38, r=62)
    return merged([("circle", dict(cx=hx - r * 0.96, cy=hy + 14, r=10, fill=look["skin"])),
                   ("circle", dict(cx=hx, cy=hy, r=r, fill=skin)),
                   ("circle", dict(cx=hx + r * 0.12, cy=hy + 8, r=12, fill=look["skin"]))])


def face_front(hx, hy, r, look):
    out = []
    eyes = look.get("eyes", "open")
    for side in (-1, 1):
        ex = hx + side * r * 0.36
        ey = hy + r * 0.1
        if eyes == "happy":
            out.append(el("path", d=f"M{num(ex - 9)} {num(ey + 3)}Q{num(ex)} {num(ey - 9)} {num(ex + 9)} {num(ey + 3)}",
                          stroke=OUTLINE, stroke_width=5, stroke_linecap="round", fill="none"))
        else:
            out.append(el("ellipse", cx=ex, cy=ey, rx=6.5, ry=8.5, fill=OUTLINE))
            out.append(el("circle", cx=ex + 2.2, cy=ey - 3.2, r=2.6, fill="#ffffff"))
        out.append(el("ellipse", cx=hx + side * r * 0.6, cy=hy + r * 0.38, rx=9, ry=6, fill="#ff7f8a",
                      opacity=0.45))
        if eyes != "happy":
            brow_y = hy - r * 0.16
            out.append(el("path", d=f"M{num(ex - 8)} {num(brow_y + 2)}Q{num(ex)} {num(brow_y - 4)} {num(ex + 8)} "
                          f"{num(brow_y + 2)}", stroke=shade(look["hair"], 0.2), stroke_width=4,
                          stroke_linecap="round", fill="none"))
    mouth = look.get("mouth", "smile")
    my = hy + r * 0.42
    if mouth == "grin":
        out.append(el("path", d=f"M{num(hx - 13)} {num(my - 2)}Q{num(hx)} {num(my + 18)} {num(hx + 13)} "
                      f"{num(my - 2)}Z", fill="#b3374a", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
    else:
        out.append(el("path", d=f"M{num(hx - 10)} {num(my)}Q{num(hx)} {num(my + 9)} {num(hx + 10)} {num(my)}",
                      stroke=OUTLINE, stroke_width=4.5, stroke_linecap="round", fill="none"))
    if look.get("moustache"):
        out.append(el("path", d=f"M{num(hx - 16)} {num(my - 3)}Q{num(hx)} {num(my - 14)} {num(hx + 16)} "
                      f"{num(my - 3)}Q{num(hx)} {num(my - 6)} {num(hx - 16)} {num(my - 3)}Z",
                      fill=look["hair"], stroke=OUTLINE, stroke_width=3))
    glasses = look.get("glasses")
    if glasses:
        for side in (-1, 1):
            ex = hx + side * r * 0.36
            ey = hy + r * 0.1
            if glasses == "round":
                out.append(el("circle", cx=ex, cy=ey, r=13, fill="#ffffff", fill_opacity=0.25, stroke=OUTLINE,
                              stroke_width=4))
            else:
                out.append(el("rect", x=ex - 14, y=ey - 10, width=28, height=20, rx=6, fill="#ffffff",
                              fill_opacity=0.25, stroke=OUTLINE, stroke_width=4))
        out.append(el("path", d=f"M{num(hx - r * 0.36 + 13)} {num(hy + r * 0.1)}H{num(hx + r * 0.36 - 13)}",
                      stroke=OUTLINE, stroke_width=4))
    return out


def face_side(hx, hy, r, look):
    out = []
    ex, ey = hx - r * 0.5, hy + r * 0.08
    if look.get("eyes") == "happy":
        out.append(el("path", d=f"M{num(ex - 8)} {num(ey + 3)}Q{num(ex)} {num(ey - 8)} {num(ex + 7)} {num(ey + 3)}",
                      stroke=OUTLINE, stroke_width=5, stroke_linecap="round", fill="none"))
    else:
        out.append(el("ellipse", cx=ex, cy=ey, rx=5.5, ry=8.5, fill=OUTLINE))
        out.append(el("circle", cx=ex + 1.5, cy=ey - 3.5, r=2.3, fill="#ffffff"))
        out.append(el("path", d=f"M{num(ex - 9)} {num(ey - 15)}Q{num(ex)} {num(ey - 20)} {num(ex + 8)} "
                      f"{num(ey - 14)}", stroke=shade(look["hair"], 0.2), stroke_width=4, stroke_linecap="round",
                      fill="none"))
    out.append(el("ellipse", cx=hx - r * 0.22, cy=hy + r * 0.4, rx=9, ry=6, fill="#ff7f8a", opacity=0.45))
    my = hy + r * 0.45
    if look.get("mouth") == "grin":
        out.append(el("path", d=f"M{num(hx - r * 0.78)} {num(my - 4)}Q{num(hx - r * 0.62)} {num(my + 10)} "
                      f"{num(hx - r * 0.44)} {num(my)}Z", fill="#b3374a", stroke=OUTLINE, stroke_width=4,
                      stroke_linejoin="round"))
    else:
        out.append(el("path", d=f"M{num(hx - r * 0.78)} {num(my)}Q{num(hx - r * 0.66)} {num(my + 6)} "
                      f"{num(hx - r * 0.52)} {num(my)}", stroke=OUTLINE, stroke_width=4, stroke_linecap="round",
                      fill="none"))
    if look.get("moustache"):
        out.append(el("path", d=f"M{num(hx - r * 0.9)} {num(my - 4)}Q{num(hx - r * 0.7)} {num(my - 16)} "
                      f"{num(hx - r * 0.4)} {num(my - 6)}Z", fill=look["hair"], stroke=OUTLINE, stroke_width=3))
    if look.get("glasses"):
        out.append(el("circle" if look["glasses"] == "round" else "rect",
                      **(dict(cx=ex - 2, cy=ey, r=12) if look["glasses"] == "round"
                         else dict(x=ex - 13, y=ey - 9, width=22, height=18, rx=5)),
                      fill="#ffffff", fill_opacity=0.25, stroke=OUTLINE, stroke_width=4))
        out.append(el("path", d=f"M{num(ex + 10)} {num(ey - 2)}L{num(hx + r * 0.05)} {num(ey - 4)}",
                      stroke=OUTLINE, stroke_width=4))
    return out


# --- Hair and hats -------------------------------------------------------------
# Each returns (behind_head, in_front_of_head) lists for the view.

def hair(doc, style, view, hx, hy, r, look):
    colour = look["hair"]
    shine = tint(colour, 0.35)
    fill = doc.linear([(0, tint(colour, 0.18)), (1, shade(colour, 0.12))])
    behind, front = [], []

    def cap():
        if view == "front":
            return (f"M{num(hx - r - 4)} {num(hy + 8)}C{num(hx - r - 4)} {num(hy - r * 1.45)} {num(hx + r + 4)} "
                    f"{num(hy - r * 1.45)} {num(hx + r + 4)} {num(hy + 8)}Q{num(hx + r * 0.82)} {num(hy - r * 0.38)} "
                    f"{num(hx + r * 0.1)} {num(hy - r * 0.5)}Q{num(hx - r * 0.7)} {num(hy - r * 0.46)} "
                    f"{num(hx - r - 4)} {num(hy + 8)}Z")
        if view == "back":
            return (f"M{num(hx - r - 4)} {num(hy + r * 0.5)}C{num(hx - r * 1.2)} {num(hy - r * 1.5)} "
                    f"{num(hx + r * 1.2)} {num(hy - r * 1.5)} {num(hx + r + 4)} {num(hy + r * 0.5)}"
                    f"Q{num(hx)} {num(hy + r * 0.8)} {num(hx - r - 4)} {num(hy + r * 0.5)}Z")
        return (f"M{num(hx - r * 0.72)} {num(hy - r * 0.5)}C{num(hx - r * 0.7)} {num(hy - r * 1.4)} "
                f"{num(hx + r * 1.35)} {num(hy - r * 1.3)} {num(hx + r + 4)} {num(hy + r * 0.4)}"
                f"Q{num(hx + r * 0.6)} {num(hy + r * 0.5)} {num(hx + r * 0.3)} {num(hy - r * 0.08)}"
                f"Q{num(hx - r * 0.2)} {num(hy - r * 0.3)} {num(hx - r * 0.72)} {num(hy - r * 0.5)}Z")

    def shine_arc():
        if view == "back":
            return el("path", d=f"M{num(hx - r * 0.5)} {num(hy - r * 0.55)}Q{num(hx)} {num(hy - r * 0.9)} "
                      f"{num(hx + r * 0.45)} {num(hy - r * 0.6)}", stroke=shine, stroke_width=7,
                      stroke_linecap="round", fill="none", opacity=0.8)
        x0 = hx - r * 0.5 if view == "front" else hx - r * 0.2
        return el("path", d=f"M{num(x0)} {num(hy - r * 0.72)}Q{num(x0 + r * 0.3)} {num(hy - r * 0.98)} "
                  f"{num(x0 + r * 0.62)} {num(hy - r * 0.88)}", stroke=shine, stroke_width=7,
                  stroke_linecap="round", fill="none", opacity=0.8)

    if style in ("short", "spiky", "curly", "ponytail", "bun", "bob", "long", "sidepart"):
        if style == "long":
            if view == "side":
                behind.append(outlined("path", fill, d=f"M{num(hx - r * 0.2)} {num(hy - r * 0.9)}"
                                       f"Q{num(hx + r * 1.5)} {num(hy - r)} {num(hx + r * 1.1)} {num(hy + r * 1.3)}"
                                       f"H{num(hx + r * 0.1)}Z"))
            else:
                behind.append(outlined("rect", fill, x=hx - r - 12, y=hy - r * 0.6, width=2 * r + 24,
                                       height=r * 1.9, rx=r * 0.6))
        if style == "bob" and view != "side":
            behind.append(outlined("rect", fill, x=hx - r - 10, y=hy - r * 0.5, width=2 * r + 20, height=r * 1.3,
                                   rx=r * 0.5))
        if style == "bob" and view == "side":
            behind.append(outlined("path", fill, d=f"M{num(hx - r * 0.3)} {num(hy - r * 0.8)}"
                                   f"Q{num(hx + r * 1.4)} {num(hy - r * 0.9)} {num(hx + r * 1.05)} {num(hy + r * 0.8)}"
                                   f"H{num(hx + r * 0.15)}Z"))
        if style == "ponytail":
            if view == "front":
                behind.append(outlined("ellipse", fill, cx=hx + r * 0.75, cy=hy - r * 0.85, rx=20, ry=26,
                                       transform=f"rotate(35 {num(hx + r * 0.75)} {num(hy - r * 0.85)})"))
            elif view == "back":
                front.append(outlined("path", fill, d=f"M{num(hx - 14)} {num(hy - r * 0.4)}Q{num(hx - 26)} "
                                      f"{num(hy + r * 0.5)} {num(hx)} {num(hy + r * 1.05)}Q{num(hx + 26)} "
                                      f"{num(hy + r * 0.5)} {num(hx + 14)} {num(hy - r * 0.4)}Z"))
            else:
                behind.append(outlined("path", fill, d=f"M{num(hx + r * 0.6)} {num(hy - r * 0.8)}Q{num(hx + r * 1.9)} "
                                       f"{num(hy - r * 0.9)} {num(hx + r * 1.75)} {num(hy + r * 0.3)}Q{num(hx + r * 1.3)} "
                                       f"{num(hy - r * 0.3)} {num(hx + r * 0.7)} {num(hy - r * 0.3)}Z"))
        if style == "bun":
            bx = hx + r * 0.45 if view == "side" else hx
            behind.append(outlined("circle", fill, cx=bx, cy=hy - r * 1.02, r=21))
        front.append(outlined("path", fill, d=cap()))
        if style == "spiky":
            tips = [(-0.6, -1.25), (-0.15, -1.42), (0.35, -1.38), (0.75, -1.1)]
            for tx, ty in tips:
                x, y = hx + tx * r, hy + ty * r
                front.append(outlined("path", fill, d=f"M{num(x - 16)} {num(y + 26)}L{num(x)} {num(y)}"
                                      f"L{num(x + 16)} {num(y + 26)}Z"))
            front.append(el("path", d=cap(), fill=fill))
        if style == "curly":
            count = 7
            for i in range(count):
                t = i / (count - 1)
                if view == "side":
                    x, y = hx + r * (-0.7 + 1.6 * t), hy - r * (1.0 - 0.1 * abs(t - 0.3) * 4) + (t > 0.7) * r * 0.3
                else:
                    x, y = hx + r * (-1.0 + 2.0 * t), hy - r * (0.95 - 0.55 * abs(t - 0.5) * 2)
                front.append(outlined("circle", fill, cx=x, cy=y, r=17))
            if view == "back":
                for i in range(5):
                    t = i / 4
                    front.append(outlined("circle", fill, cx=hx + r * (-0.85 + 1.7 * t),
                                          cy=hy + r * (0.55 + 0.12 * (1 - abs(t - 0.5) * 2)), r=15))
            front.append(el("path", d=cap(), fill=fill))
            if view == "back":
                for i in range(4):
                    t = i / 3
                    front.append(el("circle", cx=hx + r * (-0.5 + t), cy=hy + r * (0.05 - 0.35 * (i % 2)), r=9,
                                    fill="none", stroke=tint(colour, 0.25), stroke_width=4, opacity=0.7))
        if style == "sidepart" and view == "front":
            front.append(el("path", d=f"M{num(hx - r * 0.35)} {num(hy - r * 0.95)}Q{num(hx - r * 0.1)} "
                            f"{num(hy - r * 0.55)} {num(hx + r * 0.75)} {num(hy - r * 0.55)}", stroke=shade(colour, 0.3),
                            stroke_width=4, fill="none", stroke_linecap="round"))
        front.append(shine_arc())
    elif style == "bald":
        if view == "side":
            front.append(outlined("path", fill, d=f"M{num(hx + r * 0.05)} {num(hy - r * 0.25)}Q{num(hx + r * 0.9)} "
                                  f"{num(hy - r * 0.6)} {num(hx + r + 4)} {num(hy + r * 0.35)}Q{num(hx + r * 0.5)} "
                                  f"{num(hy + r * 0.45)} {num(hx + r * 0.25)} {num(hy + r * 0.1)}Z"))
        elif view == "front":
            for side in (-1, 1):
                front.append(outlined("ellipse", fill, cx=hx + side * r * 0.88, cy=hy - r * 0.18, rx=14, ry=20))
        else:
            front.append(outlined("path", fill, d=f"M{num(hx - r - 3)} {num(hy + r * 0.1)}Q{num(hx - r)} "
                                  f"{num(hy - r * 0.35)} {num(hx - r * 0.7)} {num(hy - r * 0.3)}Q{num(hx)} "
                                  f"{num(hy - r * 0.1)} {num(hx + r * 0.7)} {num(hy - r * 0.3)}Q{num(hx + r)} "
                                  f"{num(hy - r * 0.35)} {num(hx + r + 3)} {num(hy + r * 0.1)}Q{num(hx)} "
                                  f"{num(hy + r * 0.8)} {num(hx - r - 3)} {num(hy + r * 0.1)}Z"))
            front.append(el("ellipse", cx=hx - r * 0.25, cy=hy - r * 0.55, rx=14, ry=8, fill="#ffffff",
                            opacity=0.45))
    return behind, front


def hat(doc, kind, view, hx, hy, r, look):
    if not kind:
        return []
    out = []
    colour = look.get("hat", "#f2d98c")
    band = look.get("hatband", "#f2474f")
    crown = doc.linear([(0, tint(colour, 0.25)), (1, shade(colour, 0.12))])
    if kind == "sunhat":
        brim_rx, brim_ry = (r * 1.45, r * 0.24) if view == "side" else (r * 1.5, r * 0.4)
        cx = hx + (r * 0.1 if view == "side" else 0)
        by = hy - r * 0.5
        if view == "back":
            out.append(outlined("path", crown, d=f"M{num(hx - r * 0.78)} {num(by)}Q{num(hx - r * 0.8)} "
                                f"{num(hy - r * 1.45)} {num(hx)} {num(hy - r * 1.45)}Q{num(hx + r * 0.8)} "
                                f"{num(hy - r * 1.45)} {num(hx + r * 0.78)} {num(by)}Z"))
        out.append(outlined("ellipse", crown, cx=cx, cy=by, rx=brim_rx, ry=brim_ry))
        if view != "back":
            out.append(outlined("path", crown, d=f"M{num(cx - r * 0.75)} {num(by)}Q{num(cx - r * 0.78)} "
                                f"{num(hy - r * 1.45)} {num(cx)} {num(hy - r * 1.45)}Q{num(cx + r * 0.78)} "
                                f"{num(hy - r * 1.45)} {num(cx + r * 0.75)} {num(by)}Z"))
        out.append(el("path", d=f"M{num(cx - r * 0.76)} {num(by - 12)}Q{num(cx)} {num(by - 2)} {num(cx + r * 0.76)} "
                      f"{num(by - 12)}", stroke=band, stroke_width=11, fill="none"))
    elif kind == "bucket":
        by = hy - r * 0.45
        cx = hx + (r * 0.1 if view == "side" else 0)
        out.append(outlined("path", crown, d=f"M{num(cx - r * 1.12)} {num(by + 12)}L{num(cx - r * 0.8)} "
                            f"{num(by - 8)}H{num(cx + r * 0.8)}L{num(cx + r * 1.12)} {num(by + 12)}Q{num(cx)} "
                            f"{num(by + 22)} {num(cx - r * 1.12)} {num(by + 12)}Z"))
        out.append(outlined("path", crown, d=f"M{num(cx - r * 0.8)} {num(by - 4)}Q{num(cx - r * 0.8)} "
                            f"{num(hy - r * 1.3)} {num(cx)} {num(hy - r * 1.3)}Q{num(cx + r * 0.8)} "
                            f"{num(hy - r * 1.3)} {num(cx + r * 0.8)} {num(by - 4)}Z"))
        out.append(el("path", d=f"M{num(cx - r * 0.8)} {num(by - 10)}H{num(cx + r * 0.8)}", stroke=band,
                      stroke_width=9))
    elif kind == "headband":
        band_y = hy - r * 0.52
        if view == "side":
            out.append(el("path", d=f"M{num(hx + r * 0.9)} {num(band_y + 4)}Q{num(hx + r * 1.4)} {num(band_y - 6)} "
                          f"{num(hx + r * 1.7)} {num(band_y + 10)}", stroke=OUTLINE, stroke_width=20,
                          stroke_linecap="round", fill="none"))
            out.append(el("path", d=f"M{num(hx + r * 0.9)} {num(band_y + 4)}Q{num(hx + r * 1.4)} {num(band_y - 6)} "
                          f"{num(hx + r * 1.7)} {num(band_y + 10)}", stroke=band, stroke_width=10,
                          stroke_linecap="round", fill="none"))
            d = (f"M{num(hx - r * 0.86)} {num(band_y + 4)}Q{num(hx)} {num(band_y - 20)} {num(hx + r * 0.98)} "
                 f"{num(band_y + 4)}")
        else:
            d = f"M{num(hx - r * 0.98)} {num(band_y + 8)}Q{num(hx)} {num(band_y - 14)} {num(hx + r * 0.98)} {num(band_y + 8)}"
        out.append(el("path", d=d, stroke=OUTLINE, stroke_width=26, fill="none", stroke_linecap="round"))
        out.append(el("path", d=d, stroke=band, stroke_width=16, fill="none", stroke_linecap="round"))
        out.append(el("path", d=d, stroke="#ffffff", stroke_width=4, fill="none", opacity=0.7))
    return out


def flower(x, y):
    petals = [el("circle", cx=x + dx, cy=y + dy, r=7, fill="#ff8fb1", stroke=OUTLINE, stroke_width=2.5)
              for dx, dy in ((0, -8), (8, 0), (0, 8), (-8, 0))]
    return petals + [el("circle", cx=x, cy=y, r=5, fill="#ffd23a")]
