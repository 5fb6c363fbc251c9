/*
 * Builds the editor's on-screen controls once and then keeps them current along two separate
 * paths. A frame callback places the objects again when the canvas size changes, and the editor's
 * change signal copies the editor's state into texts, button faces and enabled flags. Clicks go
 * straight to the editor, and the panel keeps no copy of the level. Build has to run before the
 * other two, since they work through the pointers and lists it fills.
 */
#include "composition/editor/EditorPanel.h"

#include <algorithm>

#include "board/views/BoardCoverBar.h"
#include "composition/editor/EditorTool.h"
#include "composition/editor/LevelEditor.h"
#include "engine/Engine.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// The screens' palette (tools/art/palette.py).
Color Hex(const char* text) { return *Color::Parse(text); }
const Color Navy = Hex("#1b2a4a");
const Color NavyDeep = Hex("#121d35");
const Color Gold = Hex("#ffb52e");
const Color Red = Hex("#f2474f");
const Color Sky = Hex("#9fdcff");
const Color Card = Hex("#e9e0d1");
const Color White = Color::White();

constexpr const char* ToolFace = "UI/PhaseScreens/CardCream.svg";
constexpr const char* SelectedFace = "UI/Widgets/PillGold.svg";

// A rectangle at (x, y) from the parent's lower-left corner, in canvas units.
void Put(SceneObject& object, float x, float y, float width, float height) {
  // Anchors and pivot all sit at the lower-left corner, so the position is the object's own corner
  // and sizeDelta is its plain size. At x 20 and width 100 it spans 20 to 120, whatever the
  // parent's size.
  auto* rect = object.Rect();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {0.0f, 0.0f};
  rect->pivot = {0.0f, 0.0f};
  rect->anchoredPosition = {x, y};
  rect->sizeDelta = {width, height};
}

engine::Text& Label(SceneObject& object, const std::string& text, float size, bool bold, Color color,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.fontSize = size;
  label.bold = bold;
  label.color = color;
  label.alignment = alignment;
  return label;
}

SceneObject& Child(SceneObject& parent, const std::string& name) {
  return parent.GetScene().CreateUIObject(name, &parent);
}

// A child filling its parent, inset by `inset` canvas units.
SceneObject& Filling(SceneObject& parent, const std::string& name, float inset = 0.0f) {
  SceneObject& child = Child(parent, name);
  child.Rect()->Stretch();
  // On a stretched rectangle sizeDelta is the difference from the parent's size, so an inset on
  // both sides counts twice: 8 units inside a parent 100 wide leave 84.
  child.Rect()->sizeDelta = {-2.0f * inset, -2.0f * inset};
  return child;
}

}  // namespace

EditorPanel::EditorPanel(engine::Engine& engine, engine::Container& services, LevelEditor& editor)
    : engine_(engine), services_(services), editor_(editor) {
  Build();
  connections_.push_back(editor_.Changed().Connect([this] { Refresh(); }));
  // After the frame's layout input: the screen may have been resized.
  lateUpdate_ = engine_.Loop().Add(engine::FramePhase::LateUpdate, [this] { Layout(); });
  // Placed and filled in at once, so the panel does not depend on a first frame or a first change
  // to show the right content.
  Layout();
  Refresh();
}

// The frame callback and the signal connection both capture this, so they are cut before the
// objects they touch go away. The tree is destroyed only if that has not happened already.
EditorPanel::~EditorPanel() {
  engine_.Loop().Remove(lateUpdate_);
  connections_.clear();
  if (root_ && !root_->IsDestroyed()) root_->Destroy();
}

// Loads a sprite on first use and answers from the cache afterwards, which lets Refresh ask for
// faces on each change. An asset that is missing or is no sprite gives null, and that null is
// cached too, so the key is not tried again.
engine::SpriteRef EditorPanel::Sprite(const std::string& key) {
  auto found = sprites_.find(key);
  if (found != sprites_.end()) return found->second;
  const engine::AssetReadResult read = engine_.Assets().LoadNow(key);
  auto sprite = std::dynamic_pointer_cast<const engine::Sprite>(read.asset);
  sprites_[key] = sprite;
  return sprite;
}

