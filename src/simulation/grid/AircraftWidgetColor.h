// MapWidget.AircraftWidgetColor: an aircraft's colour on the board. The board's
// MapWidget aliases this type.
#pragma once

enum class MapWidgetAircraftWidgetColor : int { BLUE = 0, GREEN = 1, RED = 2, ORANGE = 3, TURQUOISE = 4 };
