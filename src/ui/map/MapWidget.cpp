/*
 * Turns a template field's JSON list into MapWidget records. ReadList fetches the raw list and
 * passes each entry to Read, which returns either a widget or the text of what is wrong with it;
 * Read looks up the enum words through Named and the three name tables. A bad entry is reported
 * through the field reader and costs only itself, not the rest of the list.
 */
#include "ui/map/MapWidget.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/assets/FieldReader.h"

namespace {

// Compares the string with each name in turn and returns the option of the first equal one. The
// match is exact, so "north" finds nothing; a value that is not a string finds nothing either.
template <class E, size_t N>
std::optional<E> Named(const nlohmann::json& value, const std::array<std::pair<const char*, E>, N>& names) {
  if (!value.is_string()) return std::nullopt;
  for (const auto& [name, option] : names) {
    if (value == name) return option;
  }
  return std::nullopt;
}

using Position = MapWidget::AircraftWidgetPosition;
using Orientation = MapWidget::AircraftWidgetOrientation;
using Colour = MapWidget::AircraftWidgetColor;

// The size is written out by hand in these tables and must equal the number of rows: a larger one
// would leave a null name for Named to compare with.
constexpr std::array<std::pair<const char*, Position>, 4> PositionNames{
    {{"NORTH", Position::NORTH}, {"WEST", Position::WEST}, {"SOUTH", Position::SOUTH}, {"EAST", Position::EAST}}};
constexpr std::array<std::pair<const char*, Orientation>, 4> OrientationNames{{{"TOP", Orientation::TOP},
                                                                               {"RIGHT", Orientation::RIGHT},
                                                                               {"BOTTOM", Orientation::BOTTOM},
                                                                               {"LEFT", Orientation::LEFT}}};
constexpr std::array<std::pair<const char*, Colour>, 5> ColourNames{{{"BLUE", Colour::BLUE},
                                                                     {"GREEN", Colour::GREEN},
                                                                     {"RED", Colour::RED},
                                                                     {"ORANGE", Colour::ORANGE},
                                                                     {"TURQUOISE", Colour::TURQUOISE}}};

// A record, or the reason it is not one.
std::pair<std::optional<MapWidget>, std::string> Read(const nlohmann::json& record) {
  if (!record.is_object()) return {std::nullopt, "expected a record"};
  // A field the record leaves out keeps the struct's default, so {} is valid and gives NORTH, TOP
  // and BLUE at the origin.
  MapWidget widget;
  for (const auto& [key, value] : record.items()) {
    if (key == "widgetPosition") {
      if (!value.is_array() || value.size() < 2 || value.size() > 3) return {std::nullopt, "widgetPosition: [x, y, z]"};
      // Each part is checked first because get<float> throws on a value such as a string. The z
      // may be missing: [-260, -1035] gets z 0.
      for (const auto& part : value) {
        if (!part.is_number()) return {std::nullopt, "widgetPosition: [x, y, z]"};
      }
      widget.widgetPosition = {value[0].get<float>(), value[1].get<float>(),
                               value.size() == 3 ? value[2].get<float>() : 0.0f};
    } else if (key == "aircraftWidgetPosition") {
      const auto named = Named(value, PositionNames);
      if (!named) return {std::nullopt, "unknown aircraftWidgetPosition " + value.dump()};
      widget.aircraftWidgetPosition = *named;
    } else if (key == "aircraftWidgetOrientation") {
      const auto named = Named(value, OrientationNames);
      if (!named) return {std::nullopt, "unknown aircraftWidgetOrientation " + value.dump()};
      widget.aircraftWidgetOrientation = *named;
    } else if (key == "aircraftWidgetColor") {
      const auto named = Named(value, ColourNames);
      if (!named) return {std::nullopt, "unknown aircraftWidgetColor " + value.dump()};
      widget.aircraftWidgetColor = *named;
    } else {
      // An unknown key rejects the whole record, so a misspelt name is reported instead of
      // silently leaving a default.
      return {std::nullopt, "no such field '" + key + "'"};
    }
  }
  return {widget, {}};
}

}  // namespace

std::vector<MapWidget> MapWidget::ReadList(engine::FieldReader& fields, std::string_view name) {
  std::vector<MapWidget> widgets;
  const nlohmann::json* list = fields.Raw(name);
  // A null here gives an empty list without an error.
  if (!list) return widgets;
  if (!list->is_array()) {
    fields.Error(name, "expected a list of map widgets");
    return widgets;
  }
  // The reported number is the place in the authored list, counted from 0. The result closes up
  // over rejected entries: if the second of three is bad, the third lands at index 1, and
  // ModuleView numbers its levels by that order and length.
  for (size_t i = 0; i < list->size(); ++i) {
    auto [widget, problem] = Read((*list)[i]);
    if (widget) {
      widgets.push_back(*widget);
    } else {
      fields.Error(name, "entry " + std::to_string(i) + ": " + problem);
    }
  }
  return widgets;
}
