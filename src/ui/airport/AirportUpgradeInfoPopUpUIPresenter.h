// AirportUpgradeInfoPopUpUIPresenter: what a building level brings. The
// header is the translation of "airport_upgrade_" + N + "_" + (level + 1),
// the text that of "airport_info_" + N + "_" + (level + 1), N being "Hotel",
// "Hangar", "Restaurant" (the coffee shop), "Terminal" or "Tower"; the
// picture is the one the upgrade pop-up showed.
//
// Template fields: `headerText`, `infoText` (Texts), `buildingImage` (Image).
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "signals/values/AirportBuilding.h"
#include "ui/popups/PopUpPresenter.h"

class AirportUpgradeInfoPopUpUIPresenter final : public PopUpPresenter {
 public:
  AirportUpgradeInfoPopUpUIPresenter() : PopUpPresenter(PopUpEntry::SlideFromTop) {}

  void Setup(AirportBuilding building, engine::SpriteRef buildingSprite, int level);
  engine::Text* HeaderText() const { return headerText; }
  engine::Text* InfoText() const { return infoText; }

  void ReadFields(engine::FieldReader& fields) override;

 private:
  engine::Text* headerText = nullptr;
  engine::Text* infoText = nullptr;
  engine::Image* buildingImage = nullptr;
};
