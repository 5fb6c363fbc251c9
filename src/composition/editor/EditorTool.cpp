#include "composition/editor/EditorTool.h"

#include "simulation/characters/CharacterDefinitionJson.h"

bool EditorTool::IsPassengerKind() const {
  const int value = static_cast<int>(consumable);
  return value >= 100 && value < 200;
}

namespace EditorTools {
namespace {

// "ExtremeFastPassenger2" -> "X-Fast 2".
std::string PassengerLabel(const std::string& kind) {
  std::string speed = kind.substr(0, kind.find("Passenger"));
  if (speed.rfind("Extreme", 0) == 0) speed = "X-" + speed.substr(7);
  return speed + " " + kind.substr(kind.size() - 1);
}

std::vector<EditorTool> Make() {
  std::vector<EditorTool> tools;
  // The factory's values in the order of the kind names (value order).
  const ConsumableType kinds[] = {
      ConsumableType::EXTREME_FAST_PASSENGER_1, ConsumableType::EXTREME_FAST_PASSENGER_2,
      ConsumableType::EXTREME_FAST_PASSENGER_3, ConsumableType::FAST_PASSENGER_1,
      ConsumableType::FAST_PASSENGER_2,         ConsumableType::FAST_PASSENGER_3,
      ConsumableType::SLOW_PASSENGER_1,         ConsumableType::SLOW_PASSENGER_2,
      ConsumableType::SLOW_PASSENGER_3,         ConsumableType::EXTREME_SLOW_PASSENGER_1,
      ConsumableType::EXTREME_SLOW_PASSENGER_2, ConsumableType::EXTREME_SLOW_PASSENGER_3,
  };
  const auto& names = CharacterDefinitionJson::KindNames();
  for (size_t i = 0; i < names.size() && i < std::size(kinds); ++i) {
    tools.push_back(
        {names[i], PassengerLabel(names[i]), "Sprites/Characters/" + names[i] + "/seated.svg", kinds[i], std::nullopt});
  }
  tools.push_back({"ClearSeat", "Clear seat", "Sprites/Icons/mop.svg", ConsumableType::CLEAR_SEAT, std::nullopt});
  tools.push_back({"KeyCharacter", "Key char", "Sprites/Icons/key_character.svg", ConsumableType::KEY_CHARACTER_TOGGLE,
                   std::nullopt});
  tools.push_back(
      {"Priority", "Priority", "Sprites/Board/priority_glow.svg", ConsumableType::FIELD_PRIORITY, std::nullopt});
  tools.push_back(
      {"SplitAisle", "Split aisle", "Sprites/Board/aisle_arrow.svg", ConsumableType::SPLIT_GANGWAY, std::nullopt});
  tools.push_back({"Seat", "Seat", "Sprites/Board/seat_base_blue.svg", ConsumableType::EMPTY, CellKind::Seat});
  tools.push_back({"Aisle", "Aisle", "Sprites/Board/aisle_blue.svg", ConsumableType::EMPTY, CellKind::Aisle});
  tools.push_back({"Wall", "Wall", "Sprites/Board/wall.svg", ConsumableType::EMPTY, CellKind::Wall});
  tools.push_back({"Exit", "Exit", "Sprites/Board/exit_up_blue.svg", ConsumableType::EMPTY, CellKind::Exit});
  return tools;
}

}  // namespace

const std::vector<EditorTool>& All() {
  static const std::vector<EditorTool> tools = Make();
  return tools;
}

const EditorTool* Find(const std::string& name) {
  for (const EditorTool& tool : All()) {
    if (tool.name == name) return &tool;
  }
  return nullptr;
}

std::string Names() {
  std::string names;
  for (const EditorTool& tool : All()) names += (names.empty() ? "" : ", ") + tool.name;
  return names;
}

}  // namespace EditorTools
