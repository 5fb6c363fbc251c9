#include "ui/airport/AirportBuildingView.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "signals/ISignalBus.h"
#include "signals/UISignals.h"
#include "ui/airport/AirportBuildingNames.h"

engine::SpriteRef AirportBuildingView::SpriteFor(const std::vector<engine::SpriteRef>& sprites, int level) {
  if (sprites.empty()) return nullptr;
  const size_t index = level < 0 ? 0 : static_cast<size_t>(level);
  return sprites[std::min(index, sprites.size() - 1)];
}

void AirportBuildingView::ReadFields(engine::FieldReader& fields) {
  std::string name;
  if (fields.Read("building", name)) {
    if (auto parsed = AirportBuildingNames::FromEnumName(name)) building = *parsed;
  }
  fields.Ref("image", image);
  fields.AssetList("sprites", sprites);
  fields.Ref("levelText", levelText);
}

void AirportBuildingView::Inject(engine::Container& container) { signalBus_ = &container.Resolve<ISignalBus>(); }

void AirportBuildingView::Awake() {
  if (!image) image = Object().GetComponent<engine::Image>();
  SetLevel(level_);
}

void AirportBuildingView::SetLevel(int level) {
  level_ = level;
  if (image) image->sprite = SpriteFor(sprites, level);
  if (levelText) levelText->SetText("Lvl. " + std::to_string(level));
}

void AirportBuildingView::OpenUpgrade() {
  if (signalBus_)
    signalBus_->Fire(UISignals::ShowAirportUpgradePopUp(std::string(AirportBuildingNames::RequestName(building))));
}
