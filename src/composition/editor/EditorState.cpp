/*
 * Builds the editor's board from the map that LevelEditor puts into the game model, and keeps
 * editing closed until that board can take it. Load fetches the overlay and the assets that Enter
 * uses; TearDown undoes Enter, on Exit or after a failure, and Unload lets the assets go. Edits
 * are possible between the two AttachBoard calls, the one at the end of Enter and the one with
 * null in TearDown.
 */
#include "composition/editor/EditorState.h"

#include <stdexcept>

#include "assets/AssetCatalogue.h"
#include "board/input/BoardPicking.h"
#include "board/views/MapView.h"
#include "composition/editor/EditorPanel.h"
#include "composition/editor/LevelEditor.h"
#include "engine/frame/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "loading/ILoadingOverlayProvider.h"
#include "loading/LoadingUIPresenter.h"
#include "signals/ISignalBus.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IMap.h"
#include "simulation/model/IGameModel.h"

EditorState::EditorState(IAssetProvider& assetProvider, LevelEditor& editor, IGameModel& gameModel,
                         ISignalBus& signalBus, engine::Engine& engine, engine::Container& services,
                         ILoadingOverlayProvider& loadingOverlay)
    : BaseStateWithAssets(assetProvider),
      editor_(editor),
      gameModel_(gameModel),
      signalBus_(signalBus),
      engine_(engine),
      services_(services),
      loadingOverlay_(loadingOverlay) {}

EditorState::~EditorState() { signalBus_.TryUnsubscribe<InputSignals::FingerTap>(this, &EditorState::OnFingerTap); }

engine::Routine EditorState::Load() {
  co_await loadingOverlay_.Load();
  loadingOverlay_.Show();
  co_await LoadAssets({AssetCatalogue::BoardElementKeys.begin(), AssetCatalogue::BoardElementKeys.end()});
}

engine::Routine EditorState::Enter() {
  // The board of the state before is gone by now; its map may be replaced.
  co_await engine::NextFrame{};
  // The map is read on the next line, so the signal sent here must have built it by the time the
  // call returns.
  editor_.LoadIntoModel();
  IMap* map = gameModel_.ActiveMap();
  if (!map) throw std::runtime_error("The editor's level was not built (see the log)");
  try {
    engine::SceneObject* board = GetAssetInstance(AssetCatalogue::GameElements::MapView);
    board_ = board->GetComponent<MapView>();
    if (!board_) throw std::runtime_error(std::string(AssetCatalogue::GameElements::MapView) + " has no MapView");
    board_->Load(*map);
    panel_ = std::make_unique<EditorPanel>(engine_, services_, editor_);
  } catch (...) {
    TearDown();
    throw;
  }
  loadingOverlay_.Hide();
  // The fading cover still takes the touches: edits begin once it is gone.
  const int fadeFrames = static_cast<int>(GenericSystems::LoadingOverlay::LoadingUIPresenter::FadeSeconds *
                                          engine::FrameLoop::TargetFramesPerSecond) +
                         2;
  for (int frame = 0; frame < fadeFrames; ++frame) co_await engine::NextFrame{};
  signalBus_.Subscribe<InputSignals::FingerTap>(this, &EditorState::OnFingerTap);
  subscribed_ = true;
  editor_.AttachBoard(board_);
}

void EditorState::OnFingerTap(const InputSignals::FingerTap& signal) {
  // Asked anew for each tap, because an edit replaces the model's map.
  IMap* map = gameModel_.ActiveMap();
  if (!map || !board_) return;
  const auto world = BoardPicking::TouchToWorld(map, signal.FingerScreenPosition);
  if (!world) return;
  editor_.ApplyAt(ToCell(GridMath::WorldToGridPosition(*world)));
}

void EditorState::TearDown() {
  if (subscribed_) signalBus_.Unsubscribe<InputSignals::FingerTap>(this, &EditorState::OnFingerTap);
  subscribed_ = false;
  // Before the board is released, so that the editor does not keep a pointer to it.
  editor_.AttachBoard(nullptr);
  panel_.reset();
  ReleaseAssetInstances();
  board_ = nullptr;
}

engine::Routine EditorState::Exit() {
  TearDown();
  co_await engine::NextFrame{};
}

engine::Routine EditorState::Unload() {
  UnloadLoadedAssets();
  co_await engine::NextFrame{};
}
