/*
 * Gives pop-ups their common life: Awake settles the panel and canvas group and plays the entry,
 * and Close plays the way out and releases the copy. Subclasses steer the close through
 * AddCloseMotion, AfterClose and ClickOnClose, or replace it, starting with BeginClosing so that
 * it still happens once. Missing services are tolerated throughout: signals are skipped and the
 * copy is destroyed directly.
 */
#include "ui/popups/PopUpPresenter.h"

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "signals/UISignals.h"

void PopUpPresenter::ReadFields(engine::FieldReader& fields) {
  fields.Ref("popupTransform", _popupTransform);
  fields.Ref("canvasGroup", _canvasGroup);
}

void PopUpPresenter::Inject(engine::Container& container) {
  signalBus_ = &container.Resolve<ISignalBus>();
  assetProvider_ = &container.Resolve<IAssetProvider>();
}

void PopUpPresenter::Awake() {
  // After these fallbacks both pointers are set, and the rest of the class uses them unchecked. A
  // subclass that overrides Awake must therefore call this one before it touches either.
  if (!_popupTransform) _popupTransform = &Object();
  if (!_canvasGroup) _canvasGroup = Object().GetComponent<engine::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = &Object().AddComponent<engine::CanvasGroup>();
  PlayEntry();
}

void PopUpPresenter::PlayEntry() {
  auto& tweens = GetEngine().Tweens();
  auto* rect = _popupTransform->Rect();
  switch (entry_) {
    case PopUpEntry::None:
      if (rect) rect->anchoredPosition = {0.0f, 0.0f};
      break;
    case PopUpEntry::SlideFromTop:
    case PopUpEntry::SlideFromBottom: {
      // Without a UI rectangle there is no anchored position to slide, so the panel stays where it
      // is.
      if (!rect) break;
      const float from = entry_ == PopUpEntry::SlideFromTop ? SlideDistance : -SlideDistance;
      rect->anchoredPosition = {0.0f, from};
      tweens.MoveAnchored(*_popupTransform, {0.0f, 0.0f}, SlideSeconds)->SetEase(engine::Ease::OutExpo);
      break;
    }
    case PopUpEntry::FadeIn:
      _canvasGroup->alpha = 0.0f;
      tweens.Fade(*_canvasGroup, 1.0f, FadeInSeconds)->SetEase(engine::Ease::OutExpo);
      break;
    case PopUpEntry::ScaleAndFadeIn:
      _popupTransform->SetLocalScale({0.0f, 0.0f, 0.0f});
      _canvasGroup->alpha = 0.0f;
      tweens.Scale(*_popupTransform, entryScale_, ScaleInSeconds)->SetEase(engine::Ease::OutExpo);
      tweens.Fade(*_canvasGroup, 1.0f, ScaleInSeconds)->SetEase(engine::Ease::OutExpo);
      break;
    case PopUpEntry::Own:
      break;
  }
}

bool PopUpPresenter::BeginClosing() {
  if (closing_) return false;
  closing_ = true;
  return true;
}

void PopUpPresenter::Close() {
  if (!BeginClosing()) return;
  if (ClickOnClose() && signalBus_)
    signalBus_->Fire(UISignals::AudioSfxSignal(UISignals::AudioSfxSignal::SFX::BUTTON_CLICK));
  // Comes before the close motion is built, because tweens are killed by target: a running entry
  // would fight the fade, and a later kill would stop the fade itself.
  StopTweens();
  StopTakingPresses();

  // The sequence outlives a presenter whose copy is destroyed by others
  // (the scene going away): the copy's root never dangles and says so.
  engine::SceneObject* root = &Object();
  auto sequence = GetEngine().Tweens().NewSequence();
  ISignalBus* bus = signalBus_;
  // Captures the bus, not the presenter, so this callback needs no check that the copy still
  // exists.
  sequence->InsertCallback(0.0, [bus] {
    if (bus) bus->Fire(UISignals::PopUpClosed{});
  });
  AddCloseMotion(*sequence);
  // Appended after the motion, so with the common one it runs at 0.25 s. AfterClose goes first
  // because it may still use the copy that Release gives up.
  sequence->AppendCallback([this, root] {
    if (root->IsDestroyed()) return;
    AfterClose();
    Release();
  });
  close_ = sequence;
}

void PopUpPresenter::AddCloseMotion(engine::Sequence& sequence) {
  auto& tweens = GetEngine().Tweens();
  auto fade = tweens.Fade(*_canvasGroup, 0.0f, CloseSeconds);
  fade->SetEase(engine::Ease::InExpo);
  auto shrink = tweens.Scale(*_popupTransform, 0.0f, CloseSeconds);
  shrink->SetEase(engine::Ease::InExpo);
  // Both start at 0, so fade and shrink run side by side and take 0.25 s together, not 0.5 s.
  sequence.Insert(0.0, fade);
  sequence.Insert(0.0, shrink);
}

void PopUpPresenter::StopTweens() {
  auto& tweens = GetEngine().Tweens();
  tweens.Kill(_popupTransform);
  tweens.Kill(_canvasGroup);
}

void PopUpPresenter::StopTakingPresses() {
  _canvasGroup->interactable = false;
  _canvasGroup->blocksRaycasts = false;
}

void PopUpPresenter::Release() {
  engine::SceneObject* root = &Object();
  if (root->IsDestroyed()) return;
  if (assetProvider_) {
    assetProvider_->ReleaseInstance(root);
  } else {
    root->Destroy();
  }
}
