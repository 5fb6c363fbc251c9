/*
 * Turns a simulation map into scene objects and keeps them current. Load lays the floor, fits the
 * camera, walks the grid to create a view for each tile with its modifier and entity, and then
 * places the exit markers. From Start on, bus signals add or remove entity views, light the aisle
 * and rebuild the board. Cells, entity views and floor copies are tracked in containers that Clear
 * empties, so a rebuild clears before it loads. Inject has to run before Load, which needs the
 * asset provider and the bus.
 */
#include "board/views/MapView.h"

#include <algorithm>

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "board/passenger/PassengerGridView.h"
#include "board/views/BlockerView.h"
#include "board/views/BoardLayers.h"
#include "board/views/ExitMarkerView.h"
#include "board/views/GangwayTileView.h"
#include "board/views/InGameCameraFitter.h"
#include "board/views/MapTileModifierView.h"
#include "board/views/MapTileView.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "simulation/blockers/IMapTileModifier.h"
#include "simulation/grid/ExitMapTile.h"
#include "simulation/grid/GangwayMapTile.h"
#include "simulation/grid/GridMath.h"
#include "simulation/grid/IGridEntity.h"
#include "simulation/grid/IMap.h"
#include "simulation/grid/PassengerSeatTile.h"
#include "simulation/grid/WallMapTile.h"
#include "simulation/model/IGameModel.h"

namespace {

// The aircraft skin beside the outer columns is half a cell wide.
constexpr float FuselageWidth = MapView::GridCellXSize / 2.0f;

// Whatever is not a seat, exit or aisle tile gets the wall asset, so a new tile type needs its own
// test here to look different.
const char* CellAssetKey(const IMapTile& tile) {
  if (dynamic_cast<const PassengerSeatTile*>(&tile)) return AssetCatalogue::GameElements::PassengerSeat;
  if (dynamic_cast<const ExitMapTile*>(&tile)) return AssetCatalogue::GameElements::Exit;
  if (dynamic_cast<const GangwayMapTile*>(&tile)) return AssetCatalogue::GameElements::Gangway;
  return AssetCatalogue::GameElements::WallField;
}

// A plain sprite object that copies a prototype renderer's look.
engine::SceneObject& SpriteCopy(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                                engine::SpriteRef sprite, int sortingOrder, engine::Vector3 position,
                                engine::Vector2 size = {}) {
  auto& object = scene.CreateObject(name, parent);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.sortingOrder = sortingOrder;
  renderer.size = size;
  object.SetLocalPosition(position);
  return object;
}

}  // namespace

void MapView::ReadFields(engine::FieldReader& fields) {
  fields.Ref("GameFieldStartPosition", GameFieldStartPosition);
  fields.Ref("PassengerStartPosition", PassengerStartPosition);
  fields.Ref("MapCam", MapCam);
  fields.Ref("gangwayActive", gangwayActive);
  fields.Ref("gangwayInactive", gangwayInactive);
  fields.Ref("ground", ground);
  fields.AssetList("groundSprites", groundSprites);
  fields.AssetList("fuselageLeftSprites", fuselageLeftSprites);
  fields.AssetList("fuselageRightSprites", fuselageRightSprites);
  fields.RefList("exitMarkers", exitMarkers);
}

void MapView::Inject(engine::Container& container) {
  assetProvider = &container.Resolve<IAssetProvider>();
  signalBus = &container.Resolve<ISignalBus>();
  // The model is optional; without it OnRefreshMap returns without touching the board.
  if (container.IsBound<IGameModel>()) gameModel_ = &container.Resolve<IGameModel>();
}

void MapView::Start() {
  // The flag prevents a second subscription and tells OnDestroy whether there is anything to undo.
  if (!signalBus || subscribed_) return;
  subscribed_ = true;
  signalBus->Subscribe<GameFlowSignals::StartSimulationMode>(this, &MapView::OnStartSimulationMode);
  signalBus->Subscribe<CoreGameSignals::PlaceEntityViewSignal>(this, &MapView::OnPlaceEntityView);
  signalBus->Subscribe<CoreGameSignals::DestroyEntityViewSignal>(this, &MapView::OnDestroyEntityView);
  signalBus->Subscribe<MetaGameSignals::RefreshMap>(this, &MapView::OnRefreshMap);
}

