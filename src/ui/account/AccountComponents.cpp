/*
 * Registers the level screen, its reward card and its double-reward pop-up, each with the
 * operations its buttons can bind.
 */
#include "ui/account/AccountComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "ui/account/AccountLevelUIPresenter.h"
#include "ui/account/LevelRewardWidget.h"
#include "ui/account/RewardPopUIPresenter.h"

namespace AccountComponents {

void RegisterComponents() {
  using engine::ComponentRegistry;
  using engine::Operations;

  // Only methods that take no argument from the layout are declared. ClaimLevel needs a level, so
  // it is not among them: a card's Claim reaches it through the callback the screen gave that
  // card.
  ComponentRegistry::Register<AccountLevelUIPresenter>("AccountLevelUIPresenter");
  Operations<AccountLevelUIPresenter>::Declare("Close", &AccountLevelUIPresenter::Close);
  Operations<AccountLevelUIPresenter>::Declare("ShowNext", &AccountLevelUIPresenter::ShowNext);
  Operations<AccountLevelUIPresenter>::Declare("ShowPrevious", &AccountLevelUIPresenter::ShowPrevious);

  ComponentRegistry::Register<LevelRewardWidget>("LevelRewardWidget");
  Operations<LevelRewardWidget>::Declare("Claim", &LevelRewardWidget::Claim);

  ComponentRegistry::Register<RewardPopUIPresenter>("RewardPopUIPresenter");
  Operations<RewardPopUIPresenter>::Declare("Close", &RewardPopUIPresenter::Close);
  Operations<RewardPopUIPresenter>::Declare("Claim", &RewardPopUIPresenter::Claim);
  Operations<RewardPopUIPresenter>::Declare("PlayAd", &RewardPopUIPresenter::PlayAd);
}

}  // namespace AccountComponents