engine::Button& EditorPanel::MakeButton(SceneObject& object, const std::string& operation,
                                        std::function<void()> onClick) {
  auto& button = object.AddComponent<engine::Button>();
  button.disabledColor = {0.55f, 0.58f, 0.65f, 0.6f};
  button.KeepBinding("onClick", operation, button.Clicked().Connect(std::move(onClick)));
  return button;
}

SceneObject& EditorPanel::Action(const std::string& name, const std::string& caption, const std::string& face,
                                 const std::string& operation, std::function<void()> onClick) {
  SceneObject& action = Child(*panel_, name);
  auto& image = action.AddComponent<engine::Image>();
  image.sprite = Sprite(face);
  MakeButton(action, operation, std::move(onClick));
  // The caption's colour follows from the face's file name: PillGold gets navy, PillBlue and
  // PillGreen get white. A new light face needs one of these words in its name or a further case
  // here.
  const bool light = face.find("Gold") != std::string::npos || face.find("Grey") != std::string::npos;
  Label(Filling(action, "Caption", 8.0f), caption, 40, true, light ? Navy : White);
  // The order of the Action calls is the order on screen, as both layouts place the buttons by
  // their index in this list.
  actions_.push_back(&action);
  return action;
}

void EditorPanel::Build() {
  engine::Scene& scene = engine_.GetScene();
  root_ = &scene.CreateUIObject("EditorUI");
  root_->Rect()->Stretch();
  root_->AddComponent<engine::Canvas>();

  statusBar_ = &Child(*root_, "StatusBar");
  statusBar_->AddComponent<engine::Image>().color = Navy;
  auto& topCover = statusBar_->AddComponent<BoardCoverBar>();
  topCover.edge = BoardCoverBar::Edge::Top;
  topCover.Inject(services_);
  // Switched off and on again after the edge and the services are set, so that enabling happens
  // with both in place.
  topCover.SetEnabled(false);
  topCover.SetEnabled(true);
  SceneObject& titleObject = Child(*statusBar_, "Title");
  // The title takes the upper half of the bar and the status the lower half. Being anchored by
  // fractions, they follow the bar's size without being placed by the layouts.
  titleObject.Rect()->anchorMin = {0.0f, 0.5f};
  titleObject.Rect()->anchorMax = {1.0f, 1.0f};
  titleObject.Rect()->sizeDelta = {-60.0f, 0.0f};
  title_ = &Label(titleObject, "", 44, true, Gold, engine::TextAlignment::MiddleLeft);
  SceneObject& statusObject = Child(*statusBar_, "Status");
  statusObject.Rect()->anchorMin = {0.0f, 0.0f};
  statusObject.Rect()->anchorMax = {1.0f, 0.5f};
  statusObject.Rect()->sizeDelta = {-60.0f, 0.0f};
  status_ = &Label(statusObject, "", 36, false, White, engine::TextAlignment::MiddleLeft);
  status_->wrap = false;

  bottomMargin_ = &Child(*root_, "BottomMargin");
  auto& bottomCover = bottomMargin_->AddComponent<BoardCoverBar>();
  bottomCover.edge = BoardCoverBar::Edge::Bottom;
  bottomCover.Inject(services_);
  bottomCover.SetEnabled(false);
  bottomCover.SetEnabled(true);

  panel_ = &Child(*root_, "Panel");
  auto& backing = panel_->AddComponent<engine::Image>();
  backing.color = NavyDeep;
  backing.raycastTarget = true;  // a tap on the panel is no tap on the board
  panelCover_ = &panel_->AddComponent<BoardCoverBar>();
  panelCover_->edge = BoardCoverBar::Edge::Bottom;
  panelCover_->Inject(services_);
  // Stays off until the first layout has placed the panel and chosen the edge it covers.
  panelCover_->SetEnabled(false);

  for (const EditorTool& tool : EditorTools::All()) {
    ToolButton button;
    button.name = tool.name;
    button.object = &Child(*panel_, "Tool" + tool.name);
    button.face = &button.object->AddComponent<engine::Image>();
    button.face->sprite = Sprite(ToolFace);
    // The name is copied into the callback, so a later click does not rely on the loop's variable.
    MakeButton(*button.object, "EditorPanel.SelectTool", [this, name = tool.name] { editor_.SelectTool(name); });
    SceneObject& icon = Child(*button.object, "Icon");
    // Icon and caption share the button by fractions, the caption up to 34% of the height and the
    // icon from there to 94%. The layouts therefore only size the button itself.
    icon.Rect()->anchorMin = {0.15f, 0.34f};
    icon.Rect()->anchorMax = {0.85f, 0.94f};
    icon.Rect()->sizeDelta = {0.0f, 0.0f};
    auto& picture = icon.AddComponent<engine::Image>();
    picture.sprite = Sprite(tool.icon);
    picture.preserveAspect = true;
    // The picture lies over the button's face and must not take the tap meant for it.
    picture.raycastTarget = false;
    SceneObject& caption = Child(*button.object, "Caption");
    caption.Rect()->anchorMin = {0.0f, 0.02f};
    caption.Rect()->anchorMax = {1.0f, 0.34f};
    caption.Rect()->sizeDelta = {-8.0f, 0.0f};
    button.caption = &Label(caption, tool.label, 28, true, Navy);
    button.caption->wrap = false;
    tools_.push_back(button);
  }

  const char* numberCaptions[] = {"Swaps", "Turns", "Required"};
  // This order has to match the captions above and the same list in Refresh, because all three are
  // tied together only by index.
  const LevelNumber numbers[] = {LevelNumber::TotalSwaps, LevelNumber::Turns, LevelNumber::Required};
  for (int i = 0; i < 3; ++i) {
    Stepper stepper;
    stepper.object = &Child(*panel_, std::string("Number") + LevelEdits::NameOf(numbers[i]));
    auto& card = stepper.object->AddComponent<engine::Image>();
    card.color = Card;
    card.raycastTarget = false;
    stepper.caption = &Child(*stepper.object, "Caption");
    Label(*stepper.caption, numberCaptions[i], 34, true, Navy, engine::TextAlignment::MiddleLeft);
    const LevelNumber number = numbers[i];
    stepper.minus = &Child(*stepper.object, "Minus");
    stepper.minus->AddComponent<engine::Image>().sprite = Sprite("UI/Widgets/RoundBlue.svg");
    MakeButton(*stepper.minus, "EditorPanel.Decrease", [this, number] { editor_.StepNumber(number, -1); });
    Label(Filling(*stepper.minus, "Sign"), "-", 56, true, White);
    stepper.plus = &Child(*stepper.object, "Plus");
    stepper.plus->AddComponent<engine::Image>().sprite = Sprite("UI/Widgets/RoundBlue.svg");
    MakeButton(*stepper.plus, "EditorPanel.Increase", [this, number] { editor_.StepNumber(number, 1); });
    Label(Filling(*stepper.plus, "Sign"), "+", 56, true, White);
    SceneObject& value = Child(*stepper.object, "Value");
    stepper.value = &Label(value, "0", 46, true, Navy);
    steppers_.push_back(stepper);
  }
  doors_ = &Label(Child(*panel_, "Doors"), "", 32, false, Sky);
  doors_->wrap = false;
  hint_ = &Label(Child(*panel_, "Hint"), "", 34, false, White);

  // Undo and Redo are the two actions whose buttons are kept, since Refresh enables and disables
  // them with the document's history.
  undo_ = Action("Undo", "Undo", "UI/Widgets/PillBlue.svg", "EditorPanel.Undo", [this] {
            editor_.Undo();
          }).GetComponent<engine::Button>();
  redo_ = Action("Redo", "Redo", "UI/Widgets/PillBlue.svg", "EditorPanel.Redo", [this] {
            editor_.Redo();
          }).GetComponent<engine::Button>();
  Action("Grade", "Grade", "UI/Widgets/PillBlue.svg", "EditorPanel.Grade", [this] { editor_.AskGrade(); });
  Action("Solve", "Solve", "UI/Widgets/PillBlue.svg", "EditorPanel.Solve", [this] { editor_.AskSolve(); });
  Action("TestPlay", "Test play", "UI/Widgets/PillGreen.svg", "EditorPanel.TestPlay", [this] { editor_.TestPlay(); });
  Action("Save", "Save", "UI/Widgets/PillGold.svg", "EditorPanel.Save", [this] { editor_.Save(); });
}