void MapView::OnDestroy() {
  if (!signalBus || !subscribed_) return;
  signalBus->TryUnsubscribe<GameFlowSignals::StartSimulationMode>(this, &MapView::OnStartSimulationMode);
  signalBus->TryUnsubscribe<CoreGameSignals::PlaceEntityViewSignal>(this, &MapView::OnPlaceEntityView);
  signalBus->TryUnsubscribe<CoreGameSignals::DestroyEntityViewSignal>(this, &MapView::OnDestroyEntityView);
  signalBus->TryUnsubscribe<MetaGameSignals::RefreshMap>(this, &MapView::OnRefreshMap);
  subscribed_ = false;
}

// Creates an asset's object under the given parent, or under this view's own object when the
// parent is null. Scale and position are reset after SetParent, so the copy starts at the parent's
// origin whatever values it came with.
engine::SceneObject* MapView::Instantiate(const std::string& key, engine::SceneObject* parent) {
  engine::SceneObject* copy = assetProvider->GetAssetInstance(key);
  copy->SetParent(parent ? parent : &Object());
  copy->SetLocalScale({1.0f, 1.0f, 1.0f});
  copy->SetLocalPosition({});
  return copy;
}

// Adds to the tracking containers without emptying them. Loading over an existing board would
// overwrite the entries in cells_ and lose track of the old cell views, so Clear has to come
// first.
void MapView::Load(IMap& map) {
  const int color = static_cast<int>(map.Color());
  // Has to precede BuildFloor, which copies this sprite into the carpet pieces.
  if (ground) ground->sprite = PickClamped(groundSprites, color);
  BuildFloor(map);

  map.SetActiveMapCam(MapCam);
  if (MapCam) {
    if (auto* fitter = MapCam->GetComponent<Utility::InGameCameraFitter>()) {
      // Positions are cell centres counted from 0, hence the minus one: seven columns have their
      // middle at 3 cell widths. The size counts whole cells plus half a cell of fuselage on each
      // side, so the same seven columns measure 8 cell widths.
      const engine::Vector2 centre{(map.SizeX() - 1) * GridCellXSize / 2.0f, (map.SizeY() - 1) * GridCellYSize / 2.0f};
      fitter->FitBoard(centre, {map.SizeX() * GridCellXSize + 2.0f * FuselageWidth, map.SizeY() * GridCellYSize});
    }
  }

  const std::vector<engine::Vector2> exits = map.GetExits(true);
  const CellPosition split = map.SplitPos();
  for (int x = 0; x < map.SizeX(); ++x) {
    for (int y = 0; y < map.SizeY(); ++y) {
      IMapTile* tile = map.GetGridField(x, y);
      // Grid positions without a tile get no view, and CellView returns null for them.
      if (!tile) continue;
      engine::SceneObject* cell = Instantiate(CellAssetKey(*tile), GameFieldStartPosition);
      cell->SetName("GridCell" + std::to_string(x) + "_" + std::to_string(y));
      cells_[{x, y}] = cell;

      if (dynamic_cast<PassengerSeatTile*>(tile)) {
        // Also evaluated for the last column, so GetGridField has to accept an x equal to SizeX().
        const bool besideAisle = dynamic_cast<GangwayMapTile*>(map.GetGridField(x + 1, y)) != nullptr;
        // The armrest shows on the last column and on seats directly left of an aisle. With seats
        // in columns 0 to 2 and 4 to 6 and the aisle in column 3, those are columns 2 and 6.
        if (x == map.SizeX() - 1 || besideAisle) {
          if (auto* armrest = cell->FindChild("Armrest")) {
            if (auto* renderer = armrest->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
          }
        }
      }
      // Arrows appear only on aisle cells of the split column, and only when there are at least
      // two exits to choose between; the indexing of exits below depends on that count.
      if (auto* gangway = cell->GetComponent<GangwayTileView>();
          gangway && dynamic_cast<GangwayMapTile*>(tile) && x == split.x && exits.size() > 1) {
        // With the split at row 5, rows 5 and up keep the authored direction and follow exits[1],
        // while rows 0 to 4 turn half round and follow exits[0]. This relies on the order in which
        // GetExits lists the exits.
        if (y >= split.y) {
          gangway->RelatedDoor = exits[1];
        } else {
          gangway->Rotate(180.0f);
          gangway->RelatedDoor = exits[0];
        }
        gangway->ShowArrow(true);
        gangway->Setup(*signalBus);
      }

      if (auto* view = cell->GetComponent<MapTileView>()) {
        // SetupTile stores the tile that SetPosition then writes the cell into; in the reverse
        // order a fresh view would move without updating its tile.
        view->SetupTile(*tile, map.Color());
        view->SetPosition(x, y);
      } else {
        engine::Log::Warning("[MapView]: " + std::string(CellAssetKey(*tile)) + " carries no MapTileView");
        cell->SetLocalPosition(GridMath::GridToWorldPosition(static_cast<float>(x), static_cast<float>(y)));
      }

      if (IMapTileModifier* modifier = tile->MapTileModifier()) {
        // Parented to the cell, so the picture sits at the cell's origin and is not tracked in a
        // list of its own.
        engine::SceneObject* picture = Instantiate(modifier->AssetId(), cell);
        if (auto* view = picture->GetComponent<MapTileModifierView>()) view->SetupTile(*modifier, *signalBus);
      }

      if (IGridEntity* entity = tile->ActiveEntity()) {
        engine::SceneObject* view = Instantiate(entity->AssetId(), PassengerStartPosition);
        if (auto* passenger = view->GetComponent<PassengerGridView>()) passenger->Setup(*entity);
        // Copies a local position between different parents, so the entity lines up with its cell
        // only if GameFieldStartPosition and PassengerStartPosition share the same origin and
        // scale.
        view->SetLocalPosition(cell->LocalPosition());
        entityViews_.push_back(view);
      }
    }
  }
  PlaceExitMarkers(map);
}

void MapView::BuildFloor(IMap& map) {
  // Without the ground renderer nothing in this method is built, including fuselage and aisle
  // lights.
  if (!ground) return;
  engine::SceneObject* floor = &ground->Object();
  auto& scene = GetScene();
  // The authored renderer is the pattern for the copies; it draws nothing itself.
  ground->SetEnabled(false);
  // The carpet under the seats; aisle, wall and exit tiles are opaque.
  for (int x = 0; x < map.SizeX(); ++x) {
    for (int y = 0; y < map.SizeY(); ++y) {
      if (!dynamic_cast<PassengerSeatTile*>(map.GetGridField(x, y))) continue;
      floorCopies_.push_back(&SpriteCopy(
          scene, "Floor" + std::to_string(x) + "_" + std::to_string(y), floor, ground->sprite, BoardLayers::Floor,
          GridMath::GridToWorldPosition(static_cast<float>(x), static_cast<float>(y)), ground->size));
    }
  }
  const int color = static_cast<int>(map.Color());
  auto left = PickClamped(fuselageLeftSprites, color);
  auto right = PickClamped(fuselageRightSprites, color);
  // Distance from the centre of an outer column to the centre of the skin strip: half a cell plus
  // half a strip, or 0.75 cell widths. The strip then covers 0.5 to 1.0 cell widths from the
  // column's centre and touches the cell's edge.
  const float offset = (GridCellXSize + FuselageWidth) / 2.0f;
  // A little taller than a row, so no seam shows between rows.
  const engine::Vector2 fuselageSize{FuselageWidth, GridCellYSize * 1.012f};
  for (int y = 0; y < map.SizeY(); ++y) {
    const engine::Vector3 row = GridMath::GridToWorldPosition(0.0f, static_cast<float>(y));
    if (left) {
      floorCopies_.push_back(&SpriteCopy(scene, "FuselageLeft" + std::to_string(y), floor, left, BoardLayers::Fuselage,
                                         row - engine::Vector3{offset, 0.0f, 0.0f}, fuselageSize));
    }
    if (right) {
      floorCopies_.push_back(
          &SpriteCopy(scene, "FuselageRight" + std::to_string(y), floor, right, BoardLayers::Fuselage,
                      row + engine::Vector3{(map.SizeX() - 1) * GridCellXSize + offset, 0.0f, 0.0f}, fuselageSize));
    }
  }
  // The aisle lights: one copy of each authored light over every aisle cell.
  for (engine::SceneObject* lights : {gangwayActive, gangwayInactive}) {
    if (!lights) continue;
    auto* prototype = lights->GetComponent<engine::SpriteRenderer>();
    // A light object without a renderer or sprite has nothing to copy and is left as it is.
    if (!prototype || !prototype->sprite) continue;
    // The copies below are children of the light object, so LightAisle can switch a whole set by
    // activating or deactivating that one parent. Only the prototype's renderer is disabled here,
    // because deactivating the object would hide its copies too.
    prototype->SetEnabled(false);
    for (int x = 0; x < map.SizeX(); ++x) {
      for (int y = 0; y < map.SizeY(); ++y) {
        if (!dynamic_cast<GangwayMapTile*>(map.GetGridField(x, y))) continue;
        floorCopies_.push_back(&SpriteCopy(
            scene, "Lights" + std::to_string(x) + "_" + std::to_string(y), lights, prototype->sprite,
            prototype->sortingOrder, GridMath::GridToWorldPosition(static_cast<float>(x), static_cast<float>(y))));
      }
    }
  }
}

void MapView::PlaceExitMarkers(IMap& map) {
  std::vector<engine::Vector2> exits = map.GetExits(true);
  // Ordered by row, so the last exit belongs to the UP marker and the first to the DOWN marker.
  std::stable_sort(exits.begin(), exits.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  for (ExitMarkerView* marker : exitMarkers) {
    if (!marker) continue;
    engine::SceneObject& object = marker->Object();
    // Also keeps front() and back() below from being called on an empty list.
    if (exits.empty()) {
      object.SetActive(false);
      continue;
    }
    const bool up = marker->targetDoor == DoorControlDoor::UP;
    const engine::Vector2 exit = up ? exits.back() : exits.front();
    // With a single exit only the marker on its side shows (as the door buttons do).
    const bool visible = exits.size() > 1 || (up ? exit.y != 0.0f : exit.y == 0.0f);
    object.SetActive(visible);
    object.SetLocalPosition(GridMath::GridToWorldPosition(exit));
    auto* tile = dynamic_cast<ExitMapTile*>(map.GetGridField(ToCell(exit)));
    // A cell that holds no exit tile counts as open. Hidden markers get their state as well.
    marker->ShowState(tile && tile->Closed());
  }
}

engine::SceneObject* MapView::PlaceEntityView(IGridEntity& entity) {
  engine::SceneObject* view = Instantiate(entity.AssetId(), PassengerStartPosition);
  view->SetLocalPosition(GridMath::GridToWorldPosition(ToVector(entity.GridPosition())));
  // Tracked so that Clear removes it along with the views made by Load.
  entityViews_.push_back(view);
  return view;
}

void MapView::OnStartSimulationMode() { LightAisle(); }

// Destroys the tracked views and empties the containers. Authored objects such as the exit
// markers, the ground and the light parents stay, and the next Load uses them again.
void MapView::Clear(bool hideNow) {
  const auto drop = [hideNow](engine::SceneObject* view) {
    // Entries can be destroyed already: OnDestroyEntityView does not take a view out of
    // entityViews_.
    if (view->IsDestroyed()) return;
    // Hidden, so no frame shows the old board beside a new one.
    if (hideNow) view->SetActive(false);
    view->Destroy();
  };
  for (auto& [cell, view] : cells_) drop(view);
  cells_.clear();
  for (std::vector<engine::SceneObject*>* views : {&entityViews_, &floorCopies_}) {
    for (engine::SceneObject* view : *views) drop(view);
    views->clear();
  }
}

void MapView::OnRefreshMap() {
  IMap* map = gameModel_ ? gameModel_->ActiveMap() : nullptr;
  if (!map) return;
  // The old views go at the end of the frame; the map they observe is the
  // one rebuilt here, so it outlives them.
  Clear();
  Load(*map);
}

void MapView::LightAisle() {
  // Each light object carries its copies as children, so these two calls switch every aisle cell
  // at once.
  if (gangwayActive) gangwayActive->SetActive(true);
  if (gangwayInactive) gangwayInactive->SetActive(false);
}

void MapView::OnPlaceEntityView(const CoreGameSignals::PlaceEntityViewSignal& signal) {
  // Without an entity there is no view to hand over, so the callback is not called either.
  if (!signal.GridEntity) return;
  engine::SceneObject* view = PlaceEntityView(*signal.GridEntity);
  if (signal.Callback) signal.Callback(view);
}

void MapView::OnDestroyEntityView(const CoreGameSignals::DestroyEntityViewSignal& signal) {
  engine::SceneObject* view = signal.ViewObject;
  // A repeated request for a view that is already destroyed ends here.
  if (!view || view->IsDestroyed()) return;
  // A cart leaves the way a worn-out drink does: it fades first.
  if (auto* blocker = view->GetComponent<BlockerView>()) {
    blocker->FadeOutAndDestroy();
    return;
  }
  // Hidden first, since the object itself goes only at the end of the frame.
  view->SetActive(false);
  view->Destroy();
}

engine::SceneObject* MapView::CellView(int x, int y) const {
  auto it = cells_.find({x, y});
  // Callers get null both for a cell that has no view and for one whose view has been destroyed,
  // so they need just one check.
  return it == cells_.end() || it->second->IsDestroyed() ? nullptr : it->second;
}

std::vector<engine::SceneObject*> MapView::EntityViews() const {
  std::vector<engine::SceneObject*> alive;
  for (auto* view : entityViews_) {
    // The list keeps destroyed views until the next Clear, so they are filtered out here.
    if (!view->IsDestroyed()) alive.push_back(view);
  }
  return alive;
}
