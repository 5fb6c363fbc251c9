"""The twelve passenger kinds: four speed classes, three looks each, and every
pose the passenger view animates. Each file is a whole figure in the 250 x 350
cell box; the feet stand on y = 322 (the shadow's centre), the figure's
vertical axis is x = 125."""

from figure import (LINE, arm, flower, hair, hat, head_back, head_front, head_side, leg, lerp, limb, merged,
                    outlined, face_front, face_side, shoe_front, shoe_side)
from palette import METAL, SEAT
from svg import OUTLINE, Doc, el, group, num, rounded_trapezoid, shade, tint

CX = 125
FEET = 322

SKIN = {"light": "#f7d2b5", "tan": "#e0a978", "brown": "#b9784f", "dark": "#82543a"}

# Speed classes: clothing colour code, build, props and posture.
CLASSES = {
    "ExtremeFast": dict(code=SEAT["green"], sleeves="short", shorts=True, torso=(96, 88), head_r=54, lean=-9,
                        stride=54, props=["bib"], hat="headband", arms="pump"),
    "Fast": dict(code=SEAT["blue"], sleeves="long", shorts=False, torso=(104, 94), head_r=55, lean=-3, stride=38,
                 props=["tie", "briefcase"], hat=None, arms="case"),
    "Slow": dict(code=SEAT["yellow"], sleeves="short", shorts=True, torso=(112, 124), head_r=56, lean=3,
                 stride=24, props=["flowers", "camera", "backpack"], hat=None, arms="relaxed"),
    "ExtremeSlow": dict(code=SEAT["red"], sleeves="long", shorts=False, torso=(104, 100), head_r=55, lean=-14,
                        stride=14, props=["buttons", "walker"], hat=None, arms="walker"),
}

LOOKS = {
    "ExtremeFast": [
        dict(skin=SKIN["light"], hair="#8a5a33", style="spiky", top="#34c25a", bottom="#2e3b55",
             shoes="#ff7a2f", socks="#ffffff", hatband="#ffffff", mouth="grin"),
        dict(skin=SKIN["tan"], hair="#3a2a2a", style="ponytail", top="#26b487", bottom="#3b2f5c",
             shoes="#ff4f8b", socks="#ffffff", hatband="#ffe14d", mouth="grin"),
        dict(skin=SKIN["dark"], hair="#1f1a1f", style="curly", top="#7ccf3a", bottom="#25324a",
             shoes="#3ad0ff", socks="#ffffff", hatband="#ffffff", mouth="grin"),
    ],
    "Fast": [
        dict(skin=SKIN["light"], hair="#e7b64c", style="sidepart", top="#2f7fe0", bottom="#27345a",
             shoes="#3a2a2a", tie="#f2474f", case="#8a5a33"),
        dict(skin=SKIN["light"], hair="#5a3522", style="bob", top="#3b6fd8", bottom="#2a3350",
             shoes="#3a2a2a", tie="#ffffff", case="#b3374a"),
        dict(skin=SKIN["brown"], hair="#2a1f1f", style="short", top="#2496d6", bottom="#33384a",
             shoes="#1f1a1f", tie="#ffc928", case="#5a3522", glasses="square"),
    ],
    "Slow": [
        dict(skin=SKIN["light"], hair="#a0522d", style="short", top="#ffc928", bottom="#d9b27c",
             shoes="#8a5a33", headwear="sunhat", hat="#f2d98c", hatband="#f2474f"),
        dict(skin=SKIN["tan"], hair="#6b3a1e", style="long", top="#ffb22e", bottom="#7fc8d9",
             shoes="#ff8fb1", flower=True),
        dict(skin=SKIN["dark"], hair="#1f1a1f", style="short", top="#f5d547", bottom="#8fb36b",
             shoes="#5a3522", headwear="bucket", hat="#5fbfa6", hatband="#2e3b55"),
    ],
    "ExtremeSlow": [
        dict(skin=SKIN["light"], hair="#f2f0f5", style="bun", top="#e8414a", bottom="#8a7f99",
             shoes="#5a3522", glasses="round", eyes="happy"),
        dict(skin=SKIN["tan"], hair="#d9d6e0", style="bald", top="#c9364a", bottom="#6b6478",
             shoes="#3a2a2a", glasses="round", eyes="happy", moustache=True),
        dict(skin=SKIN["dark"], hair="#cfcbd6", style="curly", top="#f0566a", bottom="#7a6a8a",
             shoes="#5a3522", glasses="round", eyes="happy"),
    ],
}

