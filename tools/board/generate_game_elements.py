#!/usr/bin/env python3
"""Writes the board element templates content/GameElements/*.prefab from the
art in content/Sprites: the board (MapView), the four cell kinds, the spilled
drink, the beverage cart, the twelve passengers with their animation clips
and the four booster icons. Rerun after changing the art's layout or the
clips; the files it writes are the content.

Sorting orders follow src/board/views/BoardLayers.h."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "GameElements")

AIRCRAFT = ["blue", "green", "red", "orange", "turquoise"]  # MapWidget.AircraftWidgetColor
SEATS = ["red", "yellow", "green", "blue"]  # CharacterDefinition.SeatColor

# BoardLayers
FLOOR, TILE, LIGHTS, OVERLAY, ARROW, MODIFIER, BLOCKER, ICON, MARKER = -1000, -900, -850, -800, -780, -700, -650, 5000, 5500

# Opaque tiles overlap their neighbours a little so no seam shows between rows.
TILE_SIZE = [2.54, 3.54]
FUSELAGE_SIZE = [1.27, 3.54]

FEET = 1.47  # the figures' feet lie this far below the cell centre
ICON_START = [0.0, -1.15, 0.0]
VIP_TICKET = [0.0, 1.6, 0.0]  # over the head
ICON_SIZE = 0.96  # the icons fill the one-unit grid they are laid out on, with a hair between

# Components of the other board features, added to the generated files.
DRAGGABLE = [{"type": "DraggableObject"}]  # every passenger root: it can be picked up and dropped on
DROP_CONTAINER = [{"type": "DropContainer"}]  # seat and aisle roots accept a dropped passenger


def board(name):
    return {"asset": f"Sprites/Board/{name}.svg"}


def sprite(asset, order, size=None, **extra):
    c = {"type": "SpriteRenderer", "sprite": asset, "sortingOrder": order}
    if size:
        c["size"] = size
    c.update(extra)
    return c


def ref(path):
    return {"ref": path}


def write(name, root):
    with open(os.path.join(OUT, name + ".prefab"), "w") as f:
        json.dump({"root": root}, f, indent=1)
        f.write("\n")


def cell_collider():
    return {"type": "BoxCollider2D", "size": [2.5, 3.5]}


def pulse_clip(name, path, low, high, length):
    return {"name": name, "length": length, "loop": True,
            "tracks": [{"path": path, "property": "alpha", "ease": "InOutSine",
                        "keys": [[0, low], [length / 2, high], [length, low]]}]}


def map_view():
    marker_offset = 1.115

    def exit_marker(door, direction, dy):
        return {"name": f"ExitMarker{door.capitalize()}", "components": [{
            "type": "ExitMarkerView", "openSprite": board("exit_marker_open"),
            "closedSprite": board("exit_marker_closed"),
            "spriteRenderer": ref(f"ExitMarker{door.capitalize()}/Marker"),
            "closedOverlay": ref(f"ExitMarker{door.capitalize()}/Closed"), "targetDoor": door.upper()}],
            "children": [
                {"name": "Marker", "position": [0, dy, 0],
                 "components": [sprite(board("exit_marker_open"), MARKER, [1.15, 1.15])]},
                {"name": "Closed", "active": False,
                 "components": [sprite(board(f"exit_door_closed_{direction}"), ARROW)]}]}

    write("MapView", {
        "name": "MapView",
        "components": [{
            "type": "MapView",
            "GameFieldStartPosition": ref("GameField"), "PassengerStartPosition": ref("Passengers"),
            "MapCam": ref("MapCam"), "gangwayActive": ref("GangwayActive"),
            "gangwayInactive": ref("GangwayInactive"), "ground": ref("Ground"),
            "groundSprites": [board(f"floor_{c}") for c in AIRCRAFT],
            "fuselageLeftSprites": [board(f"fuselage_left_{c}") for c in AIRCRAFT],
            "fuselageRightSprites": [board(f"fuselage_right_{c}") for c in AIRCRAFT],
            "exitMarkers": [ref("ExitMarkerUp"), ref("ExitMarkerDown")]}],
        "children": [
            {"name": "MapCam", "position": [0, 0, -10], "components": [
                {"type": "Camera", "orthographicSize": 18, "backgroundColor": "#1b1530"},
                {"type": "InGameCameraFitter", "Min": [20.5, 0], "Max": [26, 0], "verticalMargin": 1.5},
                {"type": "CameraRenderTexture", "Mat": {"asset": "GameElements/Effects/vignette.svg"}}]},
            {"name": "Ground", "components": [sprite(board("floor_blue"), FLOOR, TILE_SIZE)]},
            {"name": "GameField"},
            {"name": "GangwayInactive", "components": [sprite(board("aisle_lights_off"), LIGHTS)]},
            {"name": "GangwayActive", "active": False, "components": [sprite(board("aisle_lights_on"), LIGHTS)]},
            {"name": "Passengers"},
            exit_marker("up", "up", marker_offset),
            exit_marker("down", "down", -marker_offset)]})


def seat_view():
    write("PassengerSeatView", {
        "name": "PassengerSeatView",
        "components": [{
            "type": "PassengerSeatTileView", "seat": ref("Seat"), "glow": ref("Glow"),
            "seatSprites": [board(f"seat_{c}") for c in SEATS],
            "baseSeatSprites": [board(f"seat_base_{c}") for c in AIRCRAFT]}, cell_collider()] + DROP_CONTAINER,
        "children": [
            {"name": "Seat", "components": [sprite(board("seat_base_blue"), TILE)]},
            {"name": "Glow", "active": False, "components": [
                sprite(board("priority_glow"), OVERLAY),
                {"type": "Animator", "defaultState": "PULSE", "clips": [pulse_clip("PULSE", "", 0.7, 1.0, 1.6)]}]},
            {"name": "Armrest", "components": [sprite(board("armrest_right"), OVERLAY + 10)]}]})


def gangway():
    write("Gangway", {
        "name": "Gangway",
        "components": [{
            "type": "GangwayTileView", "tileRenderer": ref("Tile"),
            "colorSprites": [board(f"aisle_{c}") for c in AIRCRAFT], "Arrow": ref("Arrow")}, cell_collider()]
        + DROP_CONTAINER,
        "children": [
            {"name": "Tile", "components": [sprite(board("aisle_blue"), TILE, TILE_SIZE)]},
            {"name": "Arrow", "active": False, "components": [
                {"type": "Animator", "defaultState": "NUDGE", "clips": [{
                    "name": "NUDGE", "length": 1.2, "loop": True, "tracks": [
                        {"path": "Glyph", "property": "position", "ease": "InOutSine",
                         "keys": [[0, [0, -0.12, 0]], [0.6, [0, 0.12, 0]], [1.2, [0, -0.12, 0]]]}]}]}],
             "children": [{"name": "Glyph", "components": [sprite(board("aisle_arrow"), ARROW)]}]}]})


def plain_tile(name, sprites, bottom=None):
    fields = {"type": "MapTileView", "tileRenderer": ref("Tile"), "colorSprites": sprites}
    if bottom:
        fields["bottomRowSprites"] = bottom
    write(name, {"name": name, "components": [fields],
                 "children": [{"name": "Tile", "components": [sprite(sprites[0], TILE, TILE_SIZE)]}]})


def modifiers():
    write("SpilledDrink", {"name": "SpilledDrink", "components": [{"type": "MapTileModifierView"}],
                           "children": [{"name": "Puddle", "components": [sprite(board("spilled_drink"), MODIFIER)]}]})
    write("BeverageCart", {"name": "BeverageCart", "components": [{"type": "BlockerView"}],
                           "children": [{"name": "Cart", "components": [sprite(board("beverage_cart"), BLOCKER)]}]})


# Per speed class: seconds per walk frame, bob height, tilt in degrees.
CLASS_MOTION = {
    "ExtremeFast": (0.22, 0.08, 3.0),
    "Fast": (0.25, 0.06, 2.0),
    "Slow": (0.3, 0.05, 1.5),
    "ExtremeSlow": (0.35, 0.03, 1.0),
}


def passenger_clips(kind, motion):
    frame, bob, tilt = motion

    def pose(name):
        return {"asset": f"Sprites/Characters/{kind}/{name}.svg"}

    def clip(name, length, loop, frames, position, scale, rotation, shadow, ease="InOutSine"):
        return {"name": name, "length": length, "loop": loop, "tracks": [
            {"path": "Character/Rig/Body", "property": "sprite", "keys": [[t, pose(p)] for t, p in frames]},
            {"path": "Character/Rig", "property": "position", "ease": ease,
             "keys": [[t, [0, y, 0]] for t, y in position]},
            {"path": "Character/Rig", "property": "scale", "ease": "InOutSine",
             "keys": [[t, [1, s, 1]] for t, s in scale]},
            {"path": "Character/Rig", "property": "rotation", "ease": "InOutSine", "keys": rotation},
            {"path": "Character/Shadow", "property": "alpha", "keys": shadow}]}

    breathe = [(0, 1.0), (1.0, 1.015), (2.0, 1.0)]
    still = [(0, 0.0)]
    clips = [
        clip("IDLE_SIT", 2.0, True, [(0, "seated")], still, breathe, [[0, 0.0]], [[0, 0.0]]),
        clip("STAND_UP", 0.5, False, [(0, "seated"), (0.1, "stand_up"), (0.3, "stand_front")],
             [(0, 0.0), (0.3, 0.0), (0.38, 0.1), (0.5, 0.0)], [(0, 1.0), (0.3, 0.97), (0.4, 1.02), (0.5, 1.0)],
             [[0, 0.0]], [[0, 0.0], [0.3, 0.0], [0.36, 1.0]], ease="OutQuad"),
        clip("IDLE_FRONT", 2.0, True, [(0, "stand_front")], still, breathe, [[0, 0.0]], [[0, 1.0]]),
        clip("IDLE_BACK", 2.0, True, [(0, "stand_back")], still, breathe, [[0, 0.0]], [[0, 1.0]]),
    ]
    for state, frames, lean in (("WALK_LEFT", "walk_left", 1.0), ("WALK_RIGHT", "walk_right", -1.0),
                                ("WALK_UP", "walk_up", 0.0), ("WALK_DOWN", "walk_down", 0.0)):
        length = 2 * frame
        # Up at each frame swap, down between; a sway about the feet, leaning
        # into the walk on the sideways clips.
        position = [(0, bob), (frame / 2, 0.0), (frame, bob), (1.5 * frame, 0.0), (length, bob)]
        squash = [(0, 1.0), (frame / 2, 0.985), (frame, 1.0), (1.5 * frame, 0.985), (length, 1.0)]
        base = lean * tilt
        rotation = [[0, base + tilt], [frame, base - tilt], [length, base + tilt]]
        clips.append(clip(state, length, True, [(0, f"{frames}_1"), (frame, f"{frames}_2")], position, squash,
                          rotation, [[0, 1.0]]))
    return clips


def passengers():
    for kind, motion in CLASS_MOTION.items():
        for look in (1, 2, 3):
            name = f"{kind}Passenger{look}"
            write(name, {
                "name": name,
                "components": [
                    {"type": "PassengerGridView", "_animator": ref(""), "_keyCharacterIcon": ref("KeyIcon"),
                     "_renderer": ref("Character"), "_vipTicket": ref("VipTicket"), "_animatorSpeed": 1.5},
                    {"type": "Animator", "speed": 1.5, "clips": passenger_clips(f"{kind}Passenger{look}", motion)},
                    {"type": "BoxCollider2D", "size": [2.2, 3.2]}] + DRAGGABLE,
                "children": [
                    {"name": "Character", "position": [0, -FEET, 0], "children": [
                        {"name": "Shadow", "position": [0, FEET, 0],
                         "components": [sprite({"asset": "Sprites/Characters/shadow.svg"}, 0)]},
                        {"name": "Rig", "children": [
                            {"name": "Body", "position": [0, FEET, 0], "components": [
                                sprite({"asset": f"Sprites/Characters/{name}/seated.svg"}, 0)]}]}]},
                    {"name": "KeyIcon", "position": ICON_START, "active": False, "components": [
                        sprite({"asset": "Sprites/Icons/key_character.svg"}, ICON, [ICON_SIZE, ICON_SIZE])]},
                    # The golden ticket the passenger holds up as a VIP ticket takes it off the board.
                    {"name": "VipTicket", "position": VIP_TICKET, "active": False, "components": [
                        sprite({"asset": "Sprites/Icons/vip_ticket_flash.svg"}, ICON + 1, [2.2, 2.2])]}]})


def icons():
    for name, art in (("EnergydrinkIcon", "energy_drink"), ("RollerstakesIcon", "roller_skates"),
                      ("HeadphonesIcon", "headphones"), ("GlueIcon", "glue")):
        write(name, {"name": name, "components": [
            sprite({"asset": f"Sprites/Icons/{art}.svg"}, ICON, [ICON_SIZE, ICON_SIZE])]})


def main():
    os.makedirs(OUT, exist_ok=True)
    map_view()
    seat_view()
    gangway()
    plain_tile("ExitMapTile", [board(f"exit_up_{c}") for c in AIRCRAFT], [board(f"exit_down_{c}") for c in AIRCRAFT])
    plain_tile("WallField", [board("wall")])
    modifiers()
    passengers()
    icons()


if __name__ == "__main__":
    main()
