// AdCoverPresenter: the simulated advert on screen, built with the engine's
// UI toolkit. A root canvas placed over every other screen element holds a
// dark shade over the whole screen (it catches every press, so nothing
// underneath reacts while an advert runs) and a card with the title, the
// placement, the whole seconds left, a progress bar and the skip control.
//
// Skip is always shown but only usable once the service offers it (after
// the service's skip delay); a press then reports back through the callback
// given to Open, and the service ends the advert as skipped. The cover is
// made on the first Open and kept, hidden, between adverts.
#pragma once

#include <functional>
#include <string>

#include "ads/IAdCoverPresenter.h"
#include "engine/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/util/ScopedConnection.h"

namespace GenericSystems::Ads {

class AdCoverPresenter final : public IAdCoverPresenter {
 public:
  static constexpr const char* RootName = "AdCover";

  explicit AdCoverPresenter(engine::Engine& engine);
  ~AdCoverPresenter() override;
  AdCoverPresenter(const AdCoverPresenter&) = delete;
  AdCoverPresenter& operator=(const AdCoverPresenter&) = delete;

  void Open(const std::string& placementId, std::function<void()> onSkip) override;
  void Update(double secondsLeft, bool canSkip) override;
  void Close() override;

  bool IsOpen() const;
  // The parts, for tests and tools; null before the first Open.
  engine::SceneObject* Root() const { return Alive() ? root_ : nullptr; }
  engine::Button* SkipButton() const { return Alive() ? skip_ : nullptr; }
  const engine::Text* Countdown() const { return Alive() ? countdown_ : nullptr; }
  const engine::Text* SkipLabel() const { return Alive() ? skipLabel_ : nullptr; }
  // 0 at the start of the advert, 1 at its end.
  float Progress() const { return progress_; }

 private:
  bool Alive() const { return root_ && !root_->IsDestroyed(); }
  void Build();

  engine::Engine& engine_;
  engine::SceneObject* root_ = nullptr;
  engine::Text* placement_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::Text* caption_ = nullptr;
  engine::SceneObject* progressFill_ = nullptr;
  engine::Button* skip_ = nullptr;
  engine::ScopedConnection skipClicked_;  // the cover's objects may outlive us
  engine::Text* skipLabel_ = nullptr;
  std::function<void()> onSkip_;
  double length_ = 0.0;  // the longest time left seen since Open: the advert's length
  float progress_ = 0.0f;
};

}  // namespace GenericSystems::Ads
