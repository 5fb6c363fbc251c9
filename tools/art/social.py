#!/usr/bin/env python3
"""Writes the leaderboard's, the profile's and the social pop-ups' art into
content/UI/Social.

    tools/art/social.py

Rows and tiles take the dialogs' cream and the UI palette; the player's own
row is framed in gold; icons follow the dialogs' outlined badge style. The
SVG files it writes are the content; this script is how they were drawn.
"""

import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

from palette import UI  # noqa: E402
from svg import OUTLINE, Doc, el, num, shade, tint  # noqa: E402

OUT = HERE.parent.parent / "content" / "UI" / "Social"

NAVY, CREAM, GOLD, COIN = UI["navy"], UI["cream"], UI["gold"], UI["coin"]
GREEN, RED, BLUE, SKY = UI["green"], UI["red"], UI["blue"], UI["sky"]
WHITE = "#ffffff"


def rounded_rect(x, y, w, h, r, **values):
    return el("rect", x=x, y=y, width=w, height=h, rx=r, ry=r, **values)


def row(face_top, face_bottom, edge, edge_width=5):
    """A list row: a rounded card with a lip below."""
    doc = Doc(940, 170)
    doc.add(rounded_rect(4, 12, 932, 152, 34, fill=shade(face_bottom, 0.25), stroke=OUTLINE, stroke_width=5))
    face = doc.linear([(0, face_top), (1, face_bottom)])
    doc.add(rounded_rect(4, 4, 932, 152, 34, fill=face, stroke=edge, stroke_width=edge_width))
    doc.add(rounded_rect(40, 14, 860, 10, 5, fill=WHITE, opacity=0.55))
    return doc.render()


def own_row():
    """The player's row: gold face and a thick gold frame."""
    return row(tint(COIN, 0.55), tint(GOLD, 0.25), shade(GOLD, 0.35), 8)


def rank_badge(colour):
    doc = Doc(112, 112)
    doc.add(el("circle", cx=56, cy=60, r=50, fill=shade(colour, 0.4), stroke=OUTLINE, stroke_width=5))
    face = doc.linear([(0, tint(colour, 0.3)), (1, colour)])
    doc.add(el("circle", cx=56, cy=54, r=50, fill=face, stroke=OUTLINE, stroke_width=5))
    doc.add(el("ellipse", cx=56, cy=28, rx=26, ry=8, fill=WHITE, opacity=0.45))
    return doc.render()


def avatar_frame():
    """A round frame the avatar picture sits in (drawn over a sky disc)."""
    doc = Doc(160, 160)
    doc.add(el("circle", cx=80, cy=84, r=72, fill=shade(NAVY, 0.2)))
    disc = doc.radial([(0, tint(SKY, 0.5)), (1, SKY)])
    doc.add(el("circle", cx=80, cy=80, r=72, fill=disc, stroke=OUTLINE, stroke_width=6))
    doc.add(el("circle", cx=80, cy=80, r=64, fill="none", stroke=WHITE, stroke_width=5, opacity=0.7))
    return doc.render()


def avatar_tile(active):
    doc = Doc(220, 220)
    top, bottom = (tint(SKY, 0.45), SKY) if active else ("#d9dce4", "#aab1c0")
    doc.add(rounded_rect(6, 14, 208, 200, 44, fill=shade(bottom, 0.35), stroke=OUTLINE, stroke_width=5))
    face = doc.linear([(0, top), (1, bottom)])
    doc.add(rounded_rect(6, 6, 208, 200, 44, fill=face, stroke=OUTLINE, stroke_width=5))
    doc.add(rounded_rect(36, 16, 148, 10, 5, fill=WHITE, opacity=0.5))
    return doc.render()


def lock():
    doc = Doc(96, 112)
    doc.add(el("path", d="M26 52V36a22 22 0 0 1 44 0v16", fill="none", stroke=OUTLINE, stroke_width=18,
               stroke_linecap="round"))
    doc.add(el("path", d="M26 52V36a22 22 0 0 1 44 0v16", fill="none", stroke="#c3c9d4", stroke_width=9,
               stroke_linecap="round"))
    face = doc.linear([(0, tint(GOLD, 0.3)), (1, shade(GOLD, 0.15))])
    doc.add(rounded_rect(8, 48, 80, 58, 14, fill=face, stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=48, cy=72, r=9, fill=OUTLINE))
    doc.add(rounded_rect(44, 74, 8, 18, 4, fill=OUTLINE))
    return doc.render()


def requirement_pill():
    doc = Doc(120, 60)
    doc.add(rounded_rect(3, 3, 114, 54, 27, fill=NAVY, stroke=OUTLINE, stroke_width=4))
    return doc.render()


