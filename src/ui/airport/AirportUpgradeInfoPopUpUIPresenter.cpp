/*
 * Fills the detail pop-up with the translated texts and the picture of one building level.
 */
#include "ui/airport/AirportUpgradeInfoPopUpUIPresenter.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "ui/airport/AirportBuildingNames.h"

void AirportUpgradeInfoPopUpUIPresenter::ReadFields(engine::FieldReader& fields) {
  PopUpPresenter::ReadFields(fields);
  fields.Ref("headerText", headerText);
  fields.Ref("infoText", infoText);
  fields.Ref("buildingImage", buildingImage);
}

void AirportUpgradeInfoPopUpUIPresenter::Setup(AirportBuilding building, engine::SpriteRef buildingSprite, int level) {
  // Term keys count levels from 1 while `level` counts from 0: the hotel at level 2 gives
  // "Hotel_3".
  const std::string suffix = std::string(AirportBuildingNames::TermName(building)) + "_" + std::to_string(level + 1);
  if (headerText) headerText->SetTerm("airport_upgrade_" + suffix);
  if (infoText) infoText->SetTerm("airport_info_" + suffix);
  if (buildingImage) {
    buildingImage->sprite = std::move(buildingSprite);
    // Tests the stored sprite, since the parameter has been moved from; without a picture the
    // image is hidden.
    buildingImage->Object().SetActive(buildingImage->sprite != nullptr);
  }
}
