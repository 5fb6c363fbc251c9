"""Tiny SVG writer for the sprite generator.

Only emits what SDL2_image's rasteriser draws: shapes, paths, groups with
transforms, linear and radial gradients (coordinates always in percent, which
is how that rasteriser reads bounding-box units), fill, stroke and opacity.
"""

OUTLINE = "#2b2340"


def num(value):
    text = f"{value:.1f}"
    if text.endswith(".0"):
        text = text[:-2]
    return "0" if text == "-0" else text


def attrs(values):
    parts = []
    for key, value in values.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if name == "viewbox":
            name = "viewBox"
        if isinstance(value, float) or isinstance(value, int):
            value = num(value)
        parts.append(f'{name}="{value}"')
    return " ".join(parts)


def el(tag, **values):
    return f"<{tag} {attrs(values)}/>"


def group(children, **values):
    inner = "".join(children)
    if not values:
        return inner
    return f"<g {attrs(values)}>{inner}</g>"


def hexrgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def rgbhex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb)


def mix(a, b, t):
    ra, rb = hexrgb(a), hexrgb(b)
    return rgbhex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def shade(colour, t):
    """Darker, towards the outline's plum so shadows stay warm."""
    return mix(colour, OUTLINE, t)


def tint(colour, t):
    return mix(colour, "#ffffff", t)


class Doc:
    """One SVG file: gradients are collected into <defs> ahead of the shapes."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.defs = []
        self.body = []

    def _stops(self, stops):
        out = []
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            out.append(el("stop", offset=f"{num(offset * 100)}%", stop_color=colour, stop_opacity=opacity))
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=100):
        gid = f"g{len(self.defs)}"
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{num(x1)}%" y1="{num(y1)}%" x2="{num(x2)}%" y2="{num(y2)}%">'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{gid})"

    def radial(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        gid = f"g{len(self.defs)}"
        focus = ""
        if fx is not None:
            focus = f' fx="{num(fx)}%" fy="{num(fy)}%"'
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{num(cx)}%" cy="{num(cy)}%" r="{num(r)}%"{focus}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{gid})"

    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.add(*item)
            elif item:
                self.body.append(item)

    def render(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.width)}" height="{num(self.height)}" '
                f'viewBox="0 0 {num(self.width)} {num(self.height)}">')
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"


def rounded_trapezoid(cx, top, bottom, top_width, bottom_width, radius):
    """Closed path of a trapezoid with rounded corners, symmetric about cx."""
    tl, tr = cx - top_width / 2, cx + top_width / 2
    bl, br = cx - bottom_width / 2, cx + bottom_width / 2
    r = radius
    return (f"M{num(tl + r)} {num(top)}H{num(tr - r)}Q{num(tr)} {num(top)} {num(tr)} {num(top + r)}"
            f"L{num(br)} {num(bottom - r)}Q{num(br)} {num(bottom)} {num(br - r)} {num(bottom)}"
            f"H{num(bl + r)}Q{num(bl)} {num(bottom)} {num(bl)} {num(bottom - r)}"
            f"L{num(tl)} {num(top + r)}Q{num(tl)} {num(top)} {num(tl + r)} {num(top)}Z")


def points(pts):
    return " ".join(f"{num(x)},{num(y)}" for x, y in pts)
