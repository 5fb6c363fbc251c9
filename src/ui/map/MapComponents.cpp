/*
 * Binds the map's component classes to the names that layout templates use, and the methods their
 * controls may call to operation names. It has to run before a template naming them is
 * instantiated.
 */
#include "ui/map/MapComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "ui/map/LevelSelectPopUIPresenter.h"
#include "ui/map/LevelWidgetView.h"
#include "ui/map/LockWidget.h"
#include "ui/map/MapSelectionButtonPresenter.h"
#include "ui/map/MapSelectionUIPresenter.h"
#include "ui/map/ModuleView.h"

namespace MapComponents {

void RegisterComponents() {
  using engine::ComponentRegistry;
  using engine::Operations;

  ComponentRegistry::Register<MapSelectionUIPresenter>("MapSelectionUIPresenter");
  ComponentRegistry::Register<ModuleView>("ModuleView");
  ComponentRegistry::Register<LockWidget>("LockWidget");

  ComponentRegistry::Register<LevelWidgetView>("LevelWidgetView");
  // The name is declared per component type, so the selection button below can have its own
  // SelectMap.
  Operations<LevelWidgetView>::Declare("SelectMap", &LevelWidgetView::SelectMap);

  ComponentRegistry::Register<LevelSelectPopUIPresenter>("LevelSelectPopUIPresenter");
  Operations<LevelSelectPopUIPresenter>::Declare("StartLevel", &LevelSelectPopUIPresenter::StartLevel);
  // Close is inherited from the base pop-up and is declared here for this type, next to
  // StartLevel.
  Operations<LevelSelectPopUIPresenter>::Declare("Close", &LevelSelectPopUIPresenter::Close);

  ComponentRegistry::Register<MapSelectionButtonPresenter>("MapSelectionButtonPresenter");
  Operations<MapSelectionButtonPresenter>::Declare("SelectMap", &MapSelectionButtonPresenter::SelectMap);
}

}  // namespace MapComponents
