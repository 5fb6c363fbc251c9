// Engine: the game engine the game runs on, one per run. Owns the scene,
// the renderer, the tweens, the touch facility and UI event routing, the 2D
// point queries, the asset loader and the seeded random source, and hooks
// them into the frame loop:
//   Input       recorded/replayed/live input events -> UI routing, touch
//   Update      component Start/Update, then tweens
//   LateUpdate  component LateUpdate (layout groups, scroll inertia)
//   Render      draw list -> render backend (null unless a window attached)
//   EndOfFrame  pending destruction takes effect
// The same code runs in the window and headless; only the render backend
// and where input comes from differ.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>

#include "engine/assets/AssetLoader.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecording.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/IRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/GameUtcClock.h"
#include "engine/util/Random.h"

namespace engine {

struct EngineOptions {
  std::filesystem::path contentDirectory = DefaultContentDirectory();  // $OFFBOARD_CONTENT_DIR, else the build's
  std::filesystem::path fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path boldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  std::uint32_t randomSeed = 20240601u;  // seed of the engine's random source
  UtcTicks utcStart = 0;                 // the game clock's start; 0: the machine's clock now
  // Follow the machine's clock: a live window session moves the game clock
  // on (as recorded input) when it falls behind, after a pause or a sleep.
  bool followMachineClock = false;

  static std::filesystem::path DefaultContentDirectory();
};

class Engine final {
 public:
  // How far the game clock may fall behind the machine's before a live
  // session jumps it (a frame late is no reason to).
  static constexpr UtcTicks MachineClockSlack = 2 * TicksPerSecond;

  explicit Engine(FrameLoop& loop, EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  FrameLoop& Loop() const { return loop_; }
  const EngineOptions& Options() const { return options_; }
  Scene& GetScene() { return scene_; }
  Renderer& GetRenderer() { return renderer_; }
  TweenManager& Tweens() { return tweens_; }
  TouchInput& Touch() { return touch_; }
  EventSystem& Events() { return events_; }
  Physics2D& Physics() { return physics_; }
  AssetLoader& Assets() { return assets_; }
  Random& GetRandom() { return random_; }
  GameUtcClock& Clock() { return clock_; }

  // The backend that draws the frames; nullptr goes back to the null one.
  // Not owned: the window driver detaches its backend before it closes.
  // The backend gets the asset loader's thread for its background work.
  void SetRenderBackend(IRenderBackend* backend);
  IRenderBackend& Backend() { return backend_ ? *backend_ : nullBackend_; }
  Vector2 MeasureText(const std::string& text, float fontSize, bool bold) {
    return Backend().MeasureText(text, fontSize, bold);
  }

  // Drivers queue raw input here (main thread); it is handled in the next
  // frame's Input phase. While a replay runs, live input is ignored.
  void PushInput(const InputEvent& event);
  // The recording starts with the session's seed and clock start.
  bool StartRecording(const std::filesystem::path& file);
  // Warns when the replay's session start differs from this engine's: the
  // seed and clock start must be given to the engine when it is made (see
  // EngineOptions), before anything draws or reads the time.
  bool StartReplay(const std::filesystem::path& file);
  void StartReplay(InputReplay replay);
  bool IsReplaying() const { return replay_.IsActive(); }
  // The last frame a replay holds events for.
  std::uint64_t ReplayLastFrame() const { return replay_.LastFrame(); }

  // The Input phase (public for tools that step the engine themselves).
  void ProcessInput();

 private:
  void Handle(const InputEvent& event);

  FrameLoop& loop_;
  EngineOptions options_;
  Random random_;
  GameUtcClock clock_;
  Scene scene_;
  Renderer renderer_;
  TweenManager tweens_;
  TouchInput touch_;
  EventSystem events_;
  Physics2D physics_;
  AssetLoader assets_;
  NullRenderBackend nullBackend_;
  IRenderBackend* backend_ = nullptr;
  std::deque<InputEvent> pending_;
  InputRecorder recorder_;
  InputReplay replay_;
  std::vector<FrameLoop::CallbackId> phases_;
};

}  // namespace engine
