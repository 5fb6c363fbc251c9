// MapWidget: one authored level position on a map module -- where the level
// widget stands on the module and which of its four aircraft images (and
// which sprite of the colour set) it shows. A module template lists them in
// its four layouts (ModuleView), one record per level:
//
//   {"widgetPosition": [-260, -1035, 0], "aircraftWidgetPosition": "EAST",
//    "aircraftWidgetOrientation": "TOP", "aircraftWidgetColor": "BLUE"}
//
// The colour is authored but not drawn: a module paints its aircraft in the
// colour of its own index.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "simulation/grid/AircraftWidgetColor.h"

namespace engine {
class FieldReader;
}

struct MapWidget {
  enum class AircraftWidgetPosition : int { NORTH = 0, WEST = 1, SOUTH = 2, EAST = 3 };
  enum class AircraftWidgetOrientation : int { TOP = 0, RIGHT = 1, BOTTOM = 2, LEFT = 3 };
  using AircraftWidgetColor = MapWidgetAircraftWidgetColor;

  engine::Vector3 widgetPosition{};  // local position on the module's level container
  AircraftWidgetPosition aircraftWidgetPosition = AircraftWidgetPosition::NORTH;
  AircraftWidgetOrientation aircraftWidgetOrientation = AircraftWidgetOrientation::TOP;
  AircraftWidgetColor aircraftWidgetColor = AircraftWidgetColor::BLUE;

  // The list in template field `name`; a malformed record is reported as the
  // field's error and left out.
  static std::vector<MapWidget> ReadList(engine::FieldReader& fields, std::string_view name);
};
