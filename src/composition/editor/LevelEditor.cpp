/*
 * Keeps the edited level as text and makes the board, the game model and the test play follow it.
 * A cell or number edit ends in Commit, which stores the new text; ShowDocument then clears the
 * board, and OnEndOfFrame gives the text to the model in a later frame. Cell kinds and numbers are
 * changed in the text itself, while the other tools change the model's map, which is then written
 * back as text. mode_ and board_ decide whether an action is allowed at all.
 */
#include "composition/editor/LevelEditor.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "board/views/MapView.h"
#include "composition/editor/EditorState.h"
#include "composition/editor/LevelSaver.h"
#include "consumables/IConsumableFactory.h"
#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"
#include "flow/states/CoreGameEvaluationState.h"
#include "flow/states/CoreGameSimulationState.h"
#include "flow/states/CoreGameSwapState.h"
#include "flow/states/HubState.h"
#include "flow/states/MapSelectionState.h"
#include "signals/GameFlowSignals.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "signals/interfaces/IGameStateMachine.h"
#include "simulation/grid/IMap.h"
#include "simulation/level/IMapExporter.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelReview.h"
#include "simulation/level/MapConfigJson.h"
#include "simulation/model/IGameModel.h"

// settings_ must be declared before document_, config_ and worker_: they are built from it, after
// the parameter has been moved away.
LevelEditor::LevelEditor(engine::FrameLoop& loop, ISignalBus& signalBus, IGameModel& gameModel, IGameStateMachine& gsm,
                         IConsumableFactory& consumables, IMapLoader& loader, IMapExporter& exporter,
                         LevelEditorSettings settings)
    : loop_(loop),
      signalBus_(signalBus),
      gameModel_(gameModel),
      gsm_(gsm),
      consumables_(consumables),
      loader_(loader),
      exporter_(exporter),
      settings_(std::move(settings)),
      document_(settings_.text),
      config_(MapConfigJson::Parse(settings_.text)),
      tool_(&EditorTools::All().front()),
      worker_(loop, settings_.analysis) {
  // After the engine's own end of frame, which destroys what was dropped.
  endOfFrame_ = loop_.Add(engine::FramePhase::EndOfFrame, [this] { OnEndOfFrame(); });
  status_ = "Pick a tool, then tap a cell";
}

// The callback holds this, so it must not outlive the editor.
LevelEditor::~LevelEditor() { loop_.Remove(endOfFrame_); }

void LevelEditor::AttachBoard(MapView* board) {
  board_ = board;
  // A null board leaves the mode alone: when a test play takes the board down, the mode stays
  // TestPlaying, and Editable refuses edits.
  if (board) {
    mode_ = Mode::Editing;
  }
  changed_.Invoke();
}

void LevelEditor::LoadIntoModel() { signalBus_.Fire(MetaGameSignals::MapSelected(document_.Text(), settings_.level)); }

void LevelEditor::SetStatus(std::string text, bool error) {
  status_ = std::move(text);
  statusIsError_ = error;
  changed_.Invoke();
}

void LevelEditor::Print(const std::string& line) {
  // The flush after each line lets a program that reads the output see it at once. An answer
  // without detail prints nothing.
  if (settings_.out && !line.empty()) *settings_.out << line << std::endl;
}

bool LevelEditor::Editable() {
  if (mode_ != Mode::Editing || !board_) {
    SetStatus("Editing waits until the test play is left", true);
    return false;
  }
  return true;
}

// The edits of the text go on while the last one is on its way to the board;
// the tools and the test play act on the model, which must hold it first.
bool LevelEditor::ModelHoldsDocument() {
  if (!Settling()) return true;
  SetStatus("The last edit is still being laid out", true);
  return false;
}

bool LevelEditor::SelectTool(const std::string& name) {
  const EditorTool* tool = EditorTools::Find(name);
  if (!tool) {
    SetStatus("No tool '" + name + "'", true);
    return false;
  }
  // An unknown name has returned above, so the tool chosen before stays selected.
  tool_ = tool;
  SetStatus(tool->label + ": tap a cell");
  return true;
}

