// BootFixture: the game from its start-up, headless, on the build's content
// and a fresh embedded backend: Main moves into the boot, and the boot runs
// as in the game. Every fired signal is journaled with its frame; each frame
// first lets the backend's worker post its answers, so an answer arrives in
// the frame after its call and the frames a test counts do not depend on
// the machine's speed. The backend can be switched off and on while the
// game runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "composition/GameHost.h"
#include "engine/scene/SceneForward.h"
#include "engine/util/ScopedConnection.h"
#include "support/TestGame.h"

class BootState;
class EmbeddedBackend;
class IGameStateMachine;
class NoConnectionPopUp;

namespace flowtest {

struct Fire {
  std::string name;  // "GameFlowSignals.GotoState"
  std::uint64_t frame = 0;
};

class BootFixture : public ::testing::Test {
 protected:
  BootFixture();
  ~BootFixture() override;

  // Starts the game (Main moves into the boot from the next frame on).
  void Start();
  void Frame();
  void Frames(int count);
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  // A finger pressed and lifted on the middle of the object, handled in the
  // frame this runs.
  void Tap(const engine::SceneObject& object);

  template <class T>
  T& Resolve() {
    return host.Services().Resolve<T>();
  }
  EmbeddedBackend& Backend();
  IGameStateMachine& Machine();
  BootState& Boot();
  std::uint64_t FrameCount() { return host.Loop().FrameCount(); }
  // The front-most no-connection pop-up that is not closing, or null.
  NoConnectionPopUp* OpenNoConnectionPopUp();
  int LiveNoConnectionPopUps();

  // The fires of that name, in order.
  std::vector<Fire> FiresOf(const std::string& name) const;
  // The frame of the first fire of that name; UINT64_MAX if none.
  std::uint64_t FirstFrameOf(const std::string& name) const;

  testsupport::TempDirectory data;
  GameHost host;
  std::vector<Fire> fired;

 private:
  engine::ScopedConnection journal_;
};

}  // namespace flowtest
