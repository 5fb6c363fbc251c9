// EditorState: the level editor's game state. Entering it gives the game
// model the level being edited, builds the board of it and the editor's
// panel, and turns a tap on the board into the selected tool's edit of the
// cell under the finger. Test-play leaves it for the simulation state;
// coming back enters it again on the edited level.
#pragma once

#include <memory>

#include "flow/states/BaseStateWithAssets.h"
#include "signals/InputSignals.h"

namespace engine {
class Container;
class Engine;
}  // namespace engine
namespace GenericSystems::LoadingOverlay {
class ILoadingOverlayProvider;
}
class EditorPanel;
class IGameModel;
class ISignalBus;
class LevelEditor;
class MapView;

class EditorState final : public BaseStateWithAssets {
 public:
  using ILoadingOverlayProvider = GenericSystems::LoadingOverlay::ILoadingOverlayProvider;

  EditorState(IAssetProvider& assetProvider, LevelEditor& editor, IGameModel& gameModel, ISignalBus& signalBus,
              engine::Engine& engine, engine::Container& services, ILoadingOverlayProvider& loadingOverlay);
  ~EditorState() override;

  engine::Routine Enter() override;
  engine::Routine Load() override;
  engine::Routine Unload() override;
  engine::Routine Exit() override;

  MapView* Board() const { return board_; }

 private:
  void OnFingerTap(const InputSignals::FingerTap& signal);
  void TearDown();

  LevelEditor& editor_;
  IGameModel& gameModel_;
  ISignalBus& signalBus_;
  engine::Engine& engine_;
  engine::Container& services_;
  ILoadingOverlayProvider& loadingOverlay_;
  MapView* board_ = nullptr;
  std::unique_ptr<EditorPanel> panel_;
  bool subscribed_ = false;
};