bool LevelEditor::ApplyAt(CellPosition cell) {
  if (!Editable()) return false;
  const std::string where = LevelReview::DescribeCell(cell);
  // A Size of 4 by 10 allows x from 0 to 3 and y from 0 to 9.
  if (cell.x < 0 || cell.y < 0 || cell.x >= config_.Size.x || cell.y >= config_.Size.y) {
    SetStatus(where + " lies outside the cabin", true);
    return false;
  }
  if (tool_->cell) {
    // The edit is made on a parsed copy, so a refusal leaves nothing to take back.
    MapConfig edited = MapConfigJson::Parse(document_.Text());
    if (!LevelEdits::SetCellKind(edited, cell, *tool_->cell)) {
      std::string kind = tool_->label;
      // "Aisle" becomes "is already an aisle", "Wall" becomes "is already a wall". The cast is
      // needed because tolower is undefined for negative values.
      kind[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(kind[0])));
      const bool vowel = std::string("aeiou").find(kind[0]) != std::string::npos;
      SetStatus(where + " is already " + (vowel ? "an " : "a ") + kind, true);
      return false;
    }
    return Commit(MapConfigJson::Write(edited), tool_->label + " at " + where);
  }
  // The map must show the newest text before a tool changes it; otherwise the export below would
  // bring back an older level and lose the last edit.
  if (!ModelHoldsDocument()) return false;
  IMap* map = gameModel_.ActiveMap();
  IMapTile* tile = map ? map->GetGridField(cell) : nullptr;
  std::unique_ptr<IConsumable> tool = consumables_.CreateInstance(tool_->consumable);
  if (!tile || !tool || !tool->Apply(tile)) {
    SetStatus(tool_->label + " does not take the cell " + where, true);
    return false;
  }
  // The writer takes every entity off the map: the board is built again from the text.
  return Commit(exporter_.ToJson(*map), tool_->label + " at " + where);
}

bool LevelEditor::SetNumber(LevelNumber number, int value) {
  if (!Editable()) return false;
  MapConfig edited = MapConfigJson::Parse(document_.Text());
  if (!LevelEdits::Set(edited, number, value)) {
    SetStatus(std::string(LevelEdits::NameOf(number)) + " stays " + std::to_string(LevelEdits::Get(edited, number)),
              true);
    return false;
  }
  // The number is read back from the edited level, so the status shows what the level now holds
  // and not merely what was asked for.
  return Commit(MapConfigJson::Write(edited),
                std::string(LevelEdits::NameOf(number)) + " " + std::to_string(LevelEdits::Get(edited, number)));
}

// Returns false if the edit gave the same text; the history then stays as it was, redo steps
// included.
bool LevelEditor::Commit(std::string text, const std::string& what) {
  if (!document_.Commit(std::move(text))) {
    // An applied tool has emptied the map all the same.
    ShowDocument();
    SetStatus(what + ": no change");
    return false;
  }
  ShowDocument();
  SetStatus(what);
  return true;
}

void LevelEditor::ShowDocument() {
  config_ = MapConfigJson::Parse(document_.Text());
  // The views observe the map that the new text replaces: they must be gone first.
  if (board_) board_->Clear(false);
  // Only the frame is noted here, so several edits within one frame lead to a single reload, with
  // the last text.
  reloadAfterFrame_ = loop_.FrameCount();
}

bool LevelEditor::Undo() {
  if (!Editable()) return false;
  if (!document_.Undo()) {
    SetStatus("Nothing to undo", true);
    return false;
  }
  ShowDocument();
  SetStatus("Undone");
  return true;
}

bool LevelEditor::Redo() {
  if (!Editable()) return false;
  if (!document_.Redo()) {
    SetStatus("Nothing to redo", true);
    return false;
  }
  ShowDocument();
  SetStatus("Redone");
  return true;
}

void LevelEditor::OnEndOfFrame() {
  // With 120 noted, the reload waits for an end of frame at which the count is past 120. Another
  // edit at 121 before that moves it on to 122 or later.
  if (reloadAfterFrame_ && loop_.FrameCount() > *reloadAfterFrame_) {
    reloadAfterFrame_.reset();
    // The model gets its new map first; only then does RefreshMap ask for it to be shown.
    LoadIntoModel();
    signalBus_.Fire(MetaGameSignals::RefreshMap{});
    changed_.Invoke();
  }
  if (mode_ != Mode::TestPlaying) return;
  // The evaluation screen's map button (or the level-up screen) leaves the
  // level: for the editor that is the way back.
  if (gsm_.IsActive<MapSelectionState>() || gsm_.IsActive<HubState>()) Resume();
}

bool LevelEditor::TestPlay() {
  if (!Editable() || !ModelHoldsDocument()) return false;
  IMap* map = gameModel_.ActiveMap();
  if (!map) return false;
  // config_ and the map describe the same text here, as ModelHoldsDocument has just confirmed.
  // Only errors stop the run, and the status shows the first of them.
  const LevelFindings findings = LevelReview::Review(config_, *map);
  if (!findings.errors.empty()) {
    SetStatus("Cannot test-play: " + findings.errors.front(), true);
    return false;
  }
  // Written before the run starts, because the evaluation's replay reads this file. A failed write
  // is logged and the test play goes on.
  if (!settings_.testPlayFile.empty()) {
    std::string problem;
    if (!engine::WriteFileAtomically(settings_.testPlayFile, document_.Text(), &problem)) {
      engine::Log::Warning("The evaluation's replay plays an older text: " + problem);
    }
  }
  // Set before the signals, so that edits are refused from here on and OnEndOfFrame watches for
  // the way back.
  mode_ = Mode::TestPlaying;
  SetStatus("Test play");
  // As a level begins and its start button is pressed at once: the swap phase
  // starts (and with it a new run), the simulation follows.
  signalBus_.Fire(GameFlowSignals::StartSwapMode{});
  signalBus_.Fire(GameFlowSignals::StartSimulationMode{});
  signalBus_.Fire(GameFlowSignals::GotoState::To<CoreGameSimulationState>());
  return true;
}

