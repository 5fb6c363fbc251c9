/*
 * Registers the tab's presenter and its row by name; only the row declares an operation, Claim,
 * which takes its achievement and level from the row's own state.
 */
#include "ui/achievements/AchievementComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "ui/achievements/AchievementWidget.h"
#include "ui/achievements/AchievementsUIPresenter.h"

namespace AchievementComponents {

void RegisterComponents() {
  engine::ComponentRegistry::Register<AchievementsUIPresenter>("AchievementsUIPresenter");
  engine::ComponentRegistry::Register<AchievementWidget>("AchievementWidget");
  engine::Operations<AchievementWidget>::Declare("Claim", &AchievementWidget::Claim);
}

}  // namespace AchievementComponents
