// EditorTool: one entry of the level editor's palette -- a map-editing tool
// of the consumable factory (the twelve passenger kinds, clear seat, the
// key-character toggle, the priority field, the aisle split) or a cell kind
// the tools do not cover (seat, aisle, wall, exit). Its name is what the
// automation step `editor-tool NAME` and the palette's buttons use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "signals/values/ConsumableType.h"

enum class CellKind { Seat, Aisle, Wall, Exit };

struct EditorTool {
  std::string name;                                   // "FastPassenger1", "ClearSeat", "Wall", ...
  std::string label;                                  // the palette's caption
  std::string icon;                                   // sprite key of the palette's picture
  std::string hint;                                   // what a tap with it does
  ConsumableType consumable = ConsumableType::EMPTY;  // EMPTY for a cell kind
  std::optional<CellKind> cell;
};

namespace EditorTools {

// Passenger kinds first (fastest first), then the other tools, then the cell kinds.
const std::vector<EditorTool>& All();
// None for a name no tool has.
const EditorTool* Find(const std::string& name);
// Every name, comma-separated, for messages.
std::string Names();

}  // namespace EditorTools
