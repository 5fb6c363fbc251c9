/*
 * Turns a booster kind into a new booster object and hands it the services its effect works
 * through. The factory keeps no booster: each call makes a separate one that the caller owns.
 * ConsumableSystem calls it on a selection and treats an empty result as a kind that cannot be
 * selected.
 */
#include "consumables/ConsumableFactory.h"

#include "consumables/effects/BeverageCartConsumable.h"
#include "consumables/effects/ClearSeat.h"
#include "consumables/effects/EnergyDrink.h"
#include "consumables/effects/FieldPriority.h"
#include "consumables/effects/Glue.h"
#include "consumables/effects/Headphones.h"
#include "consumables/effects/KeyCharacterToggle.h"
#include "consumables/effects/NoEffect.h"
#include "consumables/effects/PassengerSpawner.h"
#include "consumables/effects/Skates.h"
#include "consumables/effects/SplitGangway.h"
#include "consumables/effects/VIPTicket.h"

// Only references are stored, and they are passed on to the boosters, so the services must outlive
// the factory.
ConsumableFactory::ConsumableFactory(ISignalBus& signalBus, IGameModel& gameModel, IPassengerFactory& passengerFactory,
                                     const ICharacterDefinitionSource& characterDefinitions,
                                     IGridEntityTickManager& tickManager)
    : signalBus_(signalBus),
      gameModel_(gameModel),
      passengerFactory_(passengerFactory),
      characterDefinitions_(characterDefinitions),
      tickManager_(tickManager) {}

// Kinds built without arguments get no service and have only the tile given to Apply to work on;
// the others receive the bus, game model, tick manager or passenger services.
std::unique_ptr<IConsumable> ConsumableFactory::CreateInstance(ConsumableType type) {
  switch (type) {
    case ConsumableType::ENERGY_DRINK:
      return std::make_unique<EnergyDrink>();
    case ConsumableType::SKATES:
      return std::make_unique<Skates>();
    case ConsumableType::HEADPHONES:
      return std::make_unique<Headphones>();
    case ConsumableType::VIP_TICKET:
      return std::make_unique<VIPTicket>(signalBus_, tickManager_);
    case ConsumableType::GLUE:
      return std::make_unique<Glue>();
    case ConsumableType::MOP:
    case ConsumableType::STEWARD:
      // Two kinds share this class, so the type is passed in to tell them apart.
      return std::make_unique<NoEffect>(type);
    case ConsumableType::BEVERAGE_CART:
      return std::make_unique<BeverageCartConsumable>(signalBus_, gameModel_);
    case ConsumableType::KEY_CHARACTER_TOGGLE:
      return std::make_unique<KeyCharacterToggle>();
    case ConsumableType::CLEAR_SEAT:
      return std::make_unique<ClearSeat>(signalBus_, tickManager_);
    case ConsumableType::FIELD_PRIORITY:
      return std::make_unique<FieldPriority>();
    case ConsumableType::SPLIT_GANGWAY:
      return std::make_unique<SplitGangway>(gameModel_, signalBus_);
    case ConsumableType::EXTREME_FAST_PASSENGER_1:
    case ConsumableType::EXTREME_FAST_PASSENGER_2:
    case ConsumableType::EXTREME_FAST_PASSENGER_3:
    case ConsumableType::FAST_PASSENGER_1:
    case ConsumableType::FAST_PASSENGER_2:
    case ConsumableType::FAST_PASSENGER_3:
    case ConsumableType::SLOW_PASSENGER_1:
    case ConsumableType::SLOW_PASSENGER_2:
    case ConsumableType::SLOW_PASSENGER_3:
    case ConsumableType::EXTREME_SLOW_PASSENGER_1:
    case ConsumableType::EXTREME_SLOW_PASSENGER_2:
    case ConsumableType::EXTREME_SLOW_PASSENGER_3:
      // One class serves all twelve passenger kinds; the type passed in is the only argument that
      // differs between them.
      return std::make_unique<PassengerSpawner>(type, passengerFactory_, characterDefinitions_, gameModel_, signalBus_,
                                                tickManager_);
    // Catches EMPTY as well as numbers outside the enum, so callers must check for null before
    // using the result.
    default:
      return nullptr;
  }
}
