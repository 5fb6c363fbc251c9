// MapView: the board. Load builds one cell view per grid cell from the map
// (seat, aisle, exit, wall), a modifier view for each tile modifier and a
// passenger view for each entity, fits the camera to the cabin, and from its
// first frame on follows the level through signals: the start of the
// simulation (aisle lights), requests to place extra entity views and to
// destroy view objects, and MetaGameSignals.RefreshMap, on which the whole
// board is built again from the game model's active map (the map-editing
// tools change the model in ways no view follows by itself).
//
// Draw order (back to front) is set through sorting orders, see BoardLayers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "signals/CoreGameSignals.h"
#include "signals/GameFlowSignals.h"

namespace engine {
class SpriteRenderer;
}
class IAssetProvider;
class IGameModel;
class IGridEntity;
class IMap;
class ISignalBus;
class ExitMarkerView;

class MapView final : public engine::Component {
 public:
  static constexpr float GridCellXSize = 2.5f;
  static constexpr float GridCellYSize = 3.5f;

  // Builds the whole board for the map. Raises NotLoadedException when a
  // board asset is not loaded.
  void Load(IMap& map);
  // A new view for the entity at the world position of its cell, under
  // PassengerStartPosition; not set up (the requester does that).
  engine::SceneObject* PlaceEntityView(IGridEntity& entity);

  // The cell view "GridCell{x}_{y}", or nullptr.
  engine::SceneObject* CellView(int x, int y) const;
  // The views made by Load and PlaceEntityView that still exist.
  std::vector<engine::SceneObject*> EntityViews() const;
  engine::SceneObject* Camera() const { return MapCam; }
  // The aisle lights of the simulation phase: shown when the phase starts, or
  // at once on a board built after it started.
  void LightAisle();
  // Destroys every view Load and PlaceEntityView made (at the end of the
  // frame, as all destruction). hideNow: they vanish at once; otherwise they
  // show until they are gone, for a caller that builds the board again only
  // after that (it replaces the map they observe).
  void Clear(bool hideNow = true);

  // Authored parts (from "GameElements/MapView").
  engine::SceneObject* GameFieldStartPosition = nullptr;
  engine::SceneObject* PassengerStartPosition = nullptr;
  engine::SceneObject* MapCam = nullptr;
  engine::SceneObject* gangwayActive = nullptr;
  engine::SceneObject* gangwayInactive = nullptr;
  engine::SpriteRenderer* ground = nullptr;
  std::vector<engine::SpriteRef> groundSprites;
  // The aircraft skin beside the outer columns, by aircraft colour.
  std::vector<engine::SpriteRef> fuselageLeftSprites;
  std::vector<engine::SpriteRef> fuselageRightSprites;
  std::vector<ExitMarkerView*> exitMarkers;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnStartSimulationMode();
  void OnPlaceEntityView(const CoreGameSignals::PlaceEntityViewSignal& signal);
  void OnDestroyEntityView(const CoreGameSignals::DestroyEntityViewSignal& signal);
  void OnRefreshMap();
  void BuildFloor(IMap& map);
  void PlaceExitMarkers(IMap& map);
  engine::SceneObject* Instantiate(const std::string& key, engine::SceneObject* parent);

  IAssetProvider* assetProvider = nullptr;
  ISignalBus* signalBus = nullptr;
  IGameModel* gameModel_ = nullptr;  // the map RefreshMap builds from; none: the signal is ignored
  bool subscribed_ = false;
  std::map<std::pair<int, int>, engine::SceneObject*> cells_;
  std::vector<engine::SceneObject*> entityViews_;
  std::vector<engine::SceneObject*> floorCopies_;  // carpet, skin and light copies of BuildFloor
};
