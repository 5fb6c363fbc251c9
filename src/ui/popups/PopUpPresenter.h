// PopUpPresenter: what every pop-up presenter shares -- the panel
// (`_popupTransform`, the UI rectangle that moves and scales) and the canvas
// group (`_canvasGroup`, the opacity of the whole pop-up), the entry
// animation of its kind, played when the copy is made, and the common Close:
//
//   1. the button click sound;
//   2. every running tween on the panel and the group stops;
//   3. one sequence: UISignals.PopUpClosed at its start, then the group
//      fades to 0 while the panel shrinks to 0 (0.25 s, exponential ease-in),
//      then the pop-up's after-close steps, last the copy is released through
//      IAssetProvider::ReleaseInstance.
//
// So the pop-up manager counts a pop-up closed as soon as it starts to go.
// A pop-up closes once: from its first Close on its controls do nothing and
// presses pass through to what lies beneath.
//
// A copy made without services (a template check) shows and animates but
// fires nothing.
//
// Template fields: `popupTransform` (a reference to the panel; default: the
// pop-up's root) and `canvasGroup` (default: the group on the root, made if
// there is none).
#pragma once

#include "assets/IAssetProvider.h"
#include "engine/render/CanvasGroup.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "signals/ISignalBus.h"

// How a pop-up comes in, by kind.
enum class PopUpEntry {
  None,             // the panel stands at (0, 0)
  SlideFromTop,     // from (0, 1920) down to (0, 0) in 1.5 s
  SlideFromBottom,  // from (0, -1920) up to (0, 0) in 1.5 s
  FadeIn,           // the group from 0 to 1 in 1.5 s
  ScaleAndFadeIn,   // the panel from scale 0 and the group from 0, in 0.5 s, to the entry scale and 1
  Own,              // the presenter plays its own entry
};

class PopUpPresenter : public engine::Component {
 public:
  static constexpr float SlideDistance = 1920.0f;
  static constexpr double SlideSeconds = 1.5;
  static constexpr double FadeInSeconds = 1.5;
  static constexpr double ScaleInSeconds = 0.5;
  static constexpr double CloseSeconds = 0.25;

  // The common close (see above); a pop-up may change its motion and add
  // after-close steps.
  virtual void Close();

  bool IsClosing() const { return closing_; }
  // Whether the copy received its services.
  bool Injected() const { return signalBus_ != nullptr; }
  engine::SceneObject* Panel() const { return _popupTransform; }
  engine::CanvasGroup* Group() const { return _canvasGroup; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  explicit PopUpPresenter(PopUpEntry entry, float entryScale = 1.0f) : entry_(entry), entryScale_(entryScale) {}

  void Awake() override;

  // The close's motion, placed on the sequence after PopUpClosed.
  virtual void AddCloseMotion(engine::Sequence& sequence);
  // Runs after the close motion, before the copy is released.
  virtual void AfterClose() {}
  // Whether Close plays the button click.
  virtual bool ClickOnClose() const { return true; }
  // False when the pop-up is closing already; else it is from now on.
  bool BeginClosing();
  // Stops the tweens on the panel and the group.
  void StopTweens();
  // Takes presses from nothing any more (the pop-up is going).
  void StopTakingPresses();
  // Releases the copy, unless it is gone already.
  void Release();

  ISignalBus* signalBus_ = nullptr;
  IAssetProvider* assetProvider_ = nullptr;
  engine::SceneObject* _popupTransform = nullptr;
  engine::CanvasGroup* _canvasGroup = nullptr;

 private:
  void PlayEntry();

  PopUpEntry entry_;
  float entryScale_;
  bool closing_ = false;
  engine::SequenceRef close_;
};