void EditorPanel::Layout() {
  const Vector2 canvas = engine_.GetScene().CanvasSize();
  // Runs each frame, but places objects only when the canvas size differs from the last one
  // handled. A square canvas takes the tall layout.
  if (canvas == laidOutFor_) return;
  laidOutFor_ = canvas;
  if (canvas.x > canvas.y) {
    LayoutWide(canvas);
  } else {
    LayoutTall(canvas);
  }
}

// Portrait: the status bar along the top, the panel along the bottom; the
// board keeps the band between them.
void EditorPanel::LayoutTall(Vector2 canvas) {
  constexpr float StatusHeight = 150.0f;
  constexpr float PanelHeight = 800.0f;
  constexpr float Pad = 20.0f;
  Put(*statusBar_, 0, canvas.y - StatusHeight, canvas.x, StatusHeight);
  Put(*panel_, 0, 0, canvas.x, PanelHeight);
  Put(*bottomMargin_, 0, 0, canvas.x, PanelHeight);
  panelCover_->edge = BoardCoverBar::Edge::Bottom;
  panelCover_->SetEnabled(true);
  // The panel fills from the bottom up: actions from 20 to 130, counters from 150 to 270, the
  // doors' line from 282 to 332 and the palette from 346. Changing one height means moving
  // whatever stands above it.
  const float inner = canvas.x - 2 * Pad;

  // Actions: one row of six.
  const float actionWidth = (inner - 5 * 12.0f) / 6.0f;
  for (size_t i = 0; i < actions_.size(); ++i) {
    Put(*actions_[i], Pad + i * (actionWidth + 12.0f), Pad, actionWidth, 110);
  }
  // Counters: one row of three, the doors' line above them.
  const float stepperWidth = (inner - 2 * 16.0f) / 3.0f;
  for (size_t i = 0; i < steppers_.size(); ++i) {
    Stepper& s = steppers_[i];
    Put(*s.object, Pad + i * (stepperWidth + 16.0f), 150, stepperWidth, 120);
    Put(*s.caption, 14, 70, stepperWidth - 28, 46);
    s.caption->GetComponent<engine::Text>()->fontSize = 30;
    Put(*s.minus, 14, 8, 84, 64);
    Put(*s.plus, stepperWidth - 98, 8, 84, 64);
    // The value takes what the two buttons leave. In a card 336 wide, minus spans 14 to 98, the
    // value 98 to 238 and plus 238 to 322.
    Put(s.value->Object(), 98, 8, stepperWidth - 196, 64);
  }
  Put(doors_->Object(), Pad, 282, inner, 50);
  // No space is set aside for the hint here, so it is hidden, and LayoutWide has to show it again.
  hint_->Object().SetActive(false);
  // The palette: three rows of seven.
  constexpr int Columns = 7;
  const float gap = 10.0f;
  const float toolWidth = (inner - (Columns - 1) * gap) / Columns;
  const float top = PanelHeight - Pad;
  // Three rows and two gaps share the height above the doors' line: (780 - 346 - 20) / 3 gives
  // 138. The rows then start at 642, 494 and 346, so the lowest ends exactly on the palette's
  // lower limit.
  const float toolHeight = (top - 346.0f - 2 * gap) / 3.0f;
  for (size_t i = 0; i < tools_.size(); ++i) {
    const int row = static_cast<int>(i) / Columns;
    const int column = static_cast<int>(i) % Columns;
    Put(*tools_[i].object, Pad + column * (toolWidth + gap), top - (row + 1) * toolHeight - row * gap, toolWidth,
        toolHeight);
    tools_[i].caption->fontSize = 20;
  }
  // Two lines for a long answer on the narrow bar.
  status_->fontSize = 28;
  status_->wrap = true;
}

