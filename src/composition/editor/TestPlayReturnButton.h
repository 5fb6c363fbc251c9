// TestPlayReturnButton: the way back to the editor while a test play is on:
// a "Back to editor" button over the game's own screens, shown once the run
// is over (on the evaluation screen, and on the swap screen its replay
// opens), hidden while the simulation runs. Bound as
// TestPlayReturnButton.Resume.
#pragma once

#include "engine/frame/FrameLoop.h"
#include "engine/util/ScopedConnection.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class IGameStateMachine;
class LevelEditor;

class TestPlayReturnButton final {
 public:
  TestPlayReturnButton(engine::Engine& engine, IGameStateMachine& gsm, LevelEditor& editor);
  ~TestPlayReturnButton();
  TestPlayReturnButton(const TestPlayReturnButton&) = delete;
  TestPlayReturnButton& operator=(const TestPlayReturnButton&) = delete;

 private:
  void Build();
  void Follow();

  engine::Engine& engine_;
  IGameStateMachine& gsm_;
  LevelEditor& editor_;
  engine::SceneObject* root_ = nullptr;
  engine::FrameLoop::CallbackId lateUpdate_ = 0;
};
