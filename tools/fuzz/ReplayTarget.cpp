/*
 * Puts the text into file_, starts a replay of it on a fresh engine and turns the outcome into a
 * Verdict. A start that fails must leave an error in the captured log, which becomes the refusal's
 * detail. An accepted recording is checked for its last frame and then played.
 */
#include "ReplayTarget.h"

#include <algorithm>
#include <fstream>

#include "engine/Engine.h"
#include "engine/input/InputRecording.h"
#include "engine/log/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"

namespace fuzz {

Verdict ReplayTarget::Run(const std::string& text) {
  {
    // The enclosing block closes the stream, so the whole text is on disk before StartReplay opens
    // the file.
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) return Verdict::Finding("cannot write " + file_.string());
  }
  engine::FrameLoop loop;
  engine::Engine engine(loop);
  // Something for the pointer to press, so events reach the UI as well as the touch facility.
  auto& scene = engine.GetScene();
  auto& canvas = scene.CreateUIObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& button = scene.CreateUIObject("Button", &canvas);
  button.Rect()->sizeDelta = {400, 200};
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>();

  engine::CapturingLogSink log;
  if (!engine.StartReplay(file_)) {
    const auto errors = log.Messages(engine::LogLevel::Error);
    if (errors.empty()) return Verdict::Finding("refused without saying why");
    return Verdict::Refused(errors.front());
  }
  if (engine.ReplayLastFrame() > engine::InputReplay::MaxFrame) {
    return Verdict::Finding("accepted an event beyond frame " + std::to_string(engine::InputReplay::MaxFrame));
  }
  // Runs slightly past the last event: a last frame of 10 gives 12 frames.
  const std::uint64_t frames = std::min<std::uint64_t>(engine.ReplayLastFrame() + 2, MaxFrames);
  for (std::uint64_t frame = 0; frame < frames; ++frame) loop.RunFrame();
  return Verdict::Read();
}

}  // namespace fuzz
