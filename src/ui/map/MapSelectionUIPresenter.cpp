/*
 * Builds the level map's module stack and glides its scroll list to the current level. Awake makes
 * the canvas transparent, queues the first scroll and makes the modules; MakeModules leaves the
 * current level's object in currentLevelTransform, which ReCenter later measures against the
 * viewport. ReCenter runs once from the first scroll and again on each bus signal until OnDestroy
 * unsubscribes. Inject has to come before Awake, which uses the bus, the routine runner and the
 * container.
 */
#include "ui/map/MapSelectionUIPresenter.h"

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/CanvasGroup.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "ui/map/ModuleView.h"

namespace {

// Holds the screen's object, whose shell outlives a destruction.
engine::Routine FirstScrollRoutine(engine::SceneObject* screen) {
  co_await engine::EndOfFrame{};
  // The screen may have been destroyed during the wait, so the presenter is looked up only after
  // this check.
  if (screen->IsDestroyed()) co_return;
  if (auto* presenter = screen->GetComponent<MapSelectionUIPresenter>()) presenter->FirstScroll();
}

}  // namespace

void MapSelectionUIPresenter::ReadFields(engine::FieldReader& f) {
  f.Asset("module", module);
  f.Ref("scrollRect", scrollRect);
  f.Ref("content", content);
  f.Ref("canvasGroup", canvasGroup);
  f.Ref("listTop", listTop);
}

void MapSelectionUIPresenter::Inject(engine::Container& container) {
  container_ = &container;
  if (container.IsBound<ISignalBus>()) signalBus_ = &container.Resolve<ISignalBus>();
  if (container.IsBound<engine::IRoutineRunner>()) routineRunner_ = &container.Resolve<engine::IRoutineRunner>();
}

void MapSelectionUIPresenter::Awake() {
  if (canvasGroup) canvasGroup->alpha = 0.0f;
  if (routineRunner_) routineRunner_->StartRoutine(FirstScrollRoutine(&Object()));
  MakeModules();
  if (signalBus_) {
    signalBus_->Subscribe<UISignals::ReCenterMapSelectionSignal>(this, &MapSelectionUIPresenter::ReCenter);
    subscribed_ = true;
  }
}

void MapSelectionUIPresenter::OnDestroy() {
  // The flag is set only where signalBus_ is not null, so it guards the pointer as well.
  if (subscribed_) {
    signalBus_->Unsubscribe<UISignals::ReCenterMapSelectionSignal>(this, &MapSelectionUIPresenter::ReCenter);
  }
  subscribed_ = false;
  // A glide still running would go on moving the content of a screen that is going away.
  if (content) GetEngine().Tweens().Kill(content);
}

void MapSelectionUIPresenter::MakeModules() {
  modules_.clear();
  if (!module || !content) return;
  for (int i = 0; i < ModuleCount; ++i) {
    engine::SceneObject& copy = module->Instantiate(GetScene(), content, container_);
    auto* view = copy.GetComponent<ModuleView>();
    // A null view is stored too, so that a position in modules_ stays the module's index.
    modules_.push_back(view);
    if (view) {
      // Setup returns null for a module without the current level, and that must not overwrite a
      // find from an earlier module.
      if (engine::SceneObject* current = view->Setup(i, i == ModuleCount - 1)) currentLevelTransform = current;
    }
    // Each module goes in front of the ones before it, so the order ends as 5, 4, 3, 2, 1, 0 with
    // module 0 last.
    copy.SetAsFirstSibling();
  }
  if (listTop) listTop->SetAsFirstSibling();
}

void MapSelectionUIPresenter::FirstScroll() {
  // Positions must be laid out before the scroll and before ReCenter measures them.
  if (content) engine::ForceLayout(*content);
  if (scrollRect) scrollRect->SetNormalizedPosition({scrollRect->NormalizedPosition().x, 0.0f});
  ReCenter();
  if (canvasGroup) GetEngine().Tweens().Fade(*canvasGroup, 1.0f, FadeSeconds);
}

void MapSelectionUIPresenter::ReCenter() {
  // Left-over scroll speed would work against the glide. This stands before the checks, so the
  // list halts even when there is no current level.
  if (scrollRect) scrollRect->StopMovement();
  if (!currentLevelTransform || currentLevelTransform->IsDestroyed() || !content || !content->Rect() ||
      !content->Parent() || !scrollRect) {
    return;
  }
  // Where the current level stands from the middle of the viewport, in the
  // space the content's anchored position lives in: the offset between the
  // content and the level plus half the viewport's height, measured from the
  // viewport's top edge the content hangs from.
  engine::SceneObject& view = scrollRect->viewport ? *scrollRect->viewport : scrollRect->Object();
  if (!view.Rect()) return;
  const engine::Rect viewRect = view.Rect()->GetRect();
  const engine::Vector2 middle =
      view.TransformPoint({viewRect.x + viewRect.width * 0.5f, viewRect.y + viewRect.height * 0.5f});
  const engine::Vector2 level = currentLevelTransform->TransformPoint({0.0f, 0.0f});
  // ApplyVector converts a difference, so the parent's scale counts but its position does not.
  // With an unscaled parent, a middle at y 500 and a level at y 300 give a shift of 200, and an
  // anchored y of -100 becomes 100.
  const engine::Vector2 shift = content->Parent()->LocalToWorld().Inverse().ApplyVector(middle - level);
  const engine::Vector2 anchored = content->Rect()->anchoredPosition;
  auto& tweens = GetEngine().Tweens();
  // An earlier glide is ended first, or two tweens would write the same position.
  tweens.Kill(content);
  tweens.MoveAnchored(*content, {anchored.x, anchored.y + shift.y}, ReCenterSeconds)->SetEase(engine::Ease::OutExpo);
}
