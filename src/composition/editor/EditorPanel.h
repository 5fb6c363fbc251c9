// EditorPanel: the level editor's screen over the board: a status bar (the
// file, the last action or error, the solver's answer) and the panel with
// the palette of tools, the level's counters with - and + buttons, the door
// buttons the level will show, and the actions (undo, redo, test play,
// grade, solve, save). On a wide screen the panel stands at the right edge
// beside the board; on a tall one it lies along the bottom and the board
// keeps the band between it and the status bar. The buttons are bound as
// EditorPanel.SelectTool (text=its caption), .Decrease and .Increase (INDEX
// 0 to 2: swaps, turns, required), .Undo, .Redo, .TestPlay, .Grade, .Solve
// and .Save, so scripts can press them as a finger does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/frame/FrameLoop.h"
#include "engine/math/Vector.h"
#include "engine/scene/SceneForward.h"
#include "engine/util/ScopedConnection.h"

namespace engine {
class Button;
class Container;
class Engine;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class BoardCoverBar;
class LevelEditor;

class EditorPanel final {
 public:
  // The container gives the board's free band the panel's bars keep the cabin out from under.
  EditorPanel(engine::Engine& engine, engine::Container& services, LevelEditor& editor);
  ~EditorPanel();
  EditorPanel(const EditorPanel&) = delete;
  EditorPanel& operator=(const EditorPanel&) = delete;

  engine::SceneObject* Root() const { return root_; }

 private:
  struct ToolButton {
    std::string name;
    engine::SceneObject* object = nullptr;
    engine::Image* face = nullptr;
    engine::Text* caption = nullptr;
  };
  struct Stepper {
    engine::SceneObject* object = nullptr;
    engine::SceneObject* caption = nullptr;
    engine::SceneObject* minus = nullptr;
    engine::SceneObject* plus = nullptr;
    engine::Text* value = nullptr;
  };

  void Build();
  engine::Button& MakeButton(engine::SceneObject& object, const std::string& operation, std::function<void()> onClick);
  engine::SceneObject& Action(const std::string& name, const std::string& caption, const std::string& face,
                              const std::string& operation, std::function<void()> onClick);
  engine::SpriteRef Sprite(const std::string& key);
  void Layout();
  void LayoutTall(engine::Vector2 canvas);
  void LayoutWide(engine::Vector2 canvas);
  void Refresh();

  engine::Engine& engine_;
  engine::Container& services_;
  LevelEditor& editor_;
  engine::SceneObject* root_ = nullptr;
  engine::SceneObject* statusBar_ = nullptr;
  engine::Text* title_ = nullptr;
  engine::Text* status_ = nullptr;
  engine::SceneObject* panel_ = nullptr;
  BoardCoverBar* panelCover_ = nullptr;
  // An empty strip along the lower edge beside the panel, so the rear exit's marker is not cut.
  engine::SceneObject* bottomMargin_ = nullptr;
  std::vector<ToolButton> tools_;
  std::vector<Stepper> steppers_;
  engine::Text* doors_ = nullptr;
  engine::Text* hint_ = nullptr;  // the selected tool's use; on a wide screen only
  std::vector<engine::SceneObject*> actions_;
  engine::Button* undo_ = nullptr;
  engine::Button* redo_ = nullptr;
  std::map<std::string, engine::SpriteRef> sprites_;
  std::vector<engine::ScopedConnection> connections_;
  engine::Vector2 laidOutFor_;
  engine::FrameLoop::CallbackId lateUpdate_ = 0;
};
