// LoadingUIPresenter: the overlay's own presenter. On creation it records
// the authored opacity of every image in the overlay and hides itself; the
// fades run every image between 0 and that opacity together.
#pragma once

#include <functional>
#include <map>

#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Sequence.h"

namespace GenericSystems::LoadingOverlay {

class LoadingUIPresenter final : public engine::Component {
 public:
  static constexpr double FadeSeconds = 0.25;

  // Activates or deactivates the overlay and moves it to the last place
  // among its siblings, over every other screen element.
  void SetVisible(bool visible);
  void FadeIn();
  // `faded` runs when the fade-out ends.
  void FadeOut(std::function<void()> faded);

  const std::map<engine::Image*, float>& ImageAlphas() const { return imageAlphas; }

 protected:
  void Awake() override;

 private:
  void Fade(bool in, std::function<void()> faded);

  engine::RectTransform* rectTransform = nullptr;
  std::map<engine::Image*, float> imageAlphas;
  engine::SequenceRef fade_;
};

// Makes LoadingUIPresenter known to layout templates.
void RegisterComponents();

}  // namespace GenericSystems::LoadingOverlay
