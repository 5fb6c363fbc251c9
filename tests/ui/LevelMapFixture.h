// LevelMapFixture: the level map in the whole game, headless -- the game is
// started on the build's content and the embedded backend, the boot brings
// the player into the hub, and the map-selection state makes the level map
// and its overlay. Every fired signal is journaled by name; the level
// selections are kept with their texts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/util/ScopedConnection.h"
#include "signals/ISignalBus.h"
#include "support/TestGame.h"

class LevelWidgetView;
class MapSelectionUIPresenter;
struct PlayerData;

namespace uitest {

struct Selection {
  std::string text;
  int level = 0;
};

class LevelMapFixture : public ::testing::Test {
 protected:
  LevelMapFixture();
  ~LevelMapFixture() override;
  void SetUp() override;

  engine::Container& Services() { return host_.Services(); }
  engine::Engine& Engine() { return Services().Resolve<engine::Engine>(); }
  ISignalBus& Bus() { return Services().Resolve<ISignalBus>(); }
  template <class T>
  T& Resolve() {
    return Services().Resolve<T>();
  }
  ::PlayerData& Progress();

  // Each frame first lets the backend's worker post its answers.
  void Frames(int count);
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600);

  // The stars of the levels reached, the tower's level (20 more levels per
  // level) and the fresh-unlock flag, as the player data holds them.
  void SetProgress(std::vector<int> levelStars, int tower = 2, bool levelUnlocked = false);
  // Enters the map-selection state (by the hub when it is in it already, so
  // the map is made afresh); the map screen, after its first frame.
  MapSelectionUIPresenter& EnterMap();
  MapSelectionUIPresenter& Map();
  LevelWidgetView& Widget(int level);
  // Runs until the map's entry (first scroll, re-centre, fade) has settled.
  void SettleMap();

  // A finger pressed and lifted on the middle of the object; handled in the
  // next frame, which this runs.
  void Tap(const engine::SceneObject& object);
  // The middle of the object on screen.
  static engine::Vector2 Middle(const engine::SceneObject& object);
  // The middle of the map's viewport on screen.
  engine::Vector2 ViewportMiddle();

  // The front-most root carrying T, or null.
  template <class T>
  T* Front() {
    const auto& roots = Engine().GetScene().Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      if ((*it)->IsDestroyed()) continue;
      if (auto* found = (*it)->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  int CountRoots(const std::string& name);

  // Signal names in firing order ("UISignals.PopUpClosed"), since the start.
  std::vector<std::string> fired;
  std::vector<Selection> selections;
  bool Fired(const std::string& name) const;
  // The fired names from `from` on that are in `names`, in order.
  std::vector<std::string> FiredOf(const std::vector<std::string>& names, size_t from = 0) const;

 private:
  testsupport::TempDirectory data_;
  GameHost host_;
  engine::ScopedConnection journal_;
  MapSelectionUIPresenter* map_ = nullptr;
};

}  // namespace uitest