POSES = ["seated", "stand_up", "stand_front", "stand_back", "walk_left_1", "walk_left_2", "walk_right_1",
         "walk_right_2", "walk_up_1", "walk_up_2", "walk_down_1", "walk_down_2"]


# --- Torso details -----------------------------------------------------------

def torso_front(doc, cls, look, top, bottom, back=False):
    tw, bw = cls["torso"]
    cloth = doc.linear([(0, tint(look["top"], 0.22)), (0.7, look["top"]), (1, shade(look["top"], 0.15))],
                       x1=20, y1=0, x2=80, y2=100)
    out = [outlined("path", cloth, d=rounded_trapezoid(CX, top, bottom, tw, bw, 28))]
    props = cls["props"]
    if not back:
        if "tie" in props:
            out.append(el("path", d=f"M{CX - 22} {top + 2}L{CX} {top + 40}L{CX + 22} {top + 2}Z", fill="#ffffff",
                          stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))
            out.append(el("path", d=f"M{CX - 6} {top + 12}H{CX + 6}L{CX + 9} {top + 50}L{CX} {top + 60}"
                          f"L{CX - 9} {top + 50}Z", fill=look["tie"], stroke=OUTLINE, stroke_width=3.5,
                          stroke_linejoin="round"))
            for side in (-1, 1):
                out.append(el("path", d=f"M{CX + side * 22} {top + 2}L{CX + side * 4} {top + 44}"
                              f"L{CX + side * 30} {top + 22}Z", fill=shade(look["top"], 0.25)))
        if "buttons" in props:
            out.append(el("path", d=f"M{CX - 20} {top + 2}Q{CX} {top + 22} {CX + 20} {top + 2}", fill="#ffffff",
                          stroke=OUTLINE, stroke_width=4))
            out.append(el("path", d=f"M{CX} {top + 14}V{bottom - 4}", stroke=shade(look["top"], 0.3),
                          stroke_width=4))
            for i in range(3):
                out.append(el("circle", cx=CX + 9, cy=top + 32 + i * 22, r=4.5, fill="#ffe6a8", stroke=OUTLINE,
                              stroke_width=2))
        if "bib" in props:
            out.append(el("rect", x=CX - 24, y=top + 22, width=48, height=36, rx=6, fill="#ffffff", stroke=OUTLINE,
                          stroke_width=4))
            out.append(el("path", d=f"M{CX - 12} {top + 34}H{CX + 12}M{CX - 12} {top + 46}H{CX + 6}",
                          stroke=shade(look["top"], 0.3), stroke_width=5, stroke_linecap="round"))
    else:
        if "bib" in props:
            out.append(el("rect", x=CX - 24, y=top + 22, width=48, height=36, rx=6, fill="#ffffff", stroke=OUTLINE,
                          stroke_width=4))
        if "tie" in props:
            out.append(el("path", d=f"M{CX} {top + 30}V{bottom - 2}", stroke=shade(look["top"], 0.3),
                          stroke_width=4))
    if "flowers" in props:
        for fx, fy in ((-28, 26), (20, 46), (-8, 74), (34, 16), (32, 80)):
            if top + fy < bottom - 10:
                out.append(el("circle", cx=CX + fx, cy=top + fy, r=8, fill="#ffffff", opacity=0.85))
                out.append(el("circle", cx=CX + fx, cy=top + fy, r=3.5, fill="#ff7a2f"))
    # Belt line where the top meets the bottoms.
    out.append(el("path", d=f"M{CX - bw / 2 + 6} {bottom - 8}H{CX + bw / 2 - 6}", stroke=shade(look["top"], 0.3),
                  stroke_width=4, opacity=0.6))
    return out


