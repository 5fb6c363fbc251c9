// SimulatedSocialSdk: a social SDK of our own that stands in for a social
// network's. It reaches no network: Initialize answers on the next frame,
// as an SDK that starts in the background does, and every reported
// activation is written to the log and counted. With `available` false its
// start fails, to try the game without the social network.
#pragma once

#include <functional>
#include <vector>

#include "engine/routines/IRoutineRunner.h"
#include "services/social/ISocialSdk.h"

struct SimulatedSocialSettings {
  bool available = true;  // false: every Initialize fails
};

class SimulatedSocialSdk final : public ISocialSdk {
 public:
  explicit SimulatedSocialSdk(engine::IRoutineRunner& routineRunner, SimulatedSocialSettings settings = {});
  ~SimulatedSocialSdk() override;
  SimulatedSocialSdk(const SimulatedSocialSdk&) = delete;
  SimulatedSocialSdk& operator=(const SimulatedSocialSdk&) = delete;

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> onInitialized) override;
  void ActivateApp() override;

  // For the starts asked for from now on.
  void SetAvailable(bool available) { settings_.available = available; }
  // How many activations were reported to the (simulated) network.
  int Activations() const { return activations_; }

 private:
  engine::Routine Start(std::function<void()> onInitialized);

  engine::IRoutineRunner& routineRunner_;
  SimulatedSocialSettings settings_;
  bool initialized_ = false;
  int activations_ = 0;
  std::vector<engine::RoutineHandle> starting_;
};
