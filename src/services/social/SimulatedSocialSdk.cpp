/*
 * Simulates the SDK's start as a routine that waits one frame, sets the flag that ActivateApp
 * checks, and calls back. A waiting routine still uses this object's members, so the handles are
 * kept and stopped on destruction.
 */
#include "services/social/SimulatedSocialSdk.h"

#include <string>

#include "engine/log/Log.h"

SimulatedSocialSdk::SimulatedSocialSdk(engine::IRoutineRunner& routineRunner, SimulatedSocialSettings settings)
    : routineRunner_(routineRunner), settings_(settings) {}

SimulatedSocialSdk::~SimulatedSocialSdk() {
  // An answer must not reach a caller after the SDK is gone.
  for (auto& start : starting_) start.Stop();
}

void SimulatedSocialSdk::Initialize(std::function<void()> onInitialized) {
  // Drops the handles of finished starts so that repeated calls do not pile them up. Starts still
  // running stay, and each runs its own callback.
  std::erase_if(starting_, [](const engine::RoutineHandle& start) { return !start.IsRunning(); });
  starting_.push_back(routineRunner_.StartRoutine(Start(std::move(onInitialized))));
}

engine::Routine SimulatedSocialSdk::Start(std::function<void()> onInitialized) {
  co_await engine::NextFrame{};
  if (settings_.available) {
    if (!initialized_) engine::Log::Info("Social SDK: initialised (simulated, no network)");
    // Set before the callback, which can therefore call ActivateApp at once. A later start that
    // fails leaves it true.
    initialized_ = true;
  }
  if (onInitialized) onInitialized();
}

void SimulatedSocialSdk::ActivateApp() {
  // A refused activation is neither counted nor kept for sending later.
  if (!initialized_) {
    engine::Log::Warning("Social SDK: app activation not sent, the SDK is not initialised");
    return;
  }
  ++activations_;
  engine::Log::Info("Social SDK: app activation reported (" + std::to_string(activations_) + ")");
}