def torso_side(doc, cls, look, top, bottom):
    tw, bw = cls["torso"]
    width = tw * 0.7 if "flowers" not in cls["props"] else tw * 0.82
    cloth = doc.linear([(0, tint(look["top"], 0.22)), (0.7, look["top"]), (1, shade(look["top"], 0.15))],
                       x1=0, y1=0, x2=100, y2=100)
    out = []
    if "flowers" in cls["props"]:
        # A round belly bulging towards the walking direction.
        out.append(outlined("path", cloth, d=f"M{num(CX - width / 2 + 6)} {top}H{num(CX + width / 2 - 10)}"
                            f"Q{num(CX + width / 2 + 2)} {top} {num(CX + width / 2)} {top + 28}V{bottom - 14}"
                            f"Q{num(CX + width / 2)} {bottom} {num(CX + width / 2 - 14)} {bottom}H{num(CX - width / 2)}"
                            f"Q{num(CX - width / 2 - 22)} {bottom - 30} {num(CX - width / 2 - 4)} {top + 24}Z"))
    else:
        out.append(outlined("rect", cloth, x=CX - width / 2, y=top, width=width, height=bottom - top, rx=26))
    props = cls["props"]
    if "tie" in props:
        out.append(el("path", d=f"M{num(CX - width / 2 + 2)} {top + 6}L{num(CX - width / 2 + 16)} {top + 6}"
                      f"L{num(CX - width / 2 + 10)} {top + 54}Z", fill=look["tie"], stroke=OUTLINE, stroke_width=3))
    if "bib" in props:
        out.append(el("rect", x=CX - width / 2 - 2, y=top + 22, width=18, height=34, rx=4, fill="#ffffff",
                      stroke=OUTLINE, stroke_width=3.5))
    if "buttons" in props:
        for i in range(3):
            out.append(el("circle", cx=CX - width / 2 + 8, cy=top + 28 + i * 22, r=4, fill="#ffe6a8",
                          stroke=OUTLINE, stroke_width=2))
    if "flowers" in props:
        for fx, fy in ((-14, 24), (12, 52), (-20, 72), (18, 14)):
            out.append(el("circle", cx=CX + fx, cy=top + fy, r=7, fill="#ffffff", opacity=0.85))
            out.append(el("circle", cx=CX + fx, cy=top + fy, r=3, fill="#ff7a2f"))
    return out


# --- Props -----------------------------------------------------------------------

def briefcase(x, y, look):
    """Handle at (x, y)."""
    c = look["case"]
    return [el("path", d=f"M{x - 10} {y + 6}V{y - 2}H{x + 10}V{y + 6}", stroke=OUTLINE, stroke_width=5,
               fill="none"),
            outlined("rect", c, x=x - 26, y=y + 4, width=52, height=38, rx=7),
            el("rect", x=x - 26, y=y + 16, width=52, height=5, fill=shade(c, 0.3)),
            el("rect", x=x - 5, y=y + 14, width=10, height=9, rx=2, fill="#ffd23a", stroke=OUTLINE,
               stroke_width=2)]


def camera(x, y):
    return [outlined("rect", "#3b3f55", x=x - 20, y=y - 13, width=40, height=27, rx=6),
            el("circle", cx=x, cy=y + 1, r=9, fill="#9fdcff", stroke=OUTLINE, stroke_width=3.5),
            el("rect", x=x + 8, y=y - 18, width=9, height=6, rx=2, fill="#3b3f55")]


def backpack(top, bottom):
    return [outlined("rect", "#e0823c", x=CX - 40, y=top + 10, width=80, height=bottom - top - 14, rx=20),
            outlined("rect", shade("#e0823c", 0.18), x=CX - 28, y=bottom - 52, width=56, height=34, rx=10),
            el("path", d=f"M{CX - 28} {top + 36}H{CX + 28}", stroke=shade("#e0823c", 0.35), stroke_width=4)]


