// TouchDispatcher: turns the engine's touch facility into InputSignals. Only
// the first finger down and the last finger up are reported, so one drag
// spans from the first touch to the release of every finger; every frame in
// which the centre of the tracked fingers moved reports a drag.
#pragma once

#include <set>

#include "engine/di/Container.h"
#include "engine/input/TouchInput.h"
#include "signals/ISignalBus.h"

class TouchDispatcher final : public engine::IPerFrame {
 public:
  TouchDispatcher(ISignalBus& signalBus, engine::TouchInput& touch);
  ~TouchDispatcher() override;
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  void StoreFingerDown(const engine::Finger& finger);
  void ReleaseFingerDown(const engine::Finger& finger);
  void OnFingerTap(const engine::Finger& finger);
  // Every frame: the drag of the fingers that did not start on a control.
  void Tick();
  void OnFrame() override { Tick(); }

  const std::set<int>& FingersDown() const { return _fingersDown; }

  // Ignores fingers that started on an on-screen control.
  engine::FingerFilter Use{true};

 private:
  ISignalBus& _signalBus;
  engine::TouchInput& touch_;
  std::set<int> _fingersDown;
  engine::Event<const engine::Finger&>::Token downId_ = 0;
  engine::Event<const engine::Finger&>::Token upId_ = 0;
  engine::Event<const engine::Finger&>::Token tapId_ = 0;
};
