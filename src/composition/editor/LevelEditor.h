// LevelEditor: the level editor's document and actions, one per editing
// session. Every edit becomes a new level text in the document: a map-editing
// tool is applied to the game model's active map exactly as the game applies
// a booster (the consumable factory's own tool), the map is then written by
// the level writer; a cell kind or a counter is changed in the level
// definition. The board is then built again from the new text: its views are
// dropped, and once they are gone (a frame later) the game model gets the
// text through MetaGameSignals.MapSelected and MetaGameSignals.RefreshMap
// makes the board rebuild itself from it. Undo and redo step through the
// texts. Test-play runs the real simulation state on the current text, and
// the evaluation that follows; Resume comes back to editing. The grade and
// the solver's answer are asked off the frame thread. Save writes through
// the level writer after the check.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "composition/editor/EditorTool.h"
#include "composition/editor/LevelAnalysisWorker.h"
#include "composition/editor/LevelDocument.h"
#include "composition/editor/LevelEdits.h"
#include "engine/frame/FrameLoop.h"
#include "engine/util/Event.h"
#include "simulation/grid/CellPosition.h"

class IConsumableFactory;
class IGameModel;
class IGameStateMachine;
class IMapExporter;
class IMapLoader;
class ISignalBus;
class MapView;

struct LevelEditorSettings {
  std::string text;                          // the level at the start
  std::filesystem::path file;                // where Save writes
  int level = 0;                             // the level index the game plays it as (colour)
  std::shared_ptr<ILevelAnalysis> analysis;  // none: no grade or solver
  std::ostream* out = nullptr;               // the answers' JSON lines, the saves
  std::filesystem::path testPlayFile;        // the current text while it is test-played (the replay reads it)
};

class LevelEditor final {
 public:
  enum class Mode { Starting, Editing, TestPlaying };

  LevelEditor(engine::FrameLoop& loop, ISignalBus& signalBus, IGameModel& gameModel, IGameStateMachine& gsm,
              IConsumableFactory& consumables, IMapLoader& loader, IMapExporter& exporter,
              LevelEditorSettings settings);
  ~LevelEditor();
  LevelEditor(const LevelEditor&) = delete;
  LevelEditor& operator=(const LevelEditor&) = delete;

  // Something shown changed: the tool, the level, the status line, the mode.
  engine::Event<>::Sink Changed() { return changed_; }

  // The editor state's board while editing; none outside it.
  void AttachBoard(MapView* board);
  // The game model gets the current text (the editor state's entry).
  void LoadIntoModel();

  Mode CurrentMode() const { return mode_; }
  // An edit is on its way to the board (the model gets it a frame later).
  bool Settling() const { return reloadAfterFrame_.has_value(); }
  const LevelDocument& Document() const { return document_; }
  const MapConfig& Config() const { return config_; }
  const EditorTool& Tool() const { return *tool_; }
  const std::string& Status() const { return status_; }
  bool StatusIsError() const { return statusIsError_; }
  const std::filesystem::path& File() const { return settings_.file; }
  bool Asking() const { return worker_.Busy(); }
  // See LevelAnalysisWorker::Settle.
  void WaitForAnswers() { worker_.Settle(); }
  // Which exits the two door buttons of the level control: "Front door (3, 8)", ...
  std::string DoorSummary() const;

  // The actions; each sets the status line. False when refused (the status says why).
  bool SelectTool(const std::string& name);
  bool ApplyAt(CellPosition cell);
  bool SetNumber(LevelNumber number, int value);
  bool StepNumber(LevelNumber number, int delta) { return SetNumber(number, LevelEdits::Get(config_, number) + delta); }
  bool Undo();
  bool Redo();
  bool TestPlay();
  bool Resume();
  bool AskGrade();
  bool AskSolve();
  bool Save(const std::optional<std::filesystem::path>& file = std::nullopt);

 private:
  bool Editable();
  bool ModelHoldsDocument();
  bool Commit(std::string text, const std::string& what);
  void ShowDocument();
  void OnEndOfFrame();
  bool Ask(LevelAnalysisWorker::Question question, const char* what);
  void SetStatus(std::string text, bool error = false);
  void Print(const std::string& line);

  engine::FrameLoop& loop_;
  ISignalBus& signalBus_;
  IGameModel& gameModel_;
  IGameStateMachine& gsm_;
  IConsumableFactory& consumables_;
  IMapLoader& loader_;
  IMapExporter& exporter_;
  LevelEditorSettings settings_;
  LevelDocument document_;
  MapConfig config_;  // the document's text, read
  const EditorTool* tool_;
  LevelAnalysisWorker worker_;
  Mode mode_ = Mode::Starting;
  MapView* board_ = nullptr;
  std::optional<std::uint64_t> reloadAfterFrame_;
  std::string status_;
  bool statusIsError_ = false;
  engine::Event<> changed_;
  engine::FrameLoop::CallbackId endOfFrame_ = 0;
};
