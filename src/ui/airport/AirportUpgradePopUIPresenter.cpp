/*
 * Runs the upgrade pop-up around one idea: the toggles hold the selection, and Refresh derives
 * everything shown from them, the player data, the catalog and the balances. Setup, a toggle
 * change and a player data update all end in Refresh, which also stores the building in
 * `selected_`. Upgrade and ShowInfo act on that stored building, so Refresh must have run before
 * them; Awake sees to that. During a request `upgrading_` keeps both buy buttons off, and a
 * successful one plays the fade that refreshes the view halfway.
 */
#include "ui/airport/AirportUpgradePopUIPresenter.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "services/ICatalogService.h"
#include "services/IInventoryService.h"
#include "services/IPlayerDataService.h"
#include "services/ItemCustomData.h"
#include "signals/UISignals.h"
#include "ui/airport/AirportBuildingNames.h"
#include "ui/airport/AirportBuildingView.h"
#include "ui/airport/TimerButton.h"

namespace {

// Gives 0 when the item has no price in that currency.
int Price(const CatalogItem& item, const char* currency) {
  auto it = item.VirtualCurrencyPrices.find(currency);
  return it == item.VirtualCurrencyPrices.end() ? 0 : static_cast<int>(it->second);
}

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void AirportUpgradePopUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("terminalToggle", terminalToggle);
  fields.Ref("hotelToggle", hotelToggle);
  fields.Ref("towerToggle", towerToggle);
  fields.Ref("coffeeShopToggle", coffeeShopToggle);
  fields.Ref("hangarToggle", hangarToggle);
  fields.Ref("terminalButton", terminalButton);
  fields.Ref("coffeeShopButton", coffeeShopButton);
  fields.Ref("hotelInfo", hotelInfo);
  fields.Ref("towerInfo", towerInfo);
  fields.Ref("leftLabel", leftLabel);
  fields.Ref("rightLabel", rightLabel);
  fields.Ref("nameLabel", nameLabel);
  fields.Ref("coinCost", coinCost);
  fields.Ref("gemCost", gemCost);
  fields.Ref("requirementText", requirementText);
  fields.Ref("leftImage", leftImage);
  fields.Ref("rightImage", rightImage);
  fields.Ref("arrow", arrow);
  fields.Ref("leftInfoButton", leftInfoButton);
  fields.Ref("rightInfoButton", rightInfoButton);
  fields.Ref("upgradeButtons", upgradeButtons);
  fields.Ref("finishedText", finishedText);
  fields.Ref("coinButton", coinButton);
  fields.Ref("gemButton", gemButton);
  fields.Ref("burst", burst);
  fields.AssetList("hotelSprites", hotelSprites);
  fields.AssetList("hangarSprites", hangarSprites);
  fields.AssetList("coffeeShopSprites", coffeeShopSprites);
  fields.AssetList("terminalSprites", terminalSprites);
  fields.AssetList("towerSprites", towerSprites);
}

void AirportUpgradePopUIPresenter::Inject(engine::Container& container) {
  PopUpPresenter::Inject(container);
  playerData_ = &container.Resolve<IPlayerDataService>();
  inventory_ = &container.Resolve<IInventoryService>();
  catalog_ = &container.Resolve<ICatalogService>();
}

void AirportUpgradePopUIPresenter::Awake() {
  PopUpPresenter::Awake();
  // Without injection there is no signal bus to connect to and no data to show.
  if (!Injected()) return;
  playerDataConnection_ = signalBus_->Connect(this, &AirportUpgradePopUIPresenter::OnPlayerDataUpdateResult);
  Refresh();
}

engine::Toggle* AirportUpgradePopUIPresenter::ToggleOf(AirportBuilding building) const {
  switch (building) {
    case AirportBuilding::HOTEL:
      return hotelToggle;
    case AirportBuilding::HANGAR:
      return hangarToggle;
    case AirportBuilding::COFFE_SHOP:
      return coffeeShopToggle;
    case AirportBuilding::TERMINAL:
      return terminalToggle;
    case AirportBuilding::TOWER:
      return towerToggle;
  }
  return nullptr;
}

// Returns a reference to the member list, not a copy. The tower leaves the switch to share the
// final return, so every path has a list to refer to.
const std::vector<engine::SpriteRef>& AirportUpgradePopUIPresenter::SpritesOf(AirportBuilding building) const {
  switch (building) {
    case AirportBuilding::HOTEL:
      return hotelSprites;
    case AirportBuilding::HANGAR:
      return hangarSprites;
    case AirportBuilding::COFFE_SHOP:
      return coffeeShopSprites;
    case AirportBuilding::TERMINAL:
      return terminalSprites;
    case AirportBuilding::TOWER:
      break;
  }
  return towerSprites;
}

