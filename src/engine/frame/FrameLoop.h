// FrameLoop: engine time and the ordered per-frame callback lists.
//
// Every frame lasts exactly FrameDuration (1/30 s) of engine time, in the
// window and headless alike: the window driver paces real time to it, the
// headless driver runs frames back to back. That makes every timed behaviour
// deterministic and lets a recorded input stream replay exactly.
//
// One frame runs the phases in this order: Input, Update, Routines,
// LateUpdate, Render, EndOfFrame. Callbacks of one phase run in the order
// they were added; a callback removed during a frame is not called again,
// one added during a frame first runs in the next.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class FramePhase { Input, Update, Routines, LateUpdate, Render, EndOfFrame };

class FrameLoop final {
 public:
  static constexpr double TargetFramesPerSecond = 30.0;
  static constexpr double FrameDuration = 1.0 / TargetFramesPerSecond;

  using Callback = std::function<void()>;
  using CallbackId = std::uint64_t;

  // Engine time in seconds at the current frame (0 before the first frame).
  double Time() const { return static_cast<double>(frameCount_) * FrameDuration; }
  // Duration of the last frame.
  double DeltaTime() const { return frameCount_ == 0 ? 0.0 : FrameDuration; }
  // Frames started so far; the current frame's number during a frame.
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InFrame() const { return inFrame_; }

  CallbackId Add(FramePhase phase, Callback callback);
  void Remove(CallbackId id);

  // Advances time by one frame, runs what was posted, then every phase.
  void RunFrame();

  // Thread-safe: queues work for the main thread. Workers (I/O, network)
  // post their completions here; they run at the start of the next frame,
  // in the order posted. A posted callback that throws is logged as an error
  // under `origin` (who posted it) and the rest of the frame runs as usual:
  // one faulty completion must not end the game.
  void Post(Callback callback, std::string origin = "posted callback");
  // Runs what was posted so far (also called by RunFrame).
  void RunPosted();

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  struct Entry {
    CallbackId id;
    FramePhase phase;
    Callback callback;
    bool removed = false;
  };

  std::vector<std::shared_ptr<Entry>> entries_;
  std::mutex postedMutex_;
  struct Posted {
    Callback callback;
    std::string origin;
  };

  std::vector<Posted> posted_;
  CallbackId nextId_ = 1;
  std::uint64_t frameCount_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
