#!/usr/bin/env python3
"""Writes every sprite SVG under content/Sprites and the preview scene files.

    tools/art/generate.py            sprites only
    tools/art/generate.py --scenes DIR   also the contact-sheet scenes into DIR

The SVG files it writes are the content; this script is how they were drawn.
Run tools/art/preview.sh to rebuild the PNG contact sheets.
"""

import argparse
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the tree free of caches
HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import board  # noqa: E402

SPRITES = HERE.parent.parent / "content" / "Sprites"


def collect():
    files = {}
    files.update(board.all_files())
    try:
        import icons
        files.update(icons.all_files())
    except ImportError:
        pass
    try:
        import characters
        files.update(characters.all_files())
    except ImportError:
        pass
    return files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scenes", type=pathlib.Path)
    args = parser.parse_args()
    files = collect()
    for old in SPRITES.rglob("*.svg"):
        if str(old.relative_to(SPRITES)) not in files:
            old.unlink()
    for name, doc in sorted(files.items()):
        path = SPRITES / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(doc.render())
    print(f"{len(files)} sprites written to {SPRITES}")
    if args.scenes:
        import scenes
        args.scenes.mkdir(parents=True, exist_ok=True)
        for name, text in scenes.all_scenes(files).items():
            (args.scenes / name).write_text(text)


if __name__ == "__main__":
    main()
