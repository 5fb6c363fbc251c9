/*
 * Fills the level label and starts the banner's motion as soon as the component awakes. Awake uses
 * the pointers that ReadFields and Inject have set, so both must run before it. PlayMotion then
 * hands the pass, the plane and the stamp to the tween engine, and a part that is missing is
 * skipped without holding up the others.
 */
#include "flow/states/LevelStartBannerPresenter.h"

#include <string>

#include "engine/Engine.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/Text.h"
#include "engine/scene/RectTransform.h"
#include "simulation/model/IGameModel.h"
#include "tutorial/ITutorialService.h"

namespace CoreGameBanners {
void RegisterComponents() {
  engine::ComponentRegistry::Register<LevelStartBannerPresenter>("LevelStartBannerPresenter");
}
}  // namespace CoreGameBanners

void LevelStartBannerPresenter::ReadFields(engine::FieldReader& fields) {
  fields.Ref("levelLabel", levelLabel);
  fields.Ref("pass", pass);
  fields.Ref("plane", plane);
  fields.Ref("stamp", stamp);
  fields.Read("planeStartX", planeStartX);
}

void LevelStartBannerPresenter::Inject(engine::Container& container) {
  // Both services are optional. Without a game model Awake leaves the label as authored; without a
  // tutorial service it keeps the label's own term.
  if (container.IsBound<IGameModel>()) gameModel_ = &container.Resolve<IGameModel>();
  if (container.IsBound<ITutorialService>()) tutorialService_ = &container.Resolve<ITutorialService>();
}

void LevelStartBannerPresenter::Awake() {
  if (levelLabel && gameModel_) {
    // A tutorial level is a lesson of its own count, not a level of the map.
    if (tutorialService_ && tutorialService_->TutorialInProgress()) levelLabel->SetTerm("tutorial_level_title");
    levelLabel->SetArgs({std::to_string(gameModel_->Level() + 1)});
  }
  PlayMotion();
}

void LevelStartBannerPresenter::PlayMotion() {
  auto& tweens = GetEngine().Tweens();
  if (pass && pass->Rect()) {
    // The authored position is the tween's target, so it is read before the pass is moved. With a
    // rest y of 20 the pass starts at -140.
    const engine::Vector2 rest = pass->Rect()->anchoredPosition;
    pass->Rect()->anchoredPosition = rest + engine::Vector2{0.0f, -160.0f};
    pass->SetLocalScale({0.92f, 0.92f, 1.0f});
    tweens.MoveAnchored(*pass, rest, 0.45)->SetEase(engine::Ease::OutBack);
    tweens.Scale(*pass, 1.0f, 0.45)->SetEase(engine::Ease::OutBack);
  }
  if (plane && plane->Rect()) {
    const engine::Vector2 rest = plane->Rect()->anchoredPosition;
    plane->Rect()->anchoredPosition = {planeStartX, rest.y};
    tweens.MoveAnchored(*plane, rest, 0.9)->SetEase(engine::Ease::OutCubic);
  }
  if (stamp) {
    // The stamp stays hidden through the delay, and OnStart turns it on at 1 s. The press from 1.8
    // to 1 then ends at 1.22 s.
    stamp->SetActive(false);
    stamp->SetLocalScale({1.8f, 1.8f, 1.0f});
    auto press = tweens.Scale(*stamp, 1.0f, 0.22);
    press->SetEase(engine::Ease::InQuad).SetDelay(StampAt).OnStart([stamp = stamp] { stamp->SetActive(true); });
  }
}
