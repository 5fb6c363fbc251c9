/*
 * Converts level text to a MapConfig and back. Parse turns the text into a JSON tree, then picks
 * known keys out of it through small typed readers, each of which gets a value together with the
 * path that names it in an error. Nested readers extend that path, so a fault deep inside a list
 * is reported with its full location. Write goes the other way through an ordered JSON object. The
 * two share no state, and a field added to the format needs a line in both.
 */
#include "simulation/level/MapConfigJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "simulation/level/LevelDefinitionError.h"
#include "simulation/level/LevelLimits.h"

namespace MapConfigJson {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Integers are tested before numbers in general, because is_number also holds for integers. What
// matches no test is null.
std::string TypeOf(const Json& value) {
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a fractional number";
  if (value.is_string()) return "a string";
  if (value.is_boolean()) return "a boolean";
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  return "null";
}

// Gives messages such as "must be an integer, not a string". It never returns, so a reader can use
// the value as the checked type right after calling it.
[[noreturn]] void Fail(const std::string& field, const std::string& expected, const Json& value) {
  throw LevelDefinitionError(field, "must be " + expected + ", not " + TypeOf(value));
}

// The member of an object, or null when absent or null.
const Json* Member(const Json& object, const char* key) {
  // Looking up a key in something other than an object finds nothing, so callers check the type
  // first. The pointer returned reaches into the tree and is valid only while that tree lives
  // unchanged.
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// "PredefinedEntities[2]" and "Values" give "PredefinedEntities[2].Values"; without a parent the
// key stands alone.
std::string Path(const std::string& parent, const char* key) { return parent.empty() ? key : parent + "." + key; }

// Whole numbers in full (the limits), others as the stream writes them.
std::string Number(double value) {
  // The stream's six significant digits would show 1000000 as 1e+06, so whole numbers go through
  // an integer. The 1e15 bound keeps that cast well within 64 bits.
  if (std::abs(value) < 1e15 && value == std::trunc(value)) return std::to_string(static_cast<std::int64_t>(value));
  std::ostringstream text;
  text << value;
  return text.str();
}

// The comparison for unsigned numbers casts max to an unsigned type, where a negative max would
// become a huge bound; max therefore has to be zero or more.
std::int32_t ReadInt(const Json& value, const std::string& field,
                     std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                     std::int32_t max = std::numeric_limits<std::int32_t>::max()) {
  // The JSON text decides the type: 3.0 is stored as a floating number and refused here, although
  // its value is whole. The same happens to an integer too long for 64 bits, which the parser
  // keeps as a double.
  if (!value.is_number_integer()) Fail(field, "an integer", value);
  // Read as unsigned when it is, so 2^64 - 1 is not taken for -1.
  const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                               : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
  if (!fits) {
    const std::string number = value.dump();
    // The full 32-bit range means the caller gave no limits, so the message speaks of the integer
    // size instead of a range the level author would not recognise.
    if (min == std::numeric_limits<std::int32_t>::min() && max == std::numeric_limits<std::int32_t>::max()) {
      throw LevelDefinitionError(field, number + " does not fit a 32-bit integer");
    }
    throw LevelDefinitionError(field, number + " is outside " + std::to_string(min) + " to " + std::to_string(max));
  }
  // The value is known to fit by now, so reading it as signed 64-bit is exact for both storage
  // kinds and the narrowing loses nothing.
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// Within [min, max], so the float is finite and the writer prints it again
// as a number (an infinity would be written as null).
float ReadFloat(const Json& value, const std::string& field, double min, double max) {
  // Integers pass too, so a spacing may be written as 2 or as 2.0.
  if (!value.is_number()) Fail(field, "a number", value);
  const double number = value.get<double>();
  // The range is tested on the double, before narrowing: casting a double beyond the float range,
  // such as 1e300, would be undefined. The negated form also turns away a NaN, for which both
  // comparisons are false.
  if (!(number >= min && number <= max)) {
    throw LevelDefinitionError(field, Number(number) + " is outside " + Number(min) + " to " + Number(max));
  }
  // Rounds to the nearest float; Decimal gets the short form back when the value is written.
  return static_cast<float>(number);
}

bool ReadBool(const Json& value, const std::string& field) {
  // Numbers are not taken as flags: 0 and 1 are refused.
  if (!value.is_boolean()) Fail(field, "true or false", value);
  return value.get<bool>();
}

std::string ReadString(const Json& value, const std::string& field) {
  if (!value.is_string()) Fail(field, "a string", value);
  return value.get<std::string>();
}

// Guards the calls to Member. Without it a list or a number would look like an object with no
// keys, and the defaults would silently stand in for the faulty value.
const Json& RequireObject(const Json& value, const std::string& field) {
  if (!value.is_object()) Fail(field, "an object", value);
  return value;
}

// An absent axis keeps its default, so {"x": 3} reads as (3, 0). Either axis may be negative,
// since no limits are passed.
CellPosition ReadCell(const Json& value, const std::string& field) {
  RequireObject(value, field);
  CellPosition cell;
  if (const Json* x = Member(value, "x")) cell.x = ReadInt(*x, field + ".x");
  if (const Json* y = Member(value, "y")) cell.y = ReadInt(*y, field + ".y");
  return cell;
}

engine::Vector2 ReadVector(const Json& value, const std::string& field) {
  RequireObject(value, field);
  engine::Vector2 vector;
  using LevelLimits::MaxCoordinate;
  if (const Json* x = Member(value, "x")) vector.x = ReadFloat(*x, field + ".x", -MaxCoordinate, MaxCoordinate);
  if (const Json* y = Member(value, "y")) vector.y = ReadFloat(*y, field + ".y", -MaxCoordinate, MaxCoordinate);
  return vector;
}

// The length is checked before the first item is read, so an overlong list costs no conversion.
// Items are named by their index from 0, as in "GangwayFields[2]". A null item is not skipped like
// a null member: it reaches readItem, and the object readers used here refuse it.
template <class T, class ReadItem>
std::vector<T> ReadList(const Json& value, const std::string& field, ReadItem readItem) {
  if (!value.is_array()) Fail(field, "a list", value);
  if (value.size() > LevelLimits::MaxListLength) {
    throw LevelDefinitionError(field, "lists " + std::to_string(value.size()) + " entries, more than the " +
                                          std::to_string(LevelLimits::MaxListLength) + " cells of the largest cabin");
  }
  std::vector<T> items;
  for (size_t i = 0; i < value.size(); ++i) items.push_back(readItem(value[i], field + "[" + std::to_string(i) + "]"));
  return items;
}

// Starts from the default record and overwrites just the keys that are present, so a partial
// object is valid.
PassengerBalanceValues ReadValues(const Json& value, const std::string& field) {
  RequireObject(value, field);
  PassengerBalanceValues values;
  using namespace LevelLimits;
  if (const Json* v = Member(value, "StandUpPriority")) {
    values.StandUpPriority = ReadFloat(*v, Path(field, "StandUpPriority"), 0.0, MaxStandUpPriority);
  }
  if (const Json* v = Member(value, "StartWalkPriority")) {
    values.StartWalkPriority = ReadInt(*v, Path(field, "StartWalkPriority"), -MaxWalkPriority, MaxWalkPriority);
  }
  if (const Json* v = Member(value, "MovementDelay")) {
    values.MovementDelay = ReadInt(*v, Path(field, "MovementDelay"), 0, MaxMovementDelay);
  }
  if (const Json* v = Member(value, "IsKeyCharacter"))
    values.IsKeyCharacter = ReadBool(*v, Path(field, "IsKeyCharacter"));
  if (const Json* v = Member(value, "Color")) {
    // The range is checked before the cast, so the result lies between RED and BLUE. A colour
    // added outside those two needs the bounds here changed.
    values.Color = static_cast<CharacterDefinition::SeatColor>(
        ReadInt(*v, Path(field, "Color"), static_cast<int>(CharacterDefinition::SeatColor::RED),
                static_cast<int>(CharacterDefinition::SeatColor::BLUE)));
  }
  return values;
}

// The values are assigned through the pointer into the record that PassengerConfig has already
// created. Each passenger thus keeps a record of its own, and the pointer is not null after
// reading.
PassengerConfig ReadPassenger(const Json& value, const std::string& field) {
  RequireObject(value, field);
  PassengerConfig passenger;
  if (const Json* v = Member(value, "GridPosition")) passenger.GridPosition = ReadCell(*v, Path(field, "GridPosition"));
  if (const Json* v = Member(value, "AssetId")) passenger.AssetId = ReadString(*v, Path(field, "AssetId"));
  // A passenger without values gets a record of defaults.
  if (const Json* v = Member(value, "Values")) {
    *passenger.Values = ReadValues(*v, Path(field, "Values"));
  }
  return passenger;
}

MapTileModifierConfig ReadModifier(const Json& value, const std::string& field) {
  RequireObject(value, field);
  MapTileModifierConfig modifier;
  if (const Json* v = Member(value, "GridPosition")) modifier.GridPosition = ReadCell(*v, Path(field, "GridPosition"));
  if (const Json* v = Member(value, "Type"))
    modifier.Type = static_cast<MapTileModifierType>(ReadInt(*v, Path(field, "Type")));
  return modifier;
}

// Shortest decimal form of a float, so 0.1f is written as 0.1.
double Decimal(float value) {
  // Widening 0.1f directly would print as 0.10000000149011612. to_chars instead gives the fewest
  // digits that restore the same float, and parsing those yields the double nearest to 0.1. The
  // buffer has no terminating zero, so result.ptr marks its end.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double parsed = 0.0;
  std::from_chars(buffer, result.ptr, parsed);
  return parsed;
}

// A braced list of pairs that start with strings becomes an object, here with x before y.
OrderedJson WriteCell(CellPosition cell) { return OrderedJson{{"x", cell.x}, {"y", cell.y}}; }

OrderedJson WriteCells(const std::vector<CellPosition>& cells) {
  // Created as an array explicitly: a default JSON value is null, so an empty list would otherwise
  // be written as null instead of [].
  OrderedJson list = OrderedJson::array();
  for (const CellPosition& cell : cells) list.push_back(WriteCell(cell));
  return list;
}

}  // namespace

// Stops at the first fault in the order of the reads below, not in the order of the text. Since it
// throws, the caller gets either a complete config or none.
MapConfig Parse(const std::string& text) {
  // Checked before parsing, so an oversized text is never turned into a tree. Shifting by 20
  // divides by 1048576, the bytes in one MiB.
  if (text.size() > LevelLimits::MaxTextBytes) {
    throw LevelDefinitionError("", "is larger than " + std::to_string(LevelLimits::MaxTextBytes >> 20) + " MiB");
  }
  Json root;
  // parse_error derives from Json::exception, so its handler has to stand first or the general one
  // would take syntax errors as well.
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& error) {
    throw LevelDefinitionError("", std::string("is not valid JSON: ") + error.what());
  } catch (const Json::exception& error) {
    // A number beyond a double, such as 1e400.
    throw LevelDefinitionError("", std::string("holds a value that cannot be read: ") + error.what());
  }
  // A text such as [] or 3 is valid JSON and gets this far. Member needs an object from here on.
  if (!root.is_object()) throw LevelDefinitionError("", "must hold one JSON object, not " + TypeOf(root));

  using namespace LevelLimits;
  MapConfig config;
  if (const Json* v = Member(root, "Size")) config.Size = ReadCell(*v, "Size");
  if (const Json* v = Member(root, "TotalSwaps")) config.TotalSwaps = ReadInt(*v, "TotalSwaps", 0, MaxCount);
  if (const Json* v = Member(root, "Turns")) config.Turns = ReadInt(*v, "Turns", 0, MaxCount);
  if (const Json* v = Member(root, "Required")) config.Required = ReadInt(*v, "Required", 0, MaxCount);
  if (const Json* v = Member(root, "AvailableExits"))
    config.AvailableExits = ReadList<CellPosition>(*v, "AvailableExits", ReadCell);
  if (const Json* v = Member(root, "GangwayFields"))
    config.GangwayFields = ReadList<CellPosition>(*v, "GangwayFields", ReadCell);
  if (const Json* v = Member(root, "WallFields"))
    config.WallFields = ReadList<CellPosition>(*v, "WallFields", ReadCell);
  if (const Json* v = Member(root, "PredefinedEntities")) {
    config.PredefinedEntities = ReadList<PassengerConfig>(*v, "PredefinedEntities", ReadPassenger);
  }
  if (const Json* v = Member(root, "MapTileModifiers")) {
    config.MapTileModifiers = ReadList<MapTileModifierConfig>(*v, "MapTileModifiers", ReadModifier);
  }
  // Read as float pairs, unlike the integer cells of the other position lists.
  if (const Json* v = Member(root, "PriorityFields")) {
    config.PriorityFields = ReadList<engine::Vector2>(*v, "PriorityFields", ReadVector);
  }
  if (const Json* v = Member(root, "SplittingGangwayPos"))
    config.SplittingGangwayPos = ReadCell(*v, "SplittingGangwayPos");
  if (const Json* v = Member(root, "SpacingX")) config.SpacingX = ReadFloat(*v, "SpacingX", 0.0, MaxMeasure);
  if (const Json* v = Member(root, "SpacingY")) config.SpacingY = ReadFloat(*v, "SpacingY", 0.0, MaxMeasure);
  if (const Json* v = Member(root, "NumberOfMoves")) config.NumberOfMoves = ReadInt(*v, "NumberOfMoves", 0, MaxCount);
  if (const Json* v = Member(root, "MovesFor1Star")) config.MovesFor1Star = ReadInt(*v, "MovesFor1Star", 0, MaxCount);
  if (const Json* v = Member(root, "MovesFor2Star")) config.MovesFor2Star = ReadInt(*v, "MovesFor2Star", 0, MaxCount);
  if (const Json* v = Member(root, "MovesFor3Star")) config.MovesFor3Star = ReadInt(*v, "MovesFor3Star", 0, MaxCount);
  if (const Json* v = Member(root, "RealtimePerTurn"))
    config.RealtimePerTurn = ReadFloat(*v, "RealtimePerTurn", 0.0, MaxMeasure);
  return config;
}

// The ordered object keeps keys in the order of insertion, so the order of these statements is the
// order in the text.
std::string Write(const MapConfig& config) {
  OrderedJson root;
  root["Size"] = WriteCell(config.Size);
  root["TotalSwaps"] = config.TotalSwaps;
  root["Turns"] = config.Turns;
  root["Required"] = config.Required;
  root["AvailableExits"] = WriteCells(config.AvailableExits);
  root["GangwayFields"] = WriteCells(config.GangwayFields);
  root["WallFields"] = WriteCells(config.WallFields);
  OrderedJson passengers = OrderedJson::array();
  for (const PassengerConfig& passenger : config.PredefinedEntities) {
    // A passenger with a null Values pointer is written with default values instead of being
    // dereferenced.
    const PassengerBalanceValues values = passenger.Values ? *passenger.Values : PassengerBalanceValues{};
    passengers.push_back(OrderedJson{{"GridPosition", WriteCell(passenger.GridPosition)},
                                     {"AssetId", passenger.AssetId},
                                     {"Values", OrderedJson{{"StandUpPriority", Decimal(values.StandUpPriority)},
                                                            {"StartWalkPriority", values.StartWalkPriority},
                                                            {"MovementDelay", values.MovementDelay},
                                                            {"IsKeyCharacter", values.IsKeyCharacter},
                                                            {"Color", static_cast<int>(values.Color)}}}});
  }
  root["PredefinedEntities"] = passengers;
  OrderedJson modifiers = OrderedJson::array();
  for (const MapTileModifierConfig& modifier : config.MapTileModifiers) {
    modifiers.push_back(
        OrderedJson{{"GridPosition", WriteCell(modifier.GridPosition)}, {"Type", static_cast<int>(modifier.Type)}});
  }
  root["MapTileModifiers"] = modifiers;
  OrderedJson priorities = OrderedJson::array();
  for (const engine::Vector2& field : config.PriorityFields) {
    // Floats pass through Decimal here and below, so reading a text and writing it again does not
    // lengthen its numbers.
    priorities.push_back(OrderedJson{{"x", Decimal(field.x)}, {"y", Decimal(field.y)}});
  }
  root["PriorityFields"] = priorities;
  root["SplittingGangwayPos"] = WriteCell(config.SplittingGangwayPos);
  root["SpacingX"] = Decimal(config.SpacingX);
  root["SpacingY"] = Decimal(config.SpacingY);
  root["NumberOfMoves"] = config.NumberOfMoves;
  root["MovesFor1Star"] = config.MovesFor1Star;
  root["MovesFor2Star"] = config.MovesFor2Star;
  root["MovesFor3Star"] = config.MovesFor3Star;
  root["RealtimePerTurn"] = Decimal(config.RealtimePerTurn);
  // dump throws if a string, such as an asset id, is not valid UTF-8.
  return root.dump(2) + "\n";
}

}  // namespace MapConfigJson
