// DialogFixture: the game's own composition, headless and not started (no
// game state runs), with the dialog templates from content loaded, the
// pop-up manager made, and a log of the signals the dialogs fire, in the
// order they fire. LogIn brings in the player on the embedded backend; the
// ad service is the simulated one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "composition/GameHost.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "signals/ISignalBus.h"
#include "support/TestGame.h"
#include "ui/IPopUpManager.h"

class BackendRules;

namespace uitest {

// The keys of every dialog this suite opens.
std::vector<std::string> DialogKeys();

class DialogFixture : public ::testing::Test {
 protected:
  DialogFixture();
  ~DialogFixture() override;

  engine::Container& Services() { return host_->Services(); }
  engine::Engine& Engine() { return Services().Resolve<engine::Engine>(); }
  engine::Scene& Scene() { return Engine().GetScene(); }
  ISignalBus& Bus() { return Services().Resolve<ISignalBus>(); }
  IPopUpManager& Manager() { return Services().Resolve<IPopUpManager>(); }
  template <class T>
  T& Resolve() {
    return Services().Resolve<T>();
  }

  // Each frame first lets the backend's worker post its answers.
  void Frames(int count);
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }
  // Runs frames until `done`, at most `maxFrames`; whether it came.
  bool FramesUntil(const std::function<bool()>& done, int maxFrames = 600);

  // Logs the player in and waits for the player data, catalogue and wallet.
  void LogIn();
  // The logged-in player's stars as the backend holds them (replayed runs
  // would have stored them), which the level rewards need.
  void StoreStars(int stars);
  // Gives the player an item on the backend, as the operator tool does (a building's upgrade).
  void GrantOnBackend(const std::string& itemId);
  // Opens the backend's rules on the game's own store, after the calls in
  // flight, as the operator tool does; `work` gets the player's device id.
  void WithBackendRules(const std::function<void(BackendRules&, const std::string&)>& work);
  // Starts the ad service and waits until the "Test" placement is ready.
  void StartAdverts();
  // Loads assets by key and waits for them.
  void Load(const std::vector<std::string>& keys);

  // A finger pressed and lifted on the middle of the object, as a player
  // taps it; handled in the next frame, which this runs.
  void Tap(const engine::SceneObject& object);
  // The same at a point along the object's width (0 left, 1 right).
  void TapAlong(const engine::SceneObject& object, float along);

  // The front-most root whose object carries T, or null.
  template <class T>
  T* Front() const {
    const auto& roots = host_->Services().Resolve<engine::Engine>().GetScene().Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      if ((*it)->IsDestroyed()) continue;
      if (auto* found = (*it)->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  // How many live roots carry T.
  template <class T>
  int CountOf() const {
    int count = 0;
    for (auto* root : host_->Services().Resolve<engine::Engine>().GetScene().Roots()) {
      if (!root->IsDestroyed() && root->GetComponent<T>()) ++count;
    }
    return count;
  }

  // The signals fired so far, by name ("OPEN_POPUP", "StopSimulationTimer", ...).
  std::vector<std::string> events;
  // Runs inside the log, when the named event is recorded.
  std::function<void(const std::string&)> onEvent;

 private:
  void Record(const std::string& name);

  testsupport::TempDirectory data_;
  std::unique_ptr<GameHost> host_;
};

}  // namespace uitest
