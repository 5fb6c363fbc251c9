/*
 * Ties the airport components and their callable methods to strings, so that they can be looked up
 * by name. Each class is registered first, followed by its operations.
 */
#include "ui/airport/AirportComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "ui/airport/AirportBuildingView.h"
#include "ui/airport/AirportUIPresenter.h"
#include "ui/airport/AirportUpgradeInfoPopUpUIPresenter.h"
#include "ui/airport/AirportUpgradePopUIPresenter.h"
#include "ui/airport/TimerButton.h"

namespace AirportComponents {

// The strings are separate literals: renaming a class or method in C++ does not change them, and
// whatever refers to the old string still expects it. A new method that should be reachable by
// name needs its own Declare line here.
void RegisterComponents() {
  using engine::ComponentRegistry;
  using engine::Operations;

  ComponentRegistry::Register<AirportUIPresenter>("AirportUIPresenter");
  Operations<AirportUIPresenter>::Declare("OpenAccountLevel", &AirportUIPresenter::OpenAccountLevel);
  Operations<AirportUIPresenter>::Declare("SelectMapView", &AirportUIPresenter::SelectMapView);

  ComponentRegistry::Register<AirportBuildingView>("AirportBuildingView");
  // The view's own `building` decides what is opened, so one operation without arguments serves
  // all the buildings.
  Operations<AirportBuildingView>::Declare("OpenUpgrade", &AirportBuildingView::OpenUpgrade);

  ComponentRegistry::Register<TimerButton>("TimerButton");
  Operations<TimerButton>::Declare("Claim", &TimerButton::Claim);

  ComponentRegistry::Register<AirportUpgradePopUIPresenter>("AirportUpgradePopUIPresenter");
  Operations<AirportUpgradePopUIPresenter>::Declare("Close", &AirportUpgradePopUIPresenter::Close);
  // Unlike the pop-up's other operations, this one has a handler that takes the toggle's new bool
  // value.
  Operations<AirportUpgradePopUIPresenter>::Declare("OnToggleChanged", &AirportUpgradePopUIPresenter::OnToggleChanged);
  Operations<AirportUpgradePopUIPresenter>::Declare("UpgradeWithCoins",
                                                    &AirportUpgradePopUIPresenter::UpgradeWithCoins);
  Operations<AirportUpgradePopUIPresenter>::Declare("UpgradeWithGems", &AirportUpgradePopUIPresenter::UpgradeWithGems);
  Operations<AirportUpgradePopUIPresenter>::Declare("ShowLeftInfo", &AirportUpgradePopUIPresenter::ShowLeftInfo);
  Operations<AirportUpgradePopUIPresenter>::Declare("ShowRightInfo", &AirportUpgradePopUIPresenter::ShowRightInfo);

  ComponentRegistry::Register<AirportUpgradeInfoPopUpUIPresenter>("AirportUpgradeInfoPopUpUIPresenter");
  Operations<AirportUpgradeInfoPopUpUIPresenter>::Declare("Close", &AirportUpgradeInfoPopUpUIPresenter::Close);
}

}  // namespace AirportComponents
