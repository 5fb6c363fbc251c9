#include "board/BoardInstaller.h"

#include "board/input/BoardInputBindings.h"
#include "board/passenger/PassengerGridView.h"
#include "board/views/AspectRatioFitter.h"
#include "board/views/BlockerView.h"
#include "board/views/CameraRenderTexture.h"
#include "board/views/ExitMarkerView.h"
#include "board/views/GangwayTileView.h"
#include "board/views/ImageScreenFitter.h"
#include "board/views/InGameCameraFitter.h"
#include "board/views/MapTileModifierView.h"
#include "board/views/MapTileView.h"
#include "board/views/MapView.h"
#include "board/views/PassengerSeatTileView.h"
#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"

namespace BoardInstaller {

void RegisterComponents() {
  using engine::ComponentRegistry;
  engine::RegisterAnimationComponents();
  ComponentRegistry::Register<MapView>("MapView");
  ComponentRegistry::Register<MapTileView>("MapTileView");
  ComponentRegistry::Register<PassengerSeatTileView>("PassengerSeatTileView");
  ComponentRegistry::Register<GangwayTileView>("GangwayTileView");
  ComponentRegistry::Register<ExitMarkerView>("ExitMarkerView");
  ComponentRegistry::Register<MapTileModifierView>("MapTileModifierView");
  ComponentRegistry::Register<BlockerView>("BlockerView");
  ComponentRegistry::Register<PassengerGridView>("PassengerGridView");
  ComponentRegistry::Register<Utility::InGameCameraFitter>("InGameCameraFitter");
  ComponentRegistry::Register<Utility::ImageScreenFitter>("ImageScreenFitter");
  ComponentRegistry::Register<AspectRatioFitter>("AspectRatioFitter");
  ComponentRegistry::Register<CameraRenderTexture>("CameraRenderTexture");
  BoardInputBindings::RegisterComponents();
}

void Install(engine::Container& container) {
  (void)container;
  RegisterComponents();
}

}  // namespace BoardInstaller