int AirportUpgradePopUIPresenter::LevelOf(AirportBuilding building) const {
  const PlayerData* data = playerData_ ? playerData_->PlayerData() : nullptr;
  // Without player data each building counts as level 0.
  return data ? data->AirportProgress.Level(building) : 0;
}

// Selects the building by its request name, such as "coffeeShop". An unknown name leaves the
// toggles as they are, and Refresh then shows whichever is on.
void AirportUpgradePopUIPresenter::Setup(const std::string& building) {
  if (auto chosen = AirportBuildingNames::FromRequestName(building)) {
    if (engine::Toggle* toggle = ToggleOf(*chosen)) toggle->SetIsOn(true, false);
  }
  Refresh();
}

// The value is not needed, as Refresh reads all the toggles itself.
void AirportUpgradePopUIPresenter::OnToggleChanged(bool) { Refresh(); }

void AirportUpgradePopUIPresenter::OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult&) {
  Refresh();
}

// Sets both the shown and the hidden state of each part, so it can run again at any time and after
// any previous selection.
void AirportUpgradePopUIPresenter::Refresh() {
  if (!playerData_) return;
  auto isOn = [this](AirportBuilding building) {
    engine::Toggle* toggle = ToggleOf(building);
    // A toggle missing from the template counts as off.
    return toggle && toggle->IsOn();
  };
  // 1. The claim buttons of the timed buildings, from level 1.
  if (terminalButton)
    terminalButton->Object().SetActive(isOn(AirportBuilding::TERMINAL) && LevelOf(AirportBuilding::TERMINAL) > 0);
  if (coffeeShopButton) {
    coffeeShopButton->Object().SetActive(isOn(AirportBuilding::COFFE_SHOP) && LevelOf(AirportBuilding::COFFE_SHOP) > 0);
  }
  // 2. What the hotel and the tower give.
  if (hotelInfo) {
    hotelInfo->Object().SetActive(isOn(AirportBuilding::HOTEL));
    hotelInfo->SetText("+ " + std::to_string(inventory_->GetMaxEnergy() - 5));
  }
  if (towerInfo) {
    towerInfo->Object().SetActive(isOn(AirportBuilding::TOWER));
    towerInfo->SetText(std::to_string(playerData_->MaxLevels()));
  }
  // 3. The selected building, its pictures and levels.
  selected_ = AirportBuilding::TERMINAL;
  // The first toggle found on wins, in SelectionOrder; with none on, the terminal set above stays
  // selected.
  for (AirportBuilding building : AirportBuildingNames::SelectionOrder) {
    if (isOn(building)) {
      selected_ = building;
      break;
    }
  }
  const int level = LevelOf(selected_);
  const auto& sprites = SpritesOf(selected_);
  if (leftImage) leftImage->sprite = AirportBuildingView::SpriteFor(sprites, level);
  // With 5 sprites, level 3 has a next picture (4 < 5) and level 4 has none (5 < 5 fails). The
  // left picture is clamped to the last sprite instead, so it still shows something when the right
  // side is hidden.
  const bool hasNext = level + 1 < static_cast<int>(sprites.size());
  if (rightImage) {
    rightImage->sprite = hasNext ? sprites[static_cast<size_t>(level + 1)] : nullptr;
    rightImage->Object().SetActive(hasNext);
  }
  SetShown(arrow, hasNext);
  SetShown(rightInfoButton, hasNext);
  if (rightLabel) rightLabel->Object().SetActive(hasNext);
  // Labels count from 1: a building at level 0 reads "Lvl. 1" on the left and "Lvl. 2" on the
  // right.
  if (leftLabel) leftLabel->SetText("Lvl. " + std::to_string(level + 1));
  if (rightLabel) rightLabel->SetText("Lvl. " + std::to_string(level + 2));
  if (nameLabel) nameLabel->SetText(std::string(AirportBuildingNames::DisplayName(selected_)));

  // 4. A finished building.
  if (level >= LastLevel) {
    // There is no further upgrade to look up, so this branch sets the buttons and costs itself and
    // returns before the price step could turn them on again.
    if (coinButton) coinButton->SetInteractable(false);
    if (gemButton) gemButton->SetInteractable(false);
    if (coinCost) coinCost->SetText("-");
    if (gemCost) gemCost->SetText("-");
    SetShown(upgradeButtons, false);
    SetShown(finishedText, true);
    if (requirementText) requirementText->Object().SetActive(false);
    return;
  }
  // Undoes the finished state, which may be left from the building selected before.
  SetShown(upgradeButtons, true);
  SetShown(finishedText, false);

  // 5. The next upgrade's prices.
  const std::string itemId = std::string("upgrade_") + AirportBuildingName(selected_) + "_" + std::to_string(level + 1);
  // The id carries the level to reach, so a hangar at level 1 looks for "upgrade_HANGAR_2". If the
  // catalog has no such item, the costs read "-", both buttons stay off and the requirement is
  // hidden.
  const CatalogItem* item = catalog_->GetCatalogItembyId(itemId);
  const int coins = item ? Price(*item, "AC") : 0;
  const int gems = item ? Price(*item, "GM") : 0;
  const bool allowed = item && playerData_->HasUpgradeLevelRequirement(selected_);
  if (coinCost) coinCost->SetText(item ? std::to_string(coins) : "-");
  if (gemCost) gemCost->SetText(item ? std::to_string(gems) : "-");
  if (coinButton)
    coinButton->SetInteractable(!upgrading_ && allowed && inventory_->GetCurrencyValue(CurrencyType::AirCoin) >= coins);
  if (gemButton)
    gemButton->SetInteractable(!upgrading_ && allowed && inventory_->GetCurrencyValue(CurrencyType::Gem) >= gems);
  if (requirementText) {
    // Shown only when an upgrade exists and the account level is what holds it back; a balance
    // that is too low just disables the button.
    requirementText->Object().SetActive(item && !allowed);
    if (item) {
      requirementText->SetTerm("airport_upgrade_requirement",
                               {std::to_string(ItemCustomData::Of(*item).levelRequirement)});
    }
  }
}

