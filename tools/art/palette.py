"""Colours shared by every sprite."""

# MapWidget.AircraftWidgetColor, in value order: floor carpet and the seats of
# ordinary passengers take these.
AIRCRAFT = {
    "blue": {"floor": "#34507f", "seat": "#5b82bd"},
    "green": {"floor": "#2f6450", "seat": "#5aa27a"},
    "red": {"floor": "#743443", "seat": "#c0606d"},
    "orange": {"floor": "#85502c", "seat": "#d98f4e"},
    "turquoise": {"floor": "#22646a", "seat": "#4aaeb0"},
}
AIRCRAFT_ORDER = ["blue", "green", "red", "orange", "turquoise"]

# CharacterDefinition.SeatColor, in value order: key characters' seats, and the
# colour coding of the four speed classes (extreme fast green, fast blue,
# slow yellow, extreme slow red).
SEAT = {
    "red": "#f2474f",
    "yellow": "#ffc928",
    "green": "#3fcb5f",
    "blue": "#2f8df5",
}
SEAT_ORDER = ["red", "yellow", "green", "blue"]

CREAM = "#f4ecdf"
RUNNER = "#d8ccb8"  # aisle carpet
GOLD = "#ffcf3f"
METAL = "#c3c9d4"
SKY = "#9fdcff"

# The screens' palette: bars, panels, primary buttons, currencies and states.
UI = {
    "navy": "#1b2a4a",   # bars
    "cream": "#f4ecdf",  # panels
    "gold": "#ffb52e",   # primary buttons, the selected tab
    "coin": "#ffcf3f",   # air coins
    "green": "#3fcb5f",
    "red": "#f2474f",
    "blue": "#2f8df5",
    "sky": "#9fdcff",
}
