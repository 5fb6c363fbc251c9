#include "loading/LoadingUIPresenter.h"

#include "engine/Engine.h"
#include "engine/assets/ComponentRegistry.h"

namespace GenericSystems::LoadingOverlay {

void RegisterComponents() { engine::ComponentRegistry::Register<LoadingUIPresenter>("LoadingUIPresenter"); }

void LoadingUIPresenter::Awake() {
  rectTransform = Object().Rect();
  for (auto* image : Object().GetComponentsInChildren<engine::Image>(true)) imageAlphas[image] = image->color.a;
  SetVisible(false);
}

void LoadingUIPresenter::SetVisible(bool visible) {
  Object().SetActive(visible);
  Object().SetAsLastSibling();
}

void LoadingUIPresenter::FadeIn() { Fade(true, nullptr); }

void LoadingUIPresenter::FadeOut(std::function<void()> faded) { Fade(false, std::move(faded)); }

void LoadingUIPresenter::Fade(bool in, std::function<void()> faded) {
  auto& tweens = GetEngine().Tweens();
  // A new fade replaces the running one and its end: a second fade-out must
  // not leave the first one's end behind to hide a later show.
  if (fade_) fade_->Kill();
  auto sequence = tweens.NewSequence();
  for (auto& [image, alpha] : imageAlphas) {
    image->SetAlpha(in ? 0.0f : alpha);
    auto fade = tweens.Fade(*image, in ? alpha : 0.0f, FadeSeconds);
    fade->SetEase(engine::Ease::InExpo);
    sequence->Insert(0.0, fade);
  }
  if (faded) sequence->OnComplete(std::move(faded));
  fade_ = sequence;
}

}  // namespace GenericSystems::LoadingOverlay
