/*
 * Ties component classes to the names that layout templates use for them and binds the board's
 * service in the container. Install is the full entry point: it binds BoardFreeBand and calls
 * RegisterComponents, which goes on to RegisterPhaseScreens and to the drag-and-drop and door
 * names. The registrations take no container, so they can also be made without Install.
 */
#include "board/BoardInstaller.h"

#include "board/input/BoardInputBindings.h"
#include "board/passenger/PassengerGridView.h"
#include "board/screens/ConsumableTrigger.h"
#include "board/screens/DisabledButtonMaterial.h"
#include "board/screens/EvaluationUIPresenter.h"
#include "board/screens/SimulationModeUIPresenter.h"
#include "board/screens/SimulationTickCounterPresenter.h"
#include "board/screens/SwapModeUIPresenter.h"
#include "board/views/AspectRatioFitter.h"
#include "board/views/BlockerView.h"
#include "board/views/BoardCoverBar.h"
#include "board/views/BoardFreeBand.h"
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
#include "engine/assets/Operations.h"
#include "engine/di/Container.h"

namespace BoardInstaller {

// The string is what a template refers to, so a class can be renamed freely as long as its string
// stays the same.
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
  // The template names of the two fitters leave out their Utility namespace.
  ComponentRegistry::Register<Utility::InGameCameraFitter>("InGameCameraFitter");
  ComponentRegistry::Register<Utility::ImageScreenFitter>("ImageScreenFitter");
  ComponentRegistry::Register<AspectRatioFitter>("AspectRatioFitter");
  ComponentRegistry::Register<CameraRenderTexture>("CameraRenderTexture");
  ComponentRegistry::Register<BoardCoverBar>("BoardCoverBar");
  // Registers component names only. The touch and drag-and-drop services are bound by
  // BoardInputBindings::Install, which has to be called separately.
  BoardInputBindings::RegisterComponents();
  RegisterPhaseScreens();
}

void RegisterPhaseScreens() {
  using engine::ComponentRegistry;
  using engine::Operations;
  ComponentRegistry::Register<SwapModeUIPresenter>("SwapModeUIPresenter");
  // Makes a method callable from a template binding written as class and operation, here
  // "SwapModeUIPresenter.StartSimulation". The compiler checks the member pointer but not the
  // string, so a renamed operation must be changed in the templates by hand.
  Operations<SwapModeUIPresenter>::Declare("StartSimulation", &SwapModeUIPresenter::StartSimulation);
  Operations<SwapModeUIPresenter>::Declare("Undo", &SwapModeUIPresenter::Undo);
  Operations<SwapModeUIPresenter>::Declare("Help", &SwapModeUIPresenter::Help);
  Operations<SwapModeUIPresenter>::Declare("OpenSettings", &SwapModeUIPresenter::OpenSettings);
  Operations<SwapModeUIPresenter>::Declare("SendDebugSimulationTick", &SwapModeUIPresenter::SendDebugSimulationTick);

  ComponentRegistry::Register<SimulationModeUIPresenter>("SimulationModeUIPresenter");
  Operations<SimulationModeUIPresenter>::Declare("OnToggleValueChange",
                                                 &SimulationModeUIPresenter::OnToggleValueChange);
  Operations<SimulationModeUIPresenter>::Declare("OpenSettings", &SimulationModeUIPresenter::OpenSettings);
  // Has a name but no operations, so it is registered without a Declare.
  ComponentRegistry::Register<SimulationTickCounterPresenter>("SimulationTickCounterPresenter");

  ComponentRegistry::Register<EvaluationUIPresenter>("EvaluationUIPresenter");
  Operations<EvaluationUIPresenter>::Declare("ReplayLevel", &EvaluationUIPresenter::ReplayLevel);
  Operations<EvaluationUIPresenter>::Declare("OpenShop", &EvaluationUIPresenter::OpenShop);
  Operations<EvaluationUIPresenter>::Declare("ExitLevel", &EvaluationUIPresenter::ExitLevel);
  ComponentRegistry::Register<DisabledButtonMaterial>("DisabledButtonMaterial");
  ComponentRegistry::Register<ConsumableTrigger>("ConsumableTrigger");
  Operations<ConsumableTrigger>::Declare("Tap", &ConsumableTrigger::Tap);
}

// The factory ignores its container argument because BoardFreeBand is built from nothing; the
// binding therefore does not depend on what else is bound.
void Install(engine::Container& container) {
  // The band of the screen the phase screens leave to the board.
  container.BindSingle<BoardFreeBand>([](engine::Container&) { return std::make_unique<BoardFreeBand>(); });
  RegisterComponents();
}

}  // namespace BoardInstaller