// Buys the next level of the selected building with gems or coins. A second press while a request
// is running, or any press while the pop-up closes, does nothing.
void AirportUpgradePopUIPresenter::Upgrade(bool gem) {
  if (IsClosing() || upgrading_) return;
  engine::Button* pressed = gem ? gemButton : coinButton;
  // The operation can be called by name, so the button's own state is checked here too: this is
  // where the price and level limits set by Refresh take effect.
  if (pressed && !pressed->IsUsable()) return;
  upgrading_ = true;
  // Refresh is not called here, so the buttons are switched off by hand; later refreshes keep them
  // off through `upgrading_`.
  if (coinButton) coinButton->SetInteractable(false);
  if (gemButton) gemButton->SetInteractable(false);
  const int before = LevelOf(selected_);
  // Copied because the player may select another building before the answer comes.
  const AirportBuilding building = selected_;
  engine::SceneObject* root = &Object();
  playerData_->UpgradeBuilding(building, gem, [this, root, building, before] {
    // The pop-up may be gone by the time the answer comes, so this is checked before any member is
    // touched.
    if (root->IsDestroyed()) return;
    upgrading_ = false;
    // The callback gets no result, so success is read from the player data: a level that rose from
    // 1 to 2 plays the effect, an unchanged one just gets its buttons back through Refresh.
    if (LevelOf(building) > before) {
      PlayUpgradeEffect();
    } else {
      Refresh();
    }
  });
}

// Fades the pictures out, changes the content while they cannot be seen, then fades them in again.
// The buy buttons also stay off until the Refresh in the middle, unless another refresh comes
// first.
void AirportUpgradePopUIPresenter::PlayUpgradeEffect() {
  auto& tweens = GetEngine().Tweens();
  auto sequence = tweens.NewSequence();
  std::vector<engine::Image*> pictures;
  for (engine::Image* picture : {leftImage, rightImage}) {
    if (picture) pictures.push_back(picture);
  }
  for (engine::Image* picture : pictures) sequence->Insert(0.0, tweens.Fade(*picture, 0.0f, FadeOutSeconds));
  // Placed exactly where the fade-out ends, so the new sprites are not seen replacing the old
  // ones.
  sequence->InsertCallback(FadeOutSeconds, [this] {
    Refresh();
    if (burst) burst->Play();
  });
  for (engine::Image* picture : pictures) {
    auto fadeIn = tweens.Fade(*picture, 1.0f, FadeInSeconds);
    fadeIn->SetEase(engine::Ease::OutQuad);
    // Inserted at the same time as the callback, not appended, so both pictures fade in together.
    sequence->Insert(FadeOutSeconds, fadeIn);
  }
  effect_ = sequence;
}

// Opens the detail pop-up for the level on the left or the one after it. At level 2 the left
// button sends 2 and the right one 3, each with the sprite its side is showing, or none if that
// image is missing.
void AirportUpgradePopUIPresenter::ShowInfo(bool right) {
  if (IsClosing() || !signalBus_) return;
  const int level = LevelOf(selected_) + (right ? 1 : 0);
  engine::Image* picture = right ? rightImage : leftImage;
  signalBus_->Fire(UISignals::ShowAirportUpgradeDetailPopUp(selected_, picture ? picture->sprite : nullptr, level));
}
