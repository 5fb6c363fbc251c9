// A headless engine on its own frame loop, for engine tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Canvas.h"
#include "support/TestGame.h"

class EngineTest : public ::testing::Test {
 protected:
  engine::FrameLoop loop;
  engine::Engine engine{loop};
  engine::Scene& scene = engine.GetScene();

  void Frames(int count) { testsupport::RunFrames(loop, count); }

  // A root canvas covering the 540 x 960 screen (canvas scale 0.5).
  engine::SceneObject& MakeCanvas(const std::string& name = "Canvas") {
    auto& canvas = scene.CreateUIObject(name);
    canvas.AddComponent<engine::Canvas>();
    return canvas;
  }
};
