// FastLevel: a built map flattened for the lean run (FastRun): cells in flat
// arrays indexed x * SizeY + y (the map's own scan order), tile kinds as
// enums, and every route a passenger can ask for worked out once per door
// state. It is read from a map the game's builder made, so the level's rules
// of building stay in one place; FastRun repeats the rules of a run and is
// held to the game's model by a test over the content levels and generated
// cabins.
//
// Scope: the swap phase's state of a map (passengers not yet started, no
// blockers). Door presses made through FastRun pick one of the precomputed
// route tables; nothing changes a tile's cost during a run.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "signals/values/DoorType.h"

class IGridEntity;
class IMap;

// Thrown when a map holds something the lean run does not model.
class FastLevelError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FastTileKind : std::uint8_t { Seat, Aisle, Wall, Exit };

struct FastPassenger {
  float standUpPriority = 0.0f;
  std::int32_t startWalkPriority = 0;  // as it stands, with its tile's modifier
  std::int32_t movementDelay = 0;
  bool isKeyCharacter = false;
  std::uint16_t cell = 0;
  int traceIndex = -1;  // the number traces print for it
};

class FastLevel final {
 public:
  static constexpr std::uint16_t NoCell = 0xFFFF;
  // Door buttons: bit 0 the UP button's exit toggled, bit 1 the DOWN one's.
  static constexpr int DoorStates = 4;

  // indexOf names each passenger in traces (default: -1 for all).
  static FastLevel FromMap(const IMap& map, const std::function<int(const IGridEntity*)>& indexOf = {});

  std::int32_t SizeX() const { return sizeX_; }
  std::int32_t SizeY() const { return sizeY_; }
  int CellCount() const { return sizeX_ * sizeY_; }
  std::uint16_t CellOf(std::int32_t x, std::int32_t y) const { return static_cast<std::uint16_t>(x * sizeY_ + y); }
  std::int32_t XOf(std::uint16_t cell) const { return cell / sizeY_; }
  std::int32_t YOf(std::uint16_t cell) const { return cell % sizeY_; }
  bool Inside(std::int32_t x, std::int32_t y) const { return x >= 0 && y >= 0 && x < sizeX_ && y < sizeY_; }

  FastTileKind Kind(std::uint16_t cell) const { return kinds_[cell]; }
  std::int32_t PriorityModifier(std::uint16_t cell) const { return priorityModifiers_[cell]; }
  std::int32_t DrinkDurability(std::uint16_t cell) const { return drinks_[cell]; }
  const std::vector<std::int32_t>& DrinkDurabilities() const { return drinks_; }
  const std::vector<FastPassenger>& Passengers() const { return passengers_; }

  std::int32_t RemainingTurns() const { return remainingTurns_; }
  std::int32_t Required() const { return required_; }
  std::int32_t TotalKeyCharacters() const { return totalKeyCharacters_; }
  std::int32_t TotalSwaps() const { return totalSwaps_; }
  std::int32_t UsedSwaps() const { return usedSwaps_; }

  // Whether the button shows on this level (it is refused when hidden).
  bool DoorButtonVisible(DoorControlDoor door) const { return buttonVisible_[static_cast<int>(door)]; }
  // The door state after pressing `door` in `doorState`.
  int Pressed(int doorState, DoorControlDoor door) const { return doorState ^ (1 << static_cast<int>(door)); }
  // Whether any exit is open in that door state (turns count only then).
  bool AnyExitOpen(int doorState) const { return anyOpen_[doorState]; }
  // Whether the exit the button controls is closed in that door state.
  bool ButtonExitClosed(int doorState, DoorControlDoor door) const {
    return buttonExitClosed_[doorState][static_cast<int>(door)];
  }

  // The route a walking passenger gets on entering a walking state at
  // `cell`: false when no open exit can be reached (the passenger has no
  // path); otherwise the cells to step onto, first step first, in
  // [begin, end) (empty when it stands on the chosen exit).
  struct Route {
    const std::uint16_t* begin = nullptr;
    const std::uint16_t* end = nullptr;
    bool exists = false;
  };
  Route RouteFrom(int doorState, std::uint16_t cell) const {
    const RouteEntry& entry = routes_[static_cast<size_t>(doorState * CellCount() + cell)];
    if (!entry.exists) return {};
    const std::uint16_t* first = routeCells_.data() + entry.offset;
    return {first, first + entry.length, true};
  }

 private:
  struct RouteEntry {
    std::uint32_t offset = 0;
    std::uint16_t length = 0;
    bool exists = false;
  };

  void BuildRoutes(const std::vector<std::vector<std::uint16_t>>& neighbours, const std::vector<std::int32_t>& costs,
                   const std::vector<std::uint16_t>& exits, const std::vector<bool>& exitClosed, std::uint16_t upExit,
                   std::uint16_t downExit);

  std::int32_t sizeX_ = 0;
  std::int32_t sizeY_ = 0;
  std::vector<FastTileKind> kinds_;
  std::vector<std::int32_t> priorityModifiers_;
  std::vector<std::int32_t> drinks_;  // durability of the spilled drink on each cell, 0 for none
  std::vector<FastPassenger> passengers_;
  std::int32_t remainingTurns_ = 0;
  std::int32_t required_ = 0;
  std::int32_t totalKeyCharacters_ = 0;
  std::int32_t totalSwaps_ = 0;
  std::int32_t usedSwaps_ = 0;
  bool buttonVisible_[2] = {false, false};
  bool anyOpen_[DoorStates] = {};
  bool buttonExitClosed_[DoorStates][2] = {};
  std::vector<RouteEntry> routes_;  // DoorStates * CellCount()
  std::vector<std::uint16_t> routeCells_;
};
