#include "consumables/ConsumableFactory.h"

#include "consumables/effects/BeverageCartConsumable.h"
#include "consumables/effects/ClearSeat.h"
#include "consumables/effects/EnergyDrink.h"
#include "consumables/effects/FieldPriority.h"
#include "consumables/effects/Glue.h"
#include "consumables/effects/Headphones.h"
#include "consumables/effects/KeyCharacterToggle.h"
#include "consumables/effects/NoEffect.h"
#include "consumables/effects/Skates.h"
#include "consumables/effects/SplitGangway.h"
#include "consumables/effects/VIPTicket.h"

ConsumableFactory::ConsumableFactory(ISignalBus& signalBus, IGameModel& gameModel)
    : signalBus_(signalBus), gameModel_(gameModel) {}

std::unique_ptr<IConsumable> ConsumableFactory::CreateInstance(ConsumableType type) {
  switch (type) {
    case ConsumableType::ENERGY_DRINK:
      return std::make_unique<EnergyDrink>();
    case ConsumableType::SKATES:
      return std::make_unique<Skates>();
    case ConsumableType::HEADPHONES:
      return std::make_unique<Headphones>();
    case ConsumableType::VIP_TICKET:
      return std::make_unique<VIPTicket>(signalBus_);
    case ConsumableType::GLUE:
      return std::make_unique<Glue>();
    case ConsumableType::MOP:
    case ConsumableType::STEWARD:
      return std::make_unique<NoEffect>(type);
    case ConsumableType::BEVERAGE_CART:
      return std::make_unique<BeverageCartConsumable>(signalBus_, gameModel_);
    case ConsumableType::KEY_CHARACTER_TOGGLE:
      return std::make_unique<KeyCharacterToggle>();
    case ConsumableType::CLEAR_SEAT:
      return std::make_unique<ClearSeat>(signalBus_);
    case ConsumableType::FIELD_PRIORITY:
      return std::make_unique<FieldPriority>();
    case ConsumableType::SPLIT_GANGWAY:
      return std::make_unique<SplitGangway>(gameModel_, signalBus_);
    default:
      return nullptr;
  }
}
