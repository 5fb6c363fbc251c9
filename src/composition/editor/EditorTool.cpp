/*
 * Builds the palette's table of tools once and looks tools up in it. The passenger entries join
 * the character kind names with a list of consumable values in the same order; the others are
 * written out one by one. An entry works through its consumable or, if cell is set, through that
 * cell kind. LevelEditor keeps a pointer into the table, which stays good because the table does
 * not change once built.
 */
#include "composition/editor/EditorTool.h"

#include "simulation/characters/CharacterDefinitionJson.h"

namespace EditorTools {
namespace {

// "ExtremeFastPassenger2" -> "X-Fast 2".
std::string PassengerLabel(const std::string& kind) {
  // For "FastPassenger1" the part before "Passenger" is "Fast" and the last character is "1",
  // which gives "Fast 1". Only that one character is taken as the number, so a kind's number must
  // have a single digit.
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
  // The two lists are paired by position alone, so a change of order in one of them would make a
  // button place another kind than its caption says. The loop ends with the shorter list: a name
  // beyond the twelve values gets no tool.
  for (size_t i = 0; i < names.size() && i < std::size(kinds); ++i) {
    const std::string label = PassengerLabel(names[i]);
    tools.push_back({names[i], label, "Sprites/Characters/" + names[i] + "/seated.svg",
                     "places a new ordinary " + label + " passenger", kinds[i], std::nullopt});
  }
  const auto tool = [&](std::string name, std::string label, std::string icon, std::string hint,
                        ConsumableType consumable, std::optional<CellKind> cell = std::nullopt) {
    tools.push_back({std::move(name), std::move(label), std::move(icon), std::move(hint), consumable, cell});
  };
  tool("ClearSeat", "Clear seat", "Sprites/Icons/mop.svg", "empties an occupied seat", ConsumableType::CLEAR_SEAT);
  tool("KeyCharacter", "Key char", "Sprites/Icons/key_character.svg",
       "makes a passenger a key character, or ordinary again", ConsumableType::KEY_CHARACTER_TOGGLE);
  tool("Priority", "Priority", "Sprites/Board/priority_glow.svg",
       "makes a cell a priority field (+1 walk priority), or plain again", ConsumableType::FIELD_PRIORITY);
  tool("SplitAisle", "Split aisle", "Sprites/Board/aisle_arrow.svg",
       "splits the aisle between the two exits at an aisle cell", ConsumableType::SPLIT_GANGWAY);
  // From here on the tools carry a cell kind. LevelEditor::ApplyAt looks at that first and edits
  // the level text, so their EMPTY consumable does not reach the factory.
  tool("Seat", "Seat", "Sprites/Board/seat_base_blue.svg", "makes the cell a seat", ConsumableType::EMPTY,
       CellKind::Seat);
  tool("Aisle", "Aisle", "Sprites/Board/aisle_blue.svg", "makes the cell an aisle cell", ConsumableType::EMPTY,
       CellKind::Aisle);
  tool("Wall", "Wall", "Sprites/Board/wall.svg", "makes the cell a wall (a passenger there goes)",
       ConsumableType::EMPTY, CellKind::Wall);
  tool("Exit", "Exit", "Sprites/Board/exit_up_blue.svg", "makes the cell an exit (a passenger there goes)",
       ConsumableType::EMPTY, CellKind::Exit);
  return tools;
}

}  // namespace

const std::vector<EditorTool>& All() {
  // Built on the first call and kept until the program ends, so the pointers that Find returns
  // stay valid.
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
