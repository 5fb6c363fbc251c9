/*
 * Sets up touch input and drag-and-drop in two independent steps: Install binds the services,
 * RegisterComponents the template names. The factories resolve what they need when they run, not
 * when they are bound.
 */
#include "board/input/BoardInputBindings.h"

#include "assets/IAssetProvider.h"
#include "board/doors/DoorControlButton.h"
#include "board/input/Default2DPhysics.h"
#include "board/input/DragDropSystem.h"
#include "board/input/DraggableObject.h"
#include "board/input/DropContainer.h"
#include "board/input/TouchDispatcher.h"
#include "engine/Engine.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "engine/di/Container.h"
#include "engine/routines/IRoutineRunner.h"
#include "signals/ISignalBus.h"
#include "simulation/model/IGameModel.h"
#include "ui/IPopUpManager.h"

namespace BoardInputBindings {

void Install(engine::Container& container) {
  using engine::Container;
  container.BindSingle<TouchDispatcher>([](Container& c) {
    return std::make_unique<TouchDispatcher>(c.Resolve<ISignalBus>(), c.Resolve<engine::Engine>().Touch());
  });
  // Has the container run the dispatcher bound just above every frame.
  container.AddPerFrameEntry<TouchDispatcher>();
  // Bound under the interface I2DPhysics, which is how DragDropSystem below asks for it.
  container.BindSingle<I2DPhysics, Default2DPhysics>(
      [](Container& c) { return std::make_unique<Default2DPhysics>(c.Resolve<engine::Engine>().Physics()); });
  // Transient, so each resolve builds a new system, while the dispatcher and the physics queries
  // are shared.
  container.BindTransient<DragDropSystem>([](Container& c) {
    return std::make_unique<DragDropSystem>(c.Resolve<ISignalBus>(), c.Resolve<I2DPhysics>(), c.Resolve<IGameModel>(),
                                            c.Resolve<IPopUpManager>(), c.Resolve<engine::IRoutineRunner>(),
                                            c.Resolve<IAssetProvider>());
  });
}

void RegisterComponents() {
  engine::ComponentRegistry::Register<DraggableObject>("DraggableObject");
  engine::ComponentRegistry::Register<DropContainer>("DropContainer");
  engine::ComponentRegistry::Register<DoorControlButton>("DoorControlButton");
  // Must match the name in the template's button binding, "DoorControlButton.Press".
  engine::Operations<DoorControlButton>::Declare("Press", &DoorControlButton::Press);
}

}  // namespace BoardInputBindings