// Landscape: the panel stands at the right edge at full height, the status
// bar runs along the top of the board beside it.
void EditorPanel::LayoutWide(Vector2 canvas) {
  constexpr float PanelWidth = 1240.0f;
  constexpr float StatusHeight = 170.0f;
  constexpr float Pad = 30.0f;
  const float panelX = canvas.x - PanelWidth;
  Put(*statusBar_, 0, canvas.y - StatusHeight, panelX, StatusHeight);
  Put(*panel_, panelX, 0, PanelWidth, canvas.y);
  // The panel no longer lies below the board in this layout, so the bottom margin shrinks to a
  // strip of 60 units beside it.
  Put(*bottomMargin_, 0, 0, panelX, 60);
  // Beside the board: the cabin keeps to the columns left of it.
  panelCover_->edge = BoardCoverBar::Edge::Right;
  panelCover_->SetEnabled(true);
  // Tools, counters, doors and hint are measured down from the top edge, the actions up from the
  // bottom. On a canvas 1920 high the tools end at 1008, the counters' block at 578 and the hint
  // at 328, above the actions, which reach up to 306.
  const float inner = PanelWidth - 2 * Pad;

  constexpr int Columns = 5;
  const float gap = 14.0f;
  const float toolWidth = (inner - (Columns - 1) * gap) / Columns;
  const float toolHeight = 210.0f;
  const float top = canvas.y - Pad;
  for (size_t i = 0; i < tools_.size(); ++i) {
    const int row = static_cast<int>(i) / Columns;
    const int column = static_cast<int>(i) % Columns;
    Put(*tools_[i].object, Pad + column * (toolWidth + gap), top - (row + 1) * toolHeight - row * gap, toolWidth,
        toolHeight);
    tools_[i].caption->fontSize = 30;
  }
  // Font sizes and wrapping are set in both layouts, because a canvas that changes its orientation
  // reuses the same objects and would otherwise keep the other layout's values.
  status_->fontSize = 36;
  status_->wrap = false;
  // Reserves four rows whatever the number of tools, which is room for 20 at five to a row.
  const float toolsBottom = top - 4 * toolHeight - 3 * gap;
  for (size_t i = 0; i < steppers_.size(); ++i) {
    Stepper& s = steppers_[i];
    // Each counter takes 130 units, 114 for its card and 16 for the gap, and the first card's top
    // lies 56 units below the tools.
    const float y = toolsBottom - 40 - (i + 1) * 130.0f;
    Put(*s.object, Pad, y, inner, 114);
    Put(*s.caption, 30, 0, 400, 114);
    s.caption->GetComponent<engine::Text>()->fontSize = 40;
    Put(*s.minus, inner - 420, 12, 120, 90);
    Put(s.value->Object(), inner - 300, 12, 170, 90);
    Put(*s.plus, inner - 130, 12, 120, 90);
  }
  const float numbersBottom = toolsBottom - 40 - 3 * 130.0f;
  Put(doors_->Object(), Pad, numbersBottom - 80, inner, 60);
  hint_->Object().SetActive(true);
  Put(hint_->Object(), Pad, numbersBottom - 250, inner, 140);
  const float actionWidth = (inner - 2 * 16.0f) / 3.0f;
  for (size_t i = 0; i < actions_.size(); ++i) {
    const int row = static_cast<int>(i) / 3;
    const int column = static_cast<int>(i) % 3;
    // Rows count from the top while y grows upwards, hence 1 - row: the first three actions stand
    // at y 176 and the next three at 30. A seventh would land at -116, below the panel.
    Put(*actions_[i], Pad + column * (actionWidth + 16.0f), Pad + (1 - row) * 146.0f, actionWidth, 130);
  }
}

