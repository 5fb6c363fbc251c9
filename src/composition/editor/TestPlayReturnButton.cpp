/*
 * Builds a hidden button on its own canvas once, then checks at every late update whether it
 * should be seen. Visibility is polled from the editor's mode and the active game state, so no
 * state has to announce itself. A click goes straight to the editor's Resume, and the button
 * disappears at a later check, when the mode has changed.
 */
#include "composition/editor/TestPlayReturnButton.h"

#include "composition/editor/LevelEditor.h"
#include "engine/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "signals/interfaces/IGameStateMachine.h"

TestPlayReturnButton::TestPlayReturnButton(engine::Engine& engine, IGameStateMachine& gsm, LevelEditor& editor)
    : engine_(engine), gsm_(gsm), editor_(editor) {
  Build();
  lateUpdate_ = engine_.Loop().Add(engine::FramePhase::LateUpdate, [this] { Follow(); });
}

TestPlayReturnButton::~TestPlayReturnButton() {
  // The callback captures this, so it has to leave the loop before the object is gone.
  engine_.Loop().Remove(lateUpdate_);
  // The scene may have destroyed the root already, hence the check before destroying it here.
  if (root_ && !root_->IsDestroyed()) root_->Destroy();
}

void TestPlayReturnButton::Build() {
  engine::Scene& scene = engine_.GetScene();
  root_ = &scene.CreateUIObject("TestPlayReturn");
  root_->Rect()->Stretch();
  root_->AddComponent<engine::Canvas>();
  engine::SceneObject& button = scene.CreateUIObject("Back", root_);
  auto* rect = button.Rect();
  // Below the evaluation's card, clear of its buttons in both window shapes.
  rect->anchorMin = {0.5f, 0.0f};
  rect->anchorMax = {0.5f, 0.0f};
  rect->pivot = {0.5f, 0.0f};
  // With the pivot on the lower edge, the 120 high button spans 40 to 160 above the bottom of the
  // canvas.
  rect->anchoredPosition = {0.0f, 40.0f};
  rect->sizeDelta = {420.0f, 120.0f};
  auto& face = button.AddComponent<engine::Image>();
  const auto read = engine_.Assets().LoadNow("UI/Widgets/PillGold.svg");
  face.sprite = std::dynamic_pointer_cast<const engine::Sprite>(read.asset);
  auto& click = button.AddComponent<engine::Button>();
  click.KeepBinding("onClick", "TestPlayReturnButton.Resume", click.Clicked().Connect([this] { editor_.Resume(); }));
  engine::SceneObject& caption = scene.CreateUIObject("Caption", &button);
  caption.Rect()->Stretch();
  auto& text = caption.AddComponent<engine::Text>();
  text.SetText("Back to editor");
  text.fontSize = 40;
  text.bold = true;
  text.color = *engine::Color::Parse("#1b2a4a");
  root_->SetActive(false);
}

void TestPlayReturnButton::Follow() {
  const bool over = editor_.CurrentMode() == LevelEditor::Mode::TestPlaying &&
                    (gsm_.IsActive<CoreGameEvaluationState>() || gsm_.IsActive<CoreGameSwapState>());
  // Leaves early while nothing changes, so the sibling order is touched only at the moment the
  // button appears.
  if (root_->ActiveSelf() == over) return;
  root_->SetActive(over);
  // Over the game's screens and their pop-ups, made after it.
  if (over) root_->SetAsLastSibling();
}