bool LevelEditor::Resume() {
  if (mode_ != Mode::TestPlaying) {
    SetStatus("Not test-playing", true);
    return false;
  }
  // The change of state takes some frames, so just after TestPlay the editor state can still be
  // the active one; that too counts as a run under way.
  if (gsm_.IsActive<CoreGameSimulationState>() || gsm_.IsActive<EditorState>()) {
    SetStatus("The run is still on", true);
    return false;
  }
  // Leaving TestPlaying here also keeps OnEndOfFrame from calling Resume again in each frame until
  // the map or hub state is left.
  mode_ = Mode::Starting;  // until the editor state is entered
  SetStatus("Back to editing");
  signalBus_.Fire(GameFlowSignals::GotoState::To<EditorState>());
  return true;
}

bool LevelEditor::Ask(LevelAnalysisWorker::Question question, const char* what) {
  if (!Editable()) return false;
  if (!worker_.HasAnalysis()) {
    SetStatus(std::string("No ") + what + " in this session", true);
    return false;
  }
  // The worker gets its own copy of the text, so editing can go on meanwhile and the answer is
  // about the level as it was when asked. The callback may hold this: worker_ is a member, and an
  // answer that arrives after it has gone is dropped.
  const bool asked = worker_.Ask(question, document_.Text(), [this](const LevelAnswer& answer) {
    Print(answer.detail);
    SetStatus(answer.summary, !answer.ok);
  });
  if (!asked) {
    SetStatus("Still working on the last question", true);
    return false;
  }
  // The answer comes through the frame loop at a later point, so its summary replaces this text
  // and not the other way round.
  SetStatus(std::string("Working out the ") + what + "...");
  return true;
}

bool LevelEditor::AskGrade() { return Ask(LevelAnalysisWorker::Question::Grade, "grade"); }

bool LevelEditor::AskSolve() { return Ask(LevelAnalysisWorker::Question::Solve, "solver's answer"); }

bool LevelEditor::Save(const std::optional<std::filesystem::path>& file) {
  if (!Editable()) return false;
  // Without a file given, the level goes back to the one in the settings.
  const std::filesystem::path target = file.value_or(settings_.file);
  const SaveOutcome outcome = LevelSaver::Save(document_.Text(), target, loader_, exporter_);
  nlohmann::ordered_json line;
  // The key itself tells the result, and ordered_json keeps it first in the line, as in
  // {"saved":"a.json","errors":[],"warnings":[]}.
  line[outcome.saved ? "saved" : "notSaved"] = target.string();
  line["errors"] = outcome.errors;
  line["warnings"] = outcome.warnings;
  Print(line.dump());
  // A copy saved under another path leaves the document modified, since the level's own file still
  // has the older text.
  if (outcome.saved && target == settings_.file) document_.MarkSaved();
  SetStatus(outcome.message, !outcome.saved);
  return outcome.saved;
}

std::string LevelEditor::DoorSummary() const {
  std::vector<CellPosition> exits;
  // An exit cell that is also listed as a wall or an aisle cell does not count as an exit.
  const auto covered = [&](CellPosition cell) {
    return std::find(config_.WallFields.begin(), config_.WallFields.end(), cell) != config_.WallFields.end() ||
           std::find(config_.GangwayFields.begin(), config_.GangwayFields.end(), cell) != config_.GangwayFields.end();
  };
  for (CellPosition cell : config_.AvailableExits) {
    // A cell listed twice is taken once; otherwise a single exit would look like two and get both
    // doors.
    if (!covered(cell) && std::find(exits.begin(), exits.end(), cell) == exits.end()) exits.push_back(cell);
  }
  if (exits.empty()) return "No door buttons: the cabin has no exit";
  // As the door buttons pick their exits: front the highest row, rear the lowest.
  std::stable_sort(exits.begin(), exits.end(), [](CellPosition a, CellPosition b) { return a.y < b.y; });
  // Exits in rows 0 and 12 give a front door at row 12 and a rear door at row 0. A single exit
  // gets one door: the rear one in row 0, the front one in any other row. With three or more,
  // those between the first and the last are not named.
  const bool front = exits.size() > 1 || exits.front().y != 0;
  const bool rear = exits.size() > 1 || exits.front().y == 0;
  std::string summary;
  if (front) summary += "Front door " + LevelReview::DescribeCell(exits.back());
  if (rear)
    summary += std::string(summary.empty() ? "" : " / ") + "Rear door " + LevelReview::DescribeCell(exits.front());
  return summary;
}