def person(doc, cx, cy, s, colour):
    doc.add(el("circle", cx=cx, cy=cy - 20 * s, r=17 * s, fill=colour, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d=f"M{num(cx - 30 * s)} {num(cy + 30 * s)}a{num(30 * s)} {num(28 * s)} 0 0 1 {num(60 * s)} 0Z",
               fill=colour, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round"))


def badge(doc, colour):
    face = doc.linear([(0, tint(colour, 0.3)), (1, colour)])
    doc.add(el("circle", cx=64, cy=67, r=56, fill=shade(colour, 0.4), stroke=OUTLINE, stroke_width=5))
    doc.add(el("circle", cx=64, cy=62, r=56, fill=face, stroke=OUTLINE, stroke_width=5))


def icon_add_friend():
    doc = Doc(128, 128)
    badge(doc, GREEN)
    person(doc, 54, 66, 1.0, WHITE)
    doc.add(el("circle", cx=92, cy=44, r=18, fill=GOLD, stroke=OUTLINE, stroke_width=4))
    doc.add(el("path", d="M92 35v18M83 44h18", stroke=OUTLINE, stroke_width=5, stroke_linecap="round"))
    return doc.render()


def icon_remove():
    doc = Doc(128, 128)
    badge(doc, RED)
    doc.add(el("path", d="M38 62h52", stroke=WHITE, stroke_width=16, stroke_linecap="round"))
    return doc.render()


def icon_globe():
    doc = Doc(96, 96)
    doc.add(el("circle", cx=48, cy=48, r=40, fill=BLUE, stroke=OUTLINE, stroke_width=5))
    doc.add(el("path", d="M20 34c12 4 18-6 28 0s6 18 16 16 14-10 16-6M24 66c10-6 16 4 24 0s10-10 22-6",
               fill="none", stroke=GREEN, stroke_width=9, stroke_linecap="round"))
    doc.add(el("ellipse", cx=48, cy=48, rx=18, ry=40, fill="none", stroke=WHITE, stroke_width=3, opacity=0.6))
    return doc.render()


def icon_friends():
    doc = Doc(96, 96)
    person(doc, 34, 52, 0.8, tint(BLUE, 0.2))
    person(doc, 60, 56, 0.9, GOLD)
    return doc.render()


def icon_events():
    doc = Doc(96, 96)
    doc.add(rounded_rect(12, 18, 72, 66, 12, fill=WHITE, stroke=OUTLINE, stroke_width=5))
    doc.add(rounded_rect(12, 18, 72, 20, 10, fill=RED, stroke=OUTLINE, stroke_width=5))
    for x in (30, 66):
        doc.add(rounded_rect(x - 4, 8, 8, 20, 4, fill=OUTLINE))
    for i, (x, y) in enumerate(((28, 52), (48, 52), (68, 52), (28, 70), (48, 70))):
        doc.add(el("circle", cx=x, cy=y, r=6, fill=GOLD if i == 4 else "#c3c9d4"))
    return doc.render()


def text_field():
    doc = Doc(700, 130)
    doc.add(rounded_rect(4, 4, 692, 122, 30, fill=WHITE, stroke=OUTLINE, stroke_width=6))
    doc.add(rounded_rect(16, 16, 668, 16, 8, fill="#e6ebf3"))
    return doc.render()


def progress_track():
    doc = Doc(400, 44)
    doc.add(rounded_rect(3, 3, 394, 38, 19, fill=shade(NAVY, 0.1), stroke=OUTLINE, stroke_width=4))
    return doc.render()


def progress_fill():
    doc = Doc(400, 44)
    face = doc.linear([(0, tint(GREEN, 0.35)), (1, shade(GREEN, 0.1))])
    doc.add(rounded_rect(3, 3, 394, 38, 19, fill=face, stroke=OUTLINE, stroke_width=4))
    doc.add(rounded_rect(20, 10, 360, 8, 4, fill=WHITE, opacity=0.5))
    return doc.render()


def profile_card():
    doc = Doc(1000, 260)
    doc.add(rounded_rect(6, 16, 988, 236, 48, fill=shade(NAVY, 0.3), stroke=OUTLINE, stroke_width=6))
    face = doc.linear([(0, tint(NAVY, 0.22)), (1, NAVY)])
    doc.add(rounded_rect(6, 6, 988, 236, 48, fill=face, stroke=OUTLINE, stroke_width=6))
    doc.add(rounded_rect(60, 18, 880, 12, 6, fill=WHITE, opacity=0.25))
    return doc.render()


def plus_hint():
    doc = Doc(64, 64)
    doc.add(el("circle", cx=32, cy=32, r=27, fill=GREEN, stroke=OUTLINE, stroke_width=5))
    doc.add(el("path", d="M32 19v26M19 32h26", stroke=WHITE, stroke_width=8, stroke_linecap="round"))
    return doc.render()


def all_files():
    return {
        "Row.svg": row("#fffaf2", "#efe4d2", OUTLINE),
        "RowOwn.svg": own_row(),
        "RankBadge.svg": rank_badge(BLUE),
        "RankBadgeOwn.svg": rank_badge(GOLD),
        "AvatarFrame.svg": avatar_frame(),
        "AvatarTileActive.svg": avatar_tile(True),
        "AvatarTileLocked.svg": avatar_tile(False),
        "Lock.svg": lock(),
        "RequirementPill.svg": requirement_pill(),
        "IconAddFriend.svg": icon_add_friend(),
        "IconRemove.svg": icon_remove(),
        "IconGlobe.svg": icon_globe(),
        "IconFriends.svg": icon_friends(),
        "IconEvents.svg": icon_events(),
        "TextField.svg": text_field(),
        "ProgressTrack.svg": progress_track(),
        "ProgressFill.svg": progress_fill(),
        "ProfileCard.svg": profile_card(),
        "PlusHint.svg": plus_hint(),
    }


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, text in sorted(all_files().items()):
        (OUT / name).write_text(text)
    print(f"wrote {len(all_files())} files to {OUT}")


if __name__ == "__main__":
    main()
