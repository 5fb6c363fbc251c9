/*
 * Builds the engine's parts and runs them from the frame loop's phases. Drivers queue input; once
 * per frame the Input phase takes either that queue or the replay's events for the frame, passes
 * each event to the recorder and then to the UI, the touch facility, the scene or the clock. Jumps
 * of the game clock travel as events too, so a replay with the same seed and clock start also
 * repeats them.
 */
#include "engine/Engine.h"

#include <cstdlib>

#include "engine/log/Log.h"

namespace engine {

std::filesystem::path EngineOptions::DefaultContentDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* configured = std::getenv("OFFBOARD_CONTENT_DIR"); configured && *configured) return configured;
#ifdef OFFBOARD_DEFAULT_CONTENT_DIR
  return OFFBOARD_DEFAULT_CONTENT_DIR;
#else
  return "content";
#endif
}

// Members are built in the order the class declares them: options_ has to come before random_ and
// clock_, which read it, as the parameter has been moved from by then.
Engine::Engine(FrameLoop& loop, EngineOptions options)
    : loop_(loop),
      options_(std::move(options)),
      random_(options_.randomSeed),
      clock_(loop_, options_.utcStart != 0 ? options_.utcStart : SystemUtcClock().NowTicks()),
      scene_(this),
      renderer_(scene_),
      tweens_(loop_, random_),
      touch_(loop_, scene_),
      events_(scene_),
      physics_(scene_),
      assets_(loop_, options_.contentDirectory) {
  phases_.push_back(loop_.Add(FramePhase::Input, [this] { ProcessInput(); }));
  phases_.push_back(loop_.Add(FramePhase::Update, [this] {
    scene_.Update();
    tweens_.Update();
  }));
  phases_.push_back(loop_.Add(FramePhase::LateUpdate, [this] { scene_.LateUpdate(); }));
  phases_.push_back(loop_.Add(FramePhase::Render, [this] { renderer_.Render(Backend()); }));
  phases_.push_back(loop_.Add(FramePhase::EndOfFrame, [this] { scene_.FlushDestroyed(); }));
}

Engine::~Engine() {
  // The loop lives outside the engine and its callbacks hold this, so they must go before the
  // members they use.
  for (auto id : phases_) loop_.Remove(id);
}

void Engine::SetRenderBackend(IRenderBackend* backend) {
  backend_ = backend;
  if (backend_) backend_->SetBackgroundQueue(assets_.BackgroundQueue());
  renderer_.Invalidate();
}

void Engine::PushInput(const InputEvent& event) { pending_.push_back(event); }

bool Engine::StartRecording(const std::filesystem::path& file) {
  return recorder_.Open(file, SessionStart{options_.randomSeed, clock_.StartTicks()});
}

bool Engine::StartReplay(const std::filesystem::path& file) {
  InputReplay replay;
  if (!replay.Load(file)) return false;
  StartReplay(std::move(replay));
  return true;
}

void Engine::StartReplay(InputReplay replay) {
  replay_ = std::move(replay);
  const SessionStart own{options_.randomSeed, clock_.StartTicks()};
  // A recording without a session start is not compared, and a mismatch only warns: the replay
  // still runs.
  if (replay_.Session() && *replay_.Session() != own) {
    Log::Warning("The replay was recorded with seed " + std::to_string(replay_.Session()->seed) + " from UTC " +
                 std::to_string(replay_.Session()->utcStart) + ", this run started with seed " +
                 std::to_string(own.seed) + " from " + std::to_string(own.utcStart) +
                 ": it will not repeat the session's draws and times");
  }
}

void Engine::ProcessInput() {
  std::vector<InputEvent> events;
  if (replay_.IsActive()) {
    events = replay_.EventsFor(loop_.FrameCount());
    // Live window events other than resizes are ignored so the replay is exact.
    for (const auto& live : pending_) {
      if (live.type == InputEvent::Type::Resize) events.insert(events.begin(), live);
    }
  } else {
    events.assign(pending_.begin(), pending_.end());
    // A live session keeps up with the machine's clock after a pause or a
    // sleep; the jump is input, so a recording holds it.
    if (options_.followMachineClock) {
      const UtcTicks behind = SystemUtcClock().NowTicks() - clock_.NowTicks();
      // Both directions count: 5 s behind queues a jump of +5 s, 3 s ahead one of -3 s, and
      // exactly 2 s queues nothing.
      if (behind > MachineClockSlack || behind < -MachineClockSlack) events.push_back(InputEvent::ClockJumped(behind));
    }
  }
  // Emptied before the events are handled, so input pushed by a handler waits for the next frame,
  // and live input ignored during a replay does not turn up later.
  pending_.clear();
  touch_.BeginFrame();
  for (const auto& event : events) {
    recorder_.Write(loop_.FrameCount(), event);
    Handle(event);
  }
}

void Engine::Handle(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::Resize:
      scene_.SetScreenSize(event.position);
      renderer_.Invalidate();
      break;
    case InputEvent::Type::PointerDown: {
      // The UI goes first because the touch facility has to be told whether the press fell on it.
      const bool overGui = events_.PointerDown(event.finger, event.position);
      touch_.PointerDown(event.finger, event.position, overGui);
      break;
    }
    case InputEvent::Type::PointerMove:
      events_.PointerMove(event.finger, event.position);
      touch_.PointerMove(event.finger, event.position);
      break;
    case InputEvent::Type::PointerUp:
      events_.PointerUp(event.finger, event.position);
      touch_.PointerUp(event.finger, event.position);
      break;
    case InputEvent::Type::Text:
      events_.TextInput(event.text);
      break;
    case InputEvent::Type::Key:
      events_.KeyDown(event.key);
      break;
    case InputEvent::Type::Clock:
      clock_.Jump(event.ticks);
      break;
  }
}

}  // namespace engine