def walker_front(top_y):
    """The walking frame seen from the front or back: two posts, a bar, wheels."""
    parts = []
    for side in (-1, 1):
        x = CX + side * 66
        parts += limb([(x, top_y), (x + side * 6, FEET - 8)], METAL, 9)
        parts.append(outlined("ellipse", "#4a4c63", cx=x + side * 6, cy=FEET - 2, rx=9, ry=12))
        parts += limb([(x - 2, top_y), (x + 2, top_y + 4)], "#f2474f", 14)
    parts += limb([(CX - 64, top_y + 46), (CX + 64, top_y + 46)], METAL, 7)
    return parts


def walker_side(handle_x, handle_y):
    front_wheel = (handle_x - 46, FEET - 4)
    back_wheel = (handle_x + 8, FEET - 4)
    parts = []
    parts += limb([(handle_x, handle_y), (handle_x - 12, handle_y + 8), front_wheel], METAL, 9)
    parts += limb([(handle_x - 12, handle_y + 8), back_wheel], METAL, 9)
    parts += limb([(handle_x - 26, handle_y + 56), (handle_x - 2, handle_y + 56)], METAL, 7)
    for x, y in (front_wheel, back_wheel):
        parts.append(outlined("circle", "#4a4c63", cx=x, cy=y, r=11))
        parts.append(el("circle", cx=x, cy=y, r=3.5, fill=METAL))
    parts += limb([(handle_x - 4, handle_y), (handle_x + 8, handle_y - 2)], "#f2474f", 14)
    return parts


# --- Views -------------------------------------------------------------------------

def head_block(doc, cls, look, view, hx, hy):
    r = cls["head_r"]
    behind, front = hair(doc, look["style"], view, hx, hy, r, look)
    headwear = look.get("headwear") or cls["hat"]
    out = list(behind)
    if view == "front":
        out += head_front(doc, hx, hy, r, look) + face_front(hx, hy, r, look)
    elif view == "back":
        out += head_back(doc, hx, hy, r, look)
    else:
        out += head_side(doc, hx, hy, r, look) + face_side(hx, hy, r, look)
    if not (headwear in ("sunhat", "bucket") and look["style"] == "short"):
        out += front
    elif view != "front":
        out += front
    out += hat(doc, headwear, view, hx, hy, r, look)
    if look.get("flower") and view != "back":
        fx = hx + r * 0.7 if view == "front" else hx + r * 0.1
        out += flower(fx, hy - r * 0.7)
    return out


