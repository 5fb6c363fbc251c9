// IRenderBackend: turns the frame's draw list into pixels and shows them.
// The SDL backend (engine/platform/sdl) draws into the window; the null
// backend draws nothing and is what headless runs and tests use.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawCommand.h"

namespace engine {

class IRenderBackend {
 public:
  // Runs a job off the main thread, in the order given (the engine hands
  // out its asset loader's thread).
  using BackgroundQueue = std::function<void(std::function<void()>)>;

  virtual ~IRenderBackend() = default;
  // Draws the list over the clear colour (not yet shown).
  virtual void Draw(const DrawList& list, Color clearColor) = 0;
  // A sprite command that may be drawn soon: a backend may make what it
  // needs ready off the main thread. Changes nothing that is drawn.
  virtual void Prepare(const DrawCommand& /*upcoming*/) {}
  // Whether Prepare does anything, so that the renderer spends nothing on
  // guessing for a backend that ignores it.
  virtual bool PreparesAhead() const { return false; }
  // Where the backend may run its own work; an empty queue: nowhere.
  virtual void SetBackgroundQueue(BackgroundQueue /*queue*/) {}
  // Size of a single line of text in pixels.
  virtual Vector2 MeasureText(const std::string& text, float fontSize, bool bold) = 0;
  // Shows what was drawn since the last Present.
  virtual void Present() {}
  // Writes what the last Draw drew (before Present) as a PNG; false (and a
  // log line) on failure.
  virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

class NullRenderBackend final : public IRenderBackend {
 public:
  void Draw(const DrawList& list, Color) override {
    ++frames_;
    lastCount_ = list.size();
  }
  Vector2 MeasureText(const std::string& text, float fontSize, bool) override {
    return {0.55f * fontSize * static_cast<float>(text.size()), 1.2f * fontSize};
  }
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }
  int DrawnFrames() const { return frames_; }
  size_t LastCommandCount() const { return lastCount_; }

 private:
  int frames_ = 0;
  size_t lastCount_ = 0;
};

}  // namespace engine
