/*
 * Leads the player through the steps of one tutorial level. Awake reads the level's steps and
 * Begin blocks the screen and shows the first; NextStep then runs a step's actions, advances the
 * service's CurrentStep and arms the condition that ends the step. A tap through Next or a watched
 * position change leads back to NextStep, while a wrong player move is undone by TakeBack.
 * LateUpdate keeps spotlights, touch blockers and message box in line with moving targets.
 * CloseShutter clears the overlay away when the run is decided.
 */
#include "tutorial/TutorialOverlayUIPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "signals/values/GameStateTypes.h"
#include "simulation/clock/ITimeProvider.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"
#include "simulation/model/ISwapHistory.h"
#include "tutorial/ITutorialService.h"
#include "tutorial/TutorialStepsJson.h"

namespace {

// Gives null for an unbound service instead of resolving it, so the overlay can be built without
// the game; users of these pointers have to allow for null.
template <class T>
T* Optional(engine::Container& container) {
  return container.IsBound<T>() ? &container.Resolve<T>() : nullptr;
}

void Show(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

bool Contains(const std::vector<CellPosition>& cells, CellPosition cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The screen rectangle of a world point's surroundings: the collider's
// bounds, else the sprite's, else the point alone.
struct WorldBox {
  engine::Vector2 centre;
  engine::Vector2 size;
};

// The collider comes first because its offset and size may differ from the drawn picture. A target
// with neither gets size zero, which FollowTarget raises to at least the spotlight's authored
// size.
WorldBox BoxOf(const engine::SceneObject& target) {
  const engine::Vector3 position = target.Position();
  const engine::Vector3 scale = target.LocalScale();
  if (auto* collider = target.GetComponent<engine::BoxCollider2D>()) {
    return {target.TransformPoint(collider->offset), {collider->size.x * scale.x, collider->size.y * scale.y}};
  }
  if (auto* sprite = target.GetComponent<engine::SpriteRenderer>()) {
    const engine::Vector2 size = sprite->DrawSize();
    return {{position.x, position.y}, {size.x * scale.x, size.y * scale.y}};
  }
  return {{position.x, position.y}, {0.0f, 0.0f}};
}

}  // namespace

void TutorialOverlayUIPresenter::ReadFields(engine::FieldReader& f) {
  f.AssetList("tutorials", tutorials);
  f.Ref("playfield", playfield);
  f.Ref("background", background);
  f.Ref("spotlight", spotlight);
  f.Ref("spotlight2", spotlight2);
  f.Ref("spotlight3", spotlight3);
  f.Ref("blockerLeft", blockerLeft);
  f.Ref("blockerRight", blockerRight);
  f.Ref("blockerTop", blockerTop);
  f.Ref("blockerBottom", blockerBottom);
  f.Ref("messageBox", messageBox);
  f.Ref("messageText", messageText);
  f.Ref("nextButton", nextButton);
  f.Ref("messageButton", messageButton);
  f.Ref("messageButtonLabel", messageButtonLabel);
  f.Ref("abortControl", abortControl);
}

void TutorialOverlayUIPresenter::Inject(engine::Container& container) {
  signalBus_ = Optional<ISignalBus>(container);
  tutorialService_ = Optional<ITutorialService>(container);
  gameModel_ = Optional<IGameModel>(container);
  swapHistory_ = Optional<ISwapHistory>(container);
  routineRunner_ = Optional<engine::IRoutineRunner>(container);
  timeProvider_ = Optional<ITimeProvider>(container);
  // Stays empty when no state types are bound; AbortTutorial then cancels the tutorial without
  // changing state.
  if (auto* states = Optional<GameStateTypes>(container)) hubState_ = states->hubState;
}

engine::SceneObject* TutorialOverlayUIPresenter::FocusTarget(int spotlightNumber) const {
  switch (spotlightNumber) {
    case 1:
      return focusTarget;
    case 2:
      return focusTarget2;
    case 3:
      return focusTarget3;
    default:
      return nullptr;
  }
}

// NextStep moves CurrentStep on as soon as a step is shown, so the shown step is one behind:
// CurrentStep 3 means steps[2]. Null before the first step is armed and after ClearAway has
// emptied armed_.
const TutorialStep* TutorialOverlayUIPresenter::ShownStep() const {
  if (!tutorialService_) return nullptr;
  const int shown = tutorialService_->CurrentStep() - 1;
  if (!armed_ || shown < 0 || shown >= static_cast<int>(currentTutorial.steps.size())) return nullptr;
  return &currentTutorial.steps[static_cast<size_t>(shown)];
}

// -- Overlay start ------------------------------------------------------------

void TutorialOverlayUIPresenter::Awake() {
  // Taken before FollowTarget resizes any spotlight, as these are the lower limits for its sizes.
  // A missing spotlight still adds an entry, so indices 0 to 2 keep matching spotlights 1 to 3.
  for (engine::SceneObject* light : {spotlight, spotlight2, spotlight3}) {
    spotlightMinimumSizes_.push_back(light && light->Rect() ? light->Rect()->Size() : engine::Vector2{});
  }
  HideSpotlights();
  Show(nextButton, false);
  Show(messageBox, false);
  if (!signalBus_ || !tutorialService_ || !gameModel_) return;  // a copy without the game: inert

  blockOnStart_ = signalBus_->Connect<GameFlowSignals::StartSimulationMode>(
      [this](const GameFlowSignals::StartSimulationMode&) { BlockScreen(); });
  runOver_ =
      signalBus_->Connect<CoreGameSignals::CloseShutter>([this](const CoreGameSignals::CloseShutter&) { ClearAway(); });
  // On failure Begin is not reached and ready_ is not set here, which keeps Next and LateUpdate
  // idle.
  if (!ReadTutorial()) return;
  Begin(std::move(currentTutorial));
}

// Takes the steps by value, so Awake can move currentTutorial in and have it moved back. The
// screen is blocked before NextStep, because the first step's own actions may open it again.
void TutorialOverlayUIPresenter::Begin(TutorialSteps steps) {
  if (!signalBus_ || !tutorialService_ || !gameModel_) return;
  currentTutorial = std::move(steps);
  ready_ = true;
  waitForSimulation = false;
  // Nothing reaches the board until a step opens it.
  BlockScreen();
  NextStep();
}

// The level counts from zero and is the index into tutorials; the message adds one, so level 3 is
// reported as tutorial level 4. A missing asset, a non-JSON asset and a TutorialStepsError all
// abandon the tutorial and return false.
bool TutorialOverlayUIPresenter::ReadTutorial() {
  const int level = gameModel_->Level();
  if (level < 0 || level >= static_cast<int>(tutorials.size()) || !tutorials[static_cast<size_t>(level)]) {
    tutorialService_->AbandonTutorial("the tutorial overlay has no steps for tutorial level " +
                                      std::to_string(level + 1));
    return false;
  }
  const engine::TextAsset& asset = *tutorials[static_cast<size_t>(level)];
  try {
    if (!asset.Json()) throw TutorialStepsError("not a JSON data record");
    currentTutorial = TutorialStepsJson::Read(*asset.Json());
  } catch (const TutorialStepsError& error) {
    tutorialService_->AbandonTutorial(asset.Key() + ": " + error.what());
    return false;
  }
  return true;
}

// The run is decided: what the tutorial comes to next (a pop-up, the next
// level) needs a clear screen, and the level can no longer be left half-way.
void TutorialOverlayUIPresenter::ClearAway() {
  BlockScreen();
  HideSpotlights();
  for (engine::SceneObject* shown : {background, messageBox, nextButton, abortControl}) Show(shown, false);
  // With armed_ empty, Next does nothing, and without watch_ a pending TakeBack does not connect
  // to position changes again.
  armed_.reset();
  watch_.reset();
  positionChanged_.Disconnect();
}

// The signal handlers and the TakeBack routine use this object, so none of them may outlast it.
void TutorialOverlayUIPresenter::OnDestroy() {
  runOver_.Disconnect();
  blockOnStart_.Disconnect();
  simulationStarted_.Disconnect();
  positionChanged_.Disconnect();
  takeBack_.Stop();
}

// -- Steps --------------------------------------------------------------------

void TutorialOverlayUIPresenter::NextStep() {
  Show(nextButton, false);
  const int index = tutorialService_->CurrentStep();
  // Past the last step, the message and condition already there are left as they are; only the
  // next button has been hidden.
  if (index < 0 || index >= static_cast<int>(currentTutorial.steps.size())) return;
  const TutorialStep& step = currentTutorial.steps[static_cast<size_t>(index)];
  // The old condition goes before the actions run, so a signal fired by an action cannot be taken
  // for the end of the previous step.
  armed_.reset();
  watch_.reset();
  positionChanged_.Disconnect();

  const bool hasMessage = !step.message.empty();
  Show(messageBox, hasMessage);
  if (hasMessage && messageText) messageText->SetTerm(step.message);

  // The order in the step matters: DARKEN_SCREEN followed by FOCUS_OBJECT_1 ends with the
  // spotlight lit, the other way round with it hidden.
  for (TutorialStepAction action : step.actions) RunAction(action, step);
  // The step counts as shown before its condition is armed: a condition
  // that holds at once (a move handler in this very delivery) sees it.
  tutorialService_->SetCurrentStep(index + 1);
  ArmCondition(step);
  PlaceMessageBox(step.textBoxPosition);
}

void TutorialOverlayUIPresenter::RunAction(TutorialStepAction action, const TutorialStep& step) {
  switch (action) {
    case TutorialStepAction::BLOCK_SCREEN:
      BlockScreen();
      break;
    case TutorialStepAction::UNBLOCK_SCREEN:
      UnblockScreen();
      break;
    case TutorialStepAction::FOCUS_OBJECT_1:
      Focus(1, step.target);
      break;
    case TutorialStepAction::FOCUS_OBJECT_2:
      Focus(2, step.target2);
      break;
    case TutorialStepAction::FOCUS_OBJECT_3:
      Focus(3, step.target3);
      break;
    // Takes the darkening away along with the spotlights, while DARKEN_SCREEN keeps it without any
    // hole.
    case TutorialStepAction::HIDE_SPOTLIGHT:
      HideSpotlights();
      Show(background, false);
      break;
    case TutorialStepAction::DARKEN_SCREEN:
      Show(background, true);
      HideSpotlights();
      break;
    case TutorialStepAction::PAUSE:
      signalBus_->Fire(CoreGameSignals::StopSimulationTimer{});
      break;
    case TutorialStepAction::PLAY:
      signalBus_->Fire(CoreGameSignals::StartSimulationTimer{});
      break;
  }
}

void TutorialOverlayUIPresenter::ArmCondition(const TutorialStep& step) {
  armed_ = step.condition;
  const bool tapOrStart =
      step.condition == TutorialStepCondition::TAP || step.condition == TutorialStepCondition::START_SIMULATION;
  // A tap step with a message is ended by the button in the box; one without a message gets
  // nextButton in the switch below, as its box is hidden.
  Show(messageButton, tapOrStart && !step.message.empty());
  if (messageButtonLabel) {
    messageButtonLabel->SetTerm(step.condition == TutorialStepCondition::START_SIMULATION ? "tutorial_start"
                                                                                          : "tutorial_next");
  }
  switch (step.condition) {
    case TutorialStepCondition::TAP:
      if (step.message.empty()) Show(nextButton, true);
      break;
    case TutorialStepCondition::START_SIMULATION:
      // While this is set, Next asks for the simulation phase instead of moving to another step.
      // The first StartSimulationTimer clears it, and the handler then disconnects itself.
      waitForSimulation = true;
      simulationStarted_ = signalBus_->Connect<CoreGameSignals::StartSimulationTimer>(
          [this](const CoreGameSignals::StartSimulationTimer&) {
            waitForSimulation = false;
            simulationStarted_.Disconnect();
          });
      break;
    case TutorialStepCondition::PLAYER_MOVE_ENTITY:
      WatchMoves(step, true);
      break;
    case TutorialStepCondition::ENTITY_MOVE:
      WatchMoves(step, false);
      break;
    // Nothing is watched for: the final step stays up until CloseShutter clears the overlay.
    case TutorialStepCondition::END:
      break;
  }
}

namespace {

// The share of the playfield's height at which the box is placed: at a height of 1200, NORTH gives
// 800, CENTER 600 and SOUTH 400.
float Share(TutorialStep::TextBoxPosition position) {
  switch (position) {
    case TutorialStep::TextBoxPosition::CENTER:
      return 0.5f;
    case TutorialStep::TextBoxPosition::NORTH:
      return 2.0f / 3.0f;
    case TutorialStep::TextBoxPosition::SOUTH:
      break;
  }
  return 1.0f / 3.0f;
}

engine::Rect ScreenRect(const engine::SceneObject& object) {
  engine::Vector2 corners[4];
  object.Rect()->WorldCorners(corners);
  return {std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
          std::abs(corners[2].x - corners[0].x), std::abs(corners[2].y - corners[0].y)};
}

// Rectangles that merely touch at an edge do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

}  // namespace

void TutorialOverlayUIPresenter::PlaceMessageBox(TutorialStep::TextBoxPosition position) {
  boxPosition_ = position;
  if (!messageBox || !messageBox->Rect()) return;
  messageBox->Rect()->anchoredPosition.y = PlayfieldSize().y * Share(position);
}

// The authored place, unless the box would hide what a spotlight shows (the
// board's layout differs with the window's shape): then the first of the
// three places that hides nothing.
void TutorialOverlayUIPresenter::KeepMessageBoxClear() {
  if (!messageBox || !messageBox->ActiveSelf() || !messageBox->Rect()) return;
  // Each spotlight at its full size, not its growing picture, so the box
  // does not move while a spotlight opens.
  std::vector<engine::Rect> lit;
  for (engine::SceneObject* light : {spotlight, spotlight2, spotlight3}) {
    if (!light || !light->ActiveInHierarchy() || !light->Rect() || !light->Parent()) continue;
    const engine::Affine2 parent = light->Parent()->LocalToWorld();
    // The length of the parent's x axis is its scale. The spotlight's own scale is left out
    // because the tween is changing it. With scale 2, a centre at 400 and a local span of -60..60,
    // the lit span is 280..520.
    const float scale = std::hypot(parent.a, parent.b);
    const engine::Rect local = light->Rect()->GetRect();
    const engine::Vector3 centre = light->Position();
    lit.push_back({centre.x + local.x * scale, centre.y + local.y * scale, local.width * scale, local.height * scale});
  }
  if (lit.empty()) return;
  const float height = PlayfieldSize().y;
  using Position = TutorialStep::TextBoxPosition;
  // The authored place is tried first, then the others without repeating it: SOUTH gives SOUTH,
  // NORTH, CENTER.
  std::vector<Position> order{boxPosition_};
  for (Position other : {Position::NORTH, Position::SOUTH, Position::CENTER}) {
    if (other != boxPosition_) order.push_back(other);
  }
  for (Position position : order) {
    // The box has to be moved before it is measured, since ScreenRect reads its actual corners.
    // Returning leaves it at the place just tried.
    messageBox->Rect()->anchoredPosition.y = height * Share(position);
    const engine::Rect box = ScreenRect(*messageBox);
    if (std::none_of(lit.begin(), lit.end(), [&](const engine::Rect& r) { return Overlap(box, r); })) return;
  }
  // Nowhere wholly clear: at least the middle of every lit object, where a
  // finger goes, stays free.
  for (Position position : order) {
    messageBox->Rect()->anchoredPosition.y = height * Share(position);
    const engine::Rect box = ScreenRect(*messageBox);
    if (std::none_of(lit.begin(), lit.end(), [&](const engine::Rect& r) { return box.Contains(r.Center()); })) return;
  }
  // Every place covers some centre, so the authored one is restored in place of the last one
  // tried.
  messageBox->Rect()->anchoredPosition.y = height * Share(boxPosition_);
}

void TutorialOverlayUIPresenter::Next() {
  if (!ready_ || !armed_) return;
  if (waitForSimulation) {
    // The simulation phase begins; the start blocks the screen at once.
    signalBus_->Fire(GameFlowSignals::StartSimulationMode{});
    return;
  }
  // Only a tap step ends by Next: a move or the level's end cannot be skipped.
  if (*armed_ != TutorialStepCondition::TAP) return;
  NextStep();
}

void TutorialOverlayUIPresenter::AbortTutorial() {
  if (!signalBus_ || !tutorialService_) return;
  // The run waits while the player decides, and goes on if they stay.
  const bool wasRunning = timeProvider_ && timeProvider_->SimulationRunning();
  if (wasRunning) signalBus_->Fire(CoreGameSignals::StopSimulationTimer{});
  // The pop-up's callbacks hold these copies and not this object, so they do not depend on the
  // overlay when the player answers.
  ISignalBus* bus = signalBus_;
  ITutorialService* service = tutorialService_;
  const std::optional<std::type_index> hub = hubState_;
  signalBus_->Fire(UISignals::ShowConfirmationPopUp(
      [bus, service, hub] {
        service->CancelTutorial();
        if (hub) bus->Fire(GameFlowSignals::GotoState(*hub));
      },
      "confirmation_popup_header",
      [bus, wasRunning] {
        if (wasRunning) bus->Fire(CoreGameSignals::StartSimulationTimer{});
      }));
}

// -- Blockers and spotlights --------------------------------------------------

engine::Vector2 TutorialOverlayUIPresenter::PlayfieldSize() const {
  if (playfield && playfield->Rect()) return playfield->Rect()->GetRect().Size();
  return GetScene().CanvasSize();
}

// Each value is how far a blocker reaches in from its side. Negative values, which arise when the
// hole extends past the playfield's edge, become zero: -30 gives 0.
void TutorialOverlayUIPresenter::SetBlockers(float left, float right, float top, float bottom) {
  auto size = [](engine::SceneObject* blocker, engine::Vector2 extra) {
    if (blocker && blocker->Rect()) blocker->Rect()->sizeDelta = extra;
  };
  size(blockerLeft, {std::max(0.0f, left), 0.0f});
  size(blockerRight, {std::max(0.0f, right), 0.0f});
  size(blockerTop, {0.0f, std::max(0.0f, top)});
  size(blockerBottom, {0.0f, std::max(0.0f, bottom)});
}

void TutorialOverlayUIPresenter::BlockScreen() {
  const engine::Vector2 size = PlayfieldSize();
  // Opposite blockers meet in the middle: on a playfield 1000 wide, left and right take 500 each.
  SetBlockers(size.x / 2.0f, size.x / 2.0f, size.y / 2.0f, size.y / 2.0f);
}

void TutorialOverlayUIPresenter::UnblockScreen() { SetBlockers(0.0f, 0.0f, 0.0f, 0.0f); }

void TutorialOverlayUIPresenter::HideSpotlights() {
  for (engine::SceneObject* light : {spotlight, spotlight2, spotlight3}) Show(light, false);
}

void TutorialOverlayUIPresenter::Focus(int number, const std::string& targetName) {
  engine::SceneObject* light = number == 1 ? spotlight : number == 2 ? spotlight2 : spotlight3;
  // A reference to the member itself, so the assignment below replaces the target that LateUpdate
  // follows. An empty or unknown name stores null, and the spotlight then opens where it already
  // is.
  engine::SceneObject*& target = number == 1 ? focusTarget : number == 2 ? focusTarget2 : focusTarget3;
  Show(light, true);
  Show(background, true);
  target = targetName.empty() ? nullptr : GetScene().Find(targetName);
  if (!target) {
    // Actions run before NextStep advances CurrentStep, so it is still this step's zero-based
    // index; adding one gives the number counted from one.
    engine::Log::Warning("[TutorialOverlay] step " + std::to_string(tutorialService_->CurrentStep() + 1) +
                         ": no active object named '" + targetName + "' for spotlight " + std::to_string(number) +
                         "; it stays where it is");
  }
  if (!light) return;
  // Starts from nothing so the tween can open it to full scale. Position, size and blockers are
  // set at once and do not wait for the tween.
  light->SetLocalScale({0.0f, 0.0f, 1.0f});
  if (target) FollowTarget(*light, *target);
  if (number == 1) FrameHoleOfSpotlight1();
  auto grow = GetEngine().Tweens().Scale(*light, 1.0f, SpotlightScaleSeconds);
  grow->SetEase(engine::Ease::OutBack);
}

// Centres the light on the target and fits its size, both worked out in screen pixels. UI elements
// give their corners directly; board objects go through the map's camera, and without one the
// light stays unchanged.
void TutorialOverlayUIPresenter::FollowTarget(engine::SceneObject& light, engine::SceneObject& target) {
  engine::Vector2 centre;
  engine::Vector2 screenSize;  // pixels
  if (target.Rect()) {
    // The middle of the element, wherever its pivot sits.
    engine::Vector2 corners[4];
    target.Rect()->WorldCorners(corners);
    centre = (corners[0] + corners[2]) * 0.5f;
    screenSize = {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
  } else {
    const IMap* map = gameModel_ ? gameModel_->ActiveMap() : nullptr;
    engine::SceneObject* cameraObject = map ? map->ActiveMapCam() : nullptr;
    auto* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (!camera) return;
    const WorldBox box = BoxOf(target);
    centre = camera->WorldToScreen({box.centre.x, box.centre.y, 0.0f});
    screenSize = box.size * camera->PixelsPerUnit();
  }
  light.SetPosition({centre.x, centre.y, light.Position().z});
  // The hole frames the whole object, never smaller than authored.
  const size_t index = &light == spotlight ? 0 : &light == spotlight2 ? 1 : 2;
  if (!light.Rect() || index >= spotlightMinimumSizes_.size() || !light.Parent()) return;
  // Pixels are divided by the parent's scale to get the light's local size: 300 pixels at scale 2
  // become 150, plus SpotlightMargin on both sides. A scale of zero would make that division
  // meaningless, hence the check.
  const engine::Affine2 parent = light.Parent()->LocalToWorld();
  const float scale = std::hypot(parent.a, parent.b);
  if (scale <= 0.0f) return;
  const engine::Vector2 minimum = spotlightMinimumSizes_[index];
  light.Rect()->SetSize({std::max(minimum.x, screenSize.x / scale + 2.0f * SpotlightMargin),
                         std::max(minimum.y, screenSize.y / scale + 2.0f * SpotlightMargin)});
}

void TutorialOverlayUIPresenter::FrameHoleOfSpotlight1() {
  if (!spotlight || !spotlight->Rect()) return;
  // The full rectangle, not its growing picture: the hole takes touches at once.
  const engine::Rect rect = spotlight->Rect()->GetRect();
  const float x = rect.x;
  const float y = rect.y;
  const engine::Vector2 a = spotlight->Rect()->anchoredPosition;
  const engine::Vector2 size = PlayfieldSize();
  // Leaves exactly the spotlight's rectangle open, for a rectangle centred on its pivot and placed
  // from the playfield's middle. With width 1000, a rectangle from -100 to 100 and an offset of
  // 150, left is 550 and right 250, leaving the 200 between them.
  SetBlockers(x + a.x + size.x / 2.0f, x - a.x + size.x / 2.0f, y - a.y + size.y / 2.0f, y + a.y + size.y / 2.0f);
}

void TutorialOverlayUIPresenter::LateUpdate() {
  // Opens the next frame to watched moves again, after OnEntityPositionChanged closed this one.
  movesSettled_ = false;
  if (!ready_) return;
  const std::pair<engine::SceneObject*, engine::SceneObject*> lights[] = {
      {spotlight, focusTarget}, {spotlight2, focusTarget2}, {spotlight3, focusTarget3}};
  for (const auto& [light, target] : lights) {
    if (!light || !light->ActiveInHierarchy() || !target || target->IsDestroyed()) continue;
    FollowTarget(*light, *target);
    // Only spotlight 1 has a touch hole, so the blockers are laid anew as it follows its target.
    if (light == spotlight) FrameHoleOfSpotlight1();
  }
  // Comes after the spotlights have moved, because the box is placed by where they are now.
  KeepMessageBoxClear();
}

// -- Watched moves ------------------------------------------------------------

void TutorialOverlayUIPresenter::WatchMoves(const TutorialStep& step, bool player) {
  watch_ = Watch{step, player};
  positionChanged_ = signalBus_->Connect<CoreGameSignals::EntityPositionChanged>(
      this, &TutorialOverlayUIPresenter::OnEntityPositionChanged);
}

void TutorialOverlayUIPresenter::OnEntityPositionChanged(const CoreGameSignals::EntityPositionChanged& signal) {
  // Once a move has ended a step, further changes before the next LateUpdate are ignored;
  // otherwise they could also end the step that NextStep has just armed.
  if (!watch_ || !signal.Entity || movesSettled_) return;
  const Watch watch = *watch_;
  const CellPosition cell = signal.Entity->GridPosition();
  // Only the first change after the step began is the player's move.
  if (watch.player) positionChanged_.Disconnect();
  // Checked first, so a cell in both lists counts as forbidden. For moves not made by the player
  // it is merely passed over and the watch goes on.
  if (Contains(watch.step.forbiddenMoves, cell)) {
    if (watch.player) takeBack_ = routineRunner_->StartRoutine(TakeBack());
    return;
  }
  // An empty accepted list lets any cell that is not forbidden end the step. With (3,2) alone
  // accepted, a player's move to (3,2) goes on, and one to (1,1) falls through to TakeBack below.
  if (Contains(watch.step.acceptedMoves, cell) || watch.step.acceptedMoves.empty()) {
    if (!watch.player && !watch.step.acceptedMoves.empty()) positionChanged_.Disconnect();
    // Set before NextStep, which may connect a new watch while this signal is still being
    // delivered.
    movesSettled_ = true;
    NextStep();
    return;
  }
  if (watch.player) takeBack_ = routineRunner_->StartRoutine(TakeBack());
}

engine::Routine TutorialOverlayUIPresenter::TakeBack() {
  // Waiting lets the handling of the move finish before it is undone.
  co_await engine::EndOfFrame{};
  // The player's watch is still disconnected here, so position changes caused by the undo are not
  // judged as a new move.
  if (swapHistory_) swapHistory_->Undo(true);
  // A forced undo tells nobody; the swap screen's counters show the swap given back.
  signalBus_->Fire(CoreGameSignals::UsedSwapChanged{});
  // The watch may have been dropped by ClearAway during the wait; only a step still waiting for
  // its move listens again.
  if (watch_) {
    positionChanged_ = signalBus_->Connect<CoreGameSignals::EntityPositionChanged>(
        this, &TutorialOverlayUIPresenter::OnEntityPositionChanged);
  }
}