def front_view(doc, cls, look, phase=0, back=False, bent=0):
    """Standing or walking towards (or, with back, away from) the viewer.
    phase -1 / +1 lifts one foot and swings the arms; bent lowers the body."""
    props = cls["props"]
    drop = bent
    hip_y, top, bottom = 236 + drop, 152 + drop, 250 + drop
    hy = 100 + drop + (8 if "walker" in props else 0)
    out = []
    if "walker" in props and back:
        out += walker_front(200 + drop)
    # Legs: the lifted foot rises, and its knee bends outwards.
    for side in (-1, 1):
        lift = 12 if phase == side else 0
        x = CX + side * 22
        knee = (x + side * (4 + bent * 0.8), 280 + drop / 2 - lift / 2)
        ankle = (x, FEET - 8 - lift)
        out += leg((x, hip_y), knee, ankle, look, bottoms_short=cls["shorts"])
        out += shoe_front(x + side * 2, FEET - 6 - lift, look)
    sleeves = cls["sleeves"]
    arms_style = cls["arms"]
    shoulder_y = top + 20
    arm_parts = []
    for side in (-1, 1):
        shoulder = (CX + side * (cls["torso"][0] / 2 - 8), shoulder_y)
        swing = -phase * side if not back else phase * side
        if arms_style == "pump":
            up = swing > 0
            elbow = (CX + side * 70, shoulder_y + (30 if up else 46))
            hand = (CX + side * 44, shoulder_y + (16 if up else 60)) if phase else (CX + side * 50, hip_y - 4)
            if phase == 0:
                elbow = (CX + side * 76, shoulder_y + 44)
        elif arms_style == "walker":
            elbow = (CX + side * 70, shoulder_y + 26)
            hand = (CX + side * 66, 200 + drop)
        elif arms_style == "case" and side == -1:
            elbow = (CX - 64, shoulder_y + 42)
            hand = (CX - 64, hip_y + 10)
        else:
            elbow = (CX + side * (64 + 4 * swing), shoulder_y + 40)
            hand = (CX + side * (60 + 6 * swing), hip_y + 6 - 8 * swing)
        arm_parts.append((side, shoulder, elbow, hand))
    if "walker" in props and back:
        pass
    out += torso_front(doc, cls, look, top, bottom, back=back)
    if "backpack" in props and back:
        out += backpack(top, bottom)
    if "camera" in props and not back:
        out.append(el("path", d=f"M{CX - 34} {top + 4}L{CX} {top + 52}L{CX + 34} {top + 4}", stroke=OUTLINE,
                      stroke_width=4, fill="none"))
        out += camera(CX, top + 56)
    for side, shoulder, elbow, hand in arm_parts:
        out += arm(shoulder, elbow, hand, look, sleeves=sleeves)
        if arms_style == "case" and side == -1:
            out += briefcase(hand[0], hand[1] + 4, look)
    out += head_block(doc, cls, look, "back" if back else "front", CX, hy)
    if "walker" in props and not back:
        out += walker_front(200 + drop)
        for side in (-1, 1):
            out.append(outlined("circle", look["skin"], cx=CX + side * 66, cy=200 + drop, r=12))
    return out


def side_view(doc, cls, look, phase):
    """Walking to the left; phase 1 or 2 swaps which leg is in front."""
    props = cls["props"]
    stride = cls["stride"]
    hip = (CX + 4, 238)
    top, bottom = 152, 250
    hy = 100
    near_forward = phase == 1
    runner = cls["arms"] == "pump"

    def leg_points(forward):
        if runner:
            if forward:
                return (hip[0] - 44, 262), (hip[0] - 40, 302)
            return (hip[0] + 26, 282), (hip[0] + stride, 290)
        dx = -stride if forward else stride * 0.9
        return (hip[0] + dx * 0.45, 280), (hip[0] + dx, FEET - 8)

    out = []
    lean = cls["lean"]
    # Far limbs first, darker; then the body; then near limbs.
    far_knee, far_ankle = leg_points(not near_forward)
    near_knee, near_ankle = leg_points(near_forward)
    far_leg = leg(hip, far_knee, far_ankle, look, far=True, bottoms_short=cls["shorts"]) + \
        shoe_side(far_ankle[0], far_ankle[1] + 6, look, far=True)
    near_leg = leg(hip, near_knee, near_ankle, look, bottoms_short=cls["shorts"]) + \
        shoe_side(near_ankle[0], near_ankle[1] + 6, look)

    shoulder = (CX + 2, top + 22)

    def arm_points(forward):
        if runner:
            if forward:
                return (shoulder[0] - 30, shoulder[1] + 30), (shoulder[0] - 44, shoulder[1] + 2)
            return (shoulder[0] + 34, shoulder[1] + 34), (shoulder[0] + 50, shoulder[1] + 8)
        if cls["arms"] == "walker":
            return (shoulder[0] - 26, shoulder[1] + 34), (shoulder[0] - 52, shoulder[1] + 40)
        swing = 26 if forward else -22
        return (shoulder[0] - swing * 0.4, shoulder[1] + 42), (shoulder[0] - swing, shoulder[1] + 76)

    far_elbow, far_hand = arm_points(near_forward)
    near_elbow, near_hand = arm_points(not near_forward)
    if cls["arms"] == "case":
        near_elbow, near_hand = (shoulder[0] + 2, shoulder[1] + 42), (shoulder[0] + 4, shoulder[1] + 80)
    upper = []
    upper += arm(shoulder, far_elbow, far_hand, look, far=True, sleeves=cls["sleeves"])
    if "backpack" in props:
        upper.append(outlined("rect", "#e0823c", x=CX + 22, y=top + 10, width=34, height=84, rx=14))
    upper += torso_side(doc, cls, look, top, bottom)
    if "camera" in props:
        upper += camera(CX - 44, top + 54)
    upper += head_block(doc, cls, look, "side", CX - 6, hy)
    near_arm = arm(shoulder, near_elbow, near_hand, look, sleeves=cls["sleeves"])
    if cls["arms"] == "case":
        near_arm += briefcase(near_hand[0], near_hand[1] + 4, look)
    lean_transform = f"rotate({lean} {hip[0]} {hip[1]})"
    out += far_leg
    out.append(group(upper, transform=lean_transform))
    out += near_leg
    out.append(group(near_arm, transform=lean_transform))
    if "walker" in props:
        # Hands reach the frame's handle, which stands ahead of the body.
        out += walker_side(CX - 62, 206)
    return out


