// AirportUpgradePopUIPresenter: the upgrade pop-up. One toggle per building
// chooses the building shown: its picture now and after the next upgrade
// with their levels ("Lvl. 2" -> "Lvl. 3"), its name, the two upgrade
// buttons with their air-coin and gem prices, and for the coffee shop and
// the terminal (from level 1) their claim button. The hotel shows the
// energy it adds ("+ 2"), the tower the levels it opens.
//
// Refreshed on opening, on a toggle change, on every player-data update and
// after an upgrade. The selected building is the first toggle on in the
// order terminal, hotel, tower, coffee shop, hangar. A building at level 4
// is finished: "-" prices, no buttons, the finished text. Otherwise a
// button is usable when its currency covers the price and the account level
// meets the upgrade's requirement (else the requirement is shown). An
// upgrade makes both buttons unusable until the backend has answered; a
// raised level cross-fades the pictures with a burst.
//
// Template fields: the toggles `terminalToggle`, `hotelToggle`,
// `towerToggle`, `coffeeShopToggle`, `hangarToggle`; `terminalButton`,
// `coffeeShopButton` (TimerButtons); `hotelInfo`, `towerInfo`, `leftLabel`,
// `rightLabel`, `nameLabel`, `coinCost`, `gemCost`, `requirementText`
// (Texts); `leftImage`, `rightImage` (Images); `arrow`, `leftInfoButton`,
// `rightInfoButton`, `upgradeButtons`, `finishedText` (objects);
// `coinButton`, `gemButton` (Buttons); `burst` (ParticleSystem); the
// pictures by level `hotelSprites`, `hangarSprites`, `coffeeShopSprites`,
// `terminalSprites`, `towerSprites`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/util/ScopedConnection.h"
#include "signals/BackendSignals.h"
#include "signals/values/AirportBuilding.h"
#include "ui/popups/PopUpPresenter.h"

class ICatalogService;
class IInventoryService;
class IPlayerDataService;
class TimerButton;

class AirportUpgradePopUIPresenter final : public PopUpPresenter {
 public:
  static constexpr int LastLevel = 4;
  static constexpr double FadeOutSeconds = 0.5;
  static constexpr double FadeInSeconds = 1.5;

  AirportUpgradePopUIPresenter() : PopUpPresenter(PopUpEntry::SlideFromTop) {}

  // UISignals.ShowAirportUpgradePopUp: "tower", "hangar", "terminal",
  // "coffeeShop" or "hotel" switch that toggle on; any other text only refreshes.
  void Setup(const std::string& building);
  void Refresh();
  void OnToggleChanged(bool on);
  void UpgradeWithCoins() { Upgrade(false); }
  void UpgradeWithGems() { Upgrade(true); }
  void ShowLeftInfo() { ShowInfo(false); }
  void ShowRightInfo() { ShowInfo(true); }

  AirportBuilding Selected() const { return selected_; }
  engine::Button* CoinButton() const { return coinButton; }
  engine::Button* GemButton() const { return gemButton; }
  engine::Text* CoinCost() const { return coinCost; }
  engine::Text* GemCost() const { return gemCost; }
  engine::Text* LeftLabel() const { return leftLabel; }
  engine::Text* RightLabel() const { return rightLabel; }
  engine::Text* NameLabel() const { return nameLabel; }
  TimerButton* TerminalButton() const { return terminalButton; }
  TimerButton* CoffeeShopButton() const { return coffeeShopButton; }
  engine::Toggle* ToggleOf(AirportBuilding building) const;

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;

 private:
  const std::vector<engine::SpriteRef>& SpritesOf(AirportBuilding building) const;
  int LevelOf(AirportBuilding building) const;
  void Upgrade(bool gem);
  void PlayUpgradeEffect();
  void ShowInfo(bool right);
  void OnPlayerDataUpdateResult(const BackendSignals::PlayerDataUpdateResult& signal);

  IPlayerDataService* playerData_ = nullptr;
  IInventoryService* inventory_ = nullptr;
  ICatalogService* catalog_ = nullptr;

  engine::Toggle* terminalToggle = nullptr;
  engine::Toggle* hotelToggle = nullptr;
  engine::Toggle* towerToggle = nullptr;
  engine::Toggle* coffeeShopToggle = nullptr;
  engine::Toggle* hangarToggle = nullptr;
  TimerButton* terminalButton = nullptr;
  TimerButton* coffeeShopButton = nullptr;
  engine::Text* hotelInfo = nullptr;
  engine::Text* towerInfo = nullptr;
  engine::Text* leftLabel = nullptr;
  engine::Text* rightLabel = nullptr;
  engine::Text* nameLabel = nullptr;
  engine::Text* coinCost = nullptr;
  engine::Text* gemCost = nullptr;
  engine::Text* requirementText = nullptr;
  engine::Image* leftImage = nullptr;
  engine::Image* rightImage = nullptr;
  engine::SceneObject* arrow = nullptr;
  engine::SceneObject* leftInfoButton = nullptr;
  engine::SceneObject* rightInfoButton = nullptr;
  engine::SceneObject* upgradeButtons = nullptr;
  engine::SceneObject* finishedText = nullptr;
  engine::Button* coinButton = nullptr;
  engine::Button* gemButton = nullptr;
  engine::ParticleSystem* burst = nullptr;
  std::vector<engine::SpriteRef> hotelSprites;
  std::vector<engine::SpriteRef> hangarSprites;
  std::vector<engine::SpriteRef> coffeeShopSprites;
  std::vector<engine::SpriteRef> terminalSprites;
  std::vector<engine::SpriteRef> towerSprites;

  AirportBuilding selected_ = AirportBuilding::TERMINAL;
  bool upgrading_ = false;
  engine::ScopedConnection playerDataConnection_;
  engine::SequenceRef effect_;
};