void EditorPanel::Refresh() {
  const std::string name = editor_.File().filename().string();
  // A file name of level.json with unsaved changes reads "Level editor: level.json *"; without a
  // file the title says "new level".
  title_->SetText("Level editor: " + (name.empty() ? std::string("new level") : name) +
                  (editor_.Document().Modified() ? " *" : ""));
  status_->SetText(editor_.Status());
  status_->color = editor_.StatusIsError() ? Red : White;
  for (ToolButton& button : tools_) {
    const bool selected = button.name == editor_.Tool().name;
    // Each button's face is set again, not just the new choice's, so the tool selected before
    // loses its highlight.
    button.face->sprite = Sprite(selected ? SelectedFace : ToolFace);
  }
  const LevelNumber numbers[] = {LevelNumber::TotalSwaps, LevelNumber::Turns, LevelNumber::Required};
  for (size_t i = 0; i < steppers_.size(); ++i) {
    steppers_[i].value->SetText(std::to_string(LevelEdits::Get(editor_.Config(), numbers[i])));
  }
  doors_->SetText(editor_.DoorSummary());
  // Set even while the tall layout hides the hint, so a switch to the wide one shows the current
  // tool's text without another refresh.
  hint_->SetText(editor_.Tool().label + ": " + editor_.Tool().hint);
  undo_->SetInteractable(editor_.Document().CanUndo());
  redo_->SetInteractable(editor_.Document().CanRedo());
}
