// The core game states in the real composition, headless: the boot sets up
// audio, logs in to the embedded backend and moves to the hub, and a level
// is started from the level map as the level pop-up starts it. Every
// fired signal is journaled with its engine time, and every sound the null
// audio device starts or ends, so a test reads what happened when.
//
// The content is the build's, with test-only templates for the three phase
// screens (the states' behaviour must not depend on the screens' looks) and
// placeholders for the pop-ups the content does not have yet, so each
// state's key list loads whole; a test may leave keys out.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "LinkedContent.h"
#include "composition/GameHost.h"
#include "engine/util/ScopedConnection.h"
#include "signals/ISignalBus.h"
#include "support/TestGame.h"

namespace engine {
class NullAudioDevice;
}
class BaseStateWithAssets;
class IGameState;

namespace flowtest {

// The build's content with the test screens and pop-up placeholders, less
// the keys a test leaves out.
LinkedContent TestContent(const std::set<std::string>& missingKeys);

struct FiredSignal {
  std::string name;  // "CoreGameSignals.SimulationTick"
  double time = 0.0;
  std::uint64_t frame = 0;
};

struct SoundEvent {
  std::string key;
  double started = 0.0;
  double ended = -1.0;  // -1 while it sounds
};

class CoreGameFixture : public ::testing::Test {
 protected:
  explicit CoreGameFixture(std::set<std::string> missingKeys = {});
  ~CoreGameFixture() override;

  void SetUp() override;

  // Runs one frame, then notes the sounds that started or ended in it.
  void Frame();
  void Frames(int count);
  // Runs frames until `done` holds, at most maxFrames; whether it held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  // As the level pop-up starts content level `number` (from 1): the map is
  // built, the swap mode starts, the swap state is asked for. From the level
  // map (reached from the hub the first time) or the evaluation (replay).
  // From the hub the boot reached to the level map, as a player comes to a
  // level (once).
  void ArriveAtMap();
  void RequestLevel(int number);
  // RequestLevel and the frames until the swap state is active.
  void StartLevel(int number);
  // Fires StartSimulationMode as the swap screen's start button does and
  // runs until the simulation state is active.
  void StartSimulation();
  // Runs the simulation until the run has ended and the evaluation is active.
  void RunToEvaluation();

  template <class State>
  bool IsActive() const;
  IGameState* Active() const;
  // The active state as the core game state it is, or nullptr.
  template <class State>
  State* ActiveAs() const {
    return dynamic_cast<State*>(Active());
  }

  // The fired signals of that name since `from` (an index into fired).
  std::vector<FiredSignal> FiredSince(const std::string& name, size_t from = 0) const;
  // The engine time of the first fire of that name at or after `from`; -1 if none.
  double FirstFire(const std::string& name, size_t from = 0) const;
  // The sounds of that key, in the order they started.
  std::vector<SoundEvent> Sounds(const std::string& key) const;
  // The player's energy as the embedded backend holds it now.
  int BackendEnergy();
  double Now() const;

  testsupport::TempDirectory data;
  LinkedContent content;
  GameHost host;
  engine::Container& services;
  engine::FrameLoop& loop;
  std::vector<FiredSignal> fired;
  std::vector<SoundEvent> sounds;

 private:
  void WaitForBackend();
  void NoteSounds();

  engine::ScopedConnection journal_;
  engine::NullAudioDevice* device_ = nullptr;
  std::vector<int> voiceSound_;  // index into sounds of what each voice plays, -1 when idle
  bool visitedMap_ = false;
};

template <class State>
bool CoreGameFixture::IsActive() const {
  return ActiveAs<State>() != nullptr;
}

}  // namespace flowtest