def seated_view(doc, cls, look):
    top, bottom = 176, 262
    hy = 120
    out = []
    for side in (-1, 1):
        x = CX + side * 24
        out += limb([(x, 282), (x, 308)], look["skin"] if cls["shorts"] else look["bottom"], 26)
        out += shoe_front(x + side * 2, 318, look)
    out += torso_front(doc, cls, look, top, bottom)
    if "camera" in cls["props"]:
        out.append(el("path", d=f"M{CX - 34} {top + 4}L{CX} {top + 50}L{CX + 34} {top + 4}", stroke=OUTLINE,
                      stroke_width=4, fill="none"))
        out += camera(CX, top + 52)
    for side in (-1, 1):
        x = CX + side * 24
        out += limb([(x, 246), (x, 276)], look["bottom"], 40)
    for side in (-1, 1):
        shoulder = (CX + side * (cls["torso"][0] / 2 - 8), top + 20)
        out += arm(shoulder, (CX + side * 62, top + 56), (CX + side * 36, 256), look, sleeves=cls["sleeves"])
    out += head_block(doc, cls, look, "front", CX, hy)
    return out


def pose(cls, look, name):
    doc = Doc(250, 350)
    if name == "seated":
        doc.add(seated_view(doc, cls, look))
    elif name == "stand_up":
        doc.add(front_view(doc, cls, look, bent=14))
    elif name == "stand_front":
        doc.add(front_view(doc, cls, look))
    elif name == "stand_back":
        doc.add(front_view(doc, cls, look, back=True))
    elif name.startswith("walk_down"):
        doc.add(front_view(doc, cls, look, phase=-1 if name.endswith("1") else 1))
    elif name.startswith("walk_up"):
        doc.add(front_view(doc, cls, look, phase=-1 if name.endswith("1") else 1, back=True))
    elif name.startswith("walk_left"):
        doc.add(side_view(doc, cls, look, 1 if name.endswith("1") else 2))
    elif name.startswith("walk_right"):
        doc.add(group(side_view(doc, cls, look, 1 if name.endswith("1") else 2),
                      transform="translate(250 0) scale(-1 1)"))
    return doc


def shadow():
    doc = Doc(250, 350)
    doc.add(el("ellipse", cx=CX, cy=FEET, rx=74, ry=17, fill=OUTLINE, opacity=0.3))
    return doc


def kinds():
    for cls_name in ("ExtremeFast", "Fast", "Slow", "ExtremeSlow"):
        for i, look in enumerate(LOOKS[cls_name], start=1):
            yield f"{cls_name}Passenger{i}", CLASSES[cls_name], look


def all_files():
    files = {"Characters/shadow.svg": shadow()}
    for kind, cls, look in kinds():
        for name in POSES:
            files[f"Characters/{kind}/{name}.svg"] = pose(cls, look, name)
    return files
