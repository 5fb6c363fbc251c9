/*
 * Picks one exit of the active map for a door button, decides whether the button shows, and turns
 * presses into signals.
 */
#include "simulation/model/DoorControl.h"

#include <algorithm>

#include "signals/CoreGameSignals.h"
#include "signals/UISignals.h"
#include "simulation/grid/IMap.h"

void DoorControl::Setup() {
  IMap* map = gameModel_.ActiveMap();
  if (!map) return;
  std::vector<engine::Vector2> exits = map->GetExits(true);
  // A map without exits gives the button nothing to control.
  if (exits.empty()) {
    exit_.reset();
    visible_ = false;
    return;
  }
  // Ascending rows: UP takes the back, DOWN the front.
  std::stable_sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  exit_ = targetDoor_ == Door::UP ? exits.back() : exits.front();
  visible_ = true;
  // Row 0 counts as the bottom, so a lone exit at (4, 0) shows DOWN and hides UP.
  if (exits.size() == 1) {
    const bool atBottom = exits.front().y == 0.0f;
    visible_ = targetDoor_ == Door::UP ? !atBottom : atBottom;
  }
}

void DoorControl::Press() {
  if (!exit_) return;
  signalBus_.Fire(CoreGameSignals::ToggleDoor(*exit_, targetDoor_));
  signalBus_.Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::CLOSE_OPEN_DOOR));
}
