// UISignals: screens and pop-ups.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/SceneForward.h"
#include "signals/values/AirportBuilding.h"
#include "signals/values/BackendError.h"
#include "signals/values/CatalogItem.h"
#include "signals/values/ConnectionErrorType.h"
#include "signals/values/HubMenuTab.h"
#include "signals/values/ShopProduct.h"
#include "signals/values/StoreId.h"

// Structs without fields carry no payload, the type itself being the message. Those with fields
// have no default constructor, so a sender has to supply each value.
struct UISignals {
  using Operation = std::function<void()>;

  struct OpenPanel {
    OpenPanel(HubMenuTab tab, StoreId shopTab) : Tab(tab), ShopTab(shopTab) {}
    HubMenuTab Tab;
    // Must be given even when Tab is not SHOP; StoreId::None (-1) is the value that names no
    // store.
    StoreId ShopTab;
  };
  struct ShowConfirmationPopUp {
    // Both actions have the same type, so swapping them still compiles: the confirming one comes
    // first, the cancelling one after the message.
    ShowConfirmationPopUp(Operation confirmationAction, std::string message, Operation cancelAction)
        : confirmationAction(std::move(confirmationAction)),
          message(std::move(message)),
          cancelAction(std::move(cancelAction)) {}
    // Can be empty, as std::function accepts nullptr; calling an empty one throws
    // std::bad_function_call, so test it before the call.
    Operation confirmationAction;
    std::string message;  // a localisation term key
    Operation cancelAction;
  };
  struct ShowLevelUp {
    explicit ShowLevelUp(Operation onCloseCallback) : OnCloseCallback(std::move(onCloseCallback)) {}
    Operation OnCloseCallback;
  };
  struct ShowSettingsPopUp {
    // Two bools told apart by position only: (true, false) means in game without pause.
    ShowSettingsPopUp(bool inGame, bool pause) : inGame(inGame), pause(pause) {}
    bool inGame;
    bool pause;
  };
  struct ShowShopPopUp {
    ShowShopPopUp(StoreId tab, bool pause) : tab(tab), pause(pause) {}
    StoreId tab;
    bool pause;
  };
  struct PopUpClosed {};
  struct ShowRewardsPopUp {};
  struct ShowEnergyPopUp {
    explicit ShowEnergyPopUp(Operation callback) : callback(std::move(callback)) {}
    Operation callback;
  };
  struct AudioSfxSignal {
    // The numbers are written out, so inserting an effect between two others leaves their values
    // unchanged.
    enum class SFX : int {
      CHARACTER_SWIPE = 0,
      CHARACTER_SWIPE_FAILED = 1,
      CLOSE_OPEN_DOOR = 2,
      ITEM_SWIPE = 3,
      ITEM_CLICK = 4,
      UNDO_MOVE = 5,
      BUTTON_CLICK = 6,
      OPEN_POPUP = 7,
      CLOSE_POPUP = 8,
      RECEIVE_REWARD = 9,
    };
    explicit AudioSfxSignal(SFX sfx) : sfx(sfx) {}
    SFX sfx;
  };
  // Has the payload and constructor arguments of ShowConfirmationPopUp but is a distinct type, so
  // code that selects by type can tell the two apart.
  struct ShowTutorialPopUp : ShowConfirmationPopUp {
    using ShowConfirmationPopUp::ShowConfirmationPopUp;
  };
  struct ShowAbortConfirmationPopUp : ShowConfirmationPopUp {
    using ShowConfirmationPopUp::ShowConfirmationPopUp;
  };
  struct ShowAccountLevelPopUp {};
  struct ShowInventoryItemInfoPopUp {
    // The member CatalogItem hides the type of the same name inside this struct, hence the leading
    // :: wherever the type is meant.
    explicit ShowInventoryItemInfoPopUp(::CatalogItem catalogItem) : CatalogItem(std::move(catalogItem)) {}
    ::CatalogItem CatalogItem;
  };
  struct ShowShopItemInfoPopUp {
    ShowShopItemInfoPopUp(::CatalogItem catalogItem, std::function<void(const ::CatalogItem&)> purchaseAction,
                          engine::SpriteRef currencySprite, unsigned price)
        : CatalogItem(std::move(catalogItem)),
          PurchaseAction(std::move(purchaseAction)),
          CurrencySprite(std::move(currencySprite)),
          Price(price) {}
    ::CatalogItem CatalogItem;
    // Takes the item as its argument, so the sender's callback need not capture a copy of its own.
    std::function<void(const ::CatalogItem&)> PurchaseAction;
    engine::SpriteRef CurrencySprite;
    // Separate from CatalogItem.VirtualCurrencyPrices, which holds base prices that a store
    // listing may differ from.
    unsigned Price;
  };
  struct ShowAirportUpgradePopUp {
    explicit ShowAirportUpgradePopUp(std::string building) : Building(std::move(building)) {}
    // Text here, whereas ShowAirportUpgradeDetailPopUp carries the enum.
    std::string Building;
  };
  struct ShowAvatarSelectionPopUp {};
  struct ShowNoConnectionSignal {
    ShowNoConnectionSignal(ConnectionErrorType error, ::BackendError backendError)
        : Error(error), BackendError(std::move(backendError)) {}
    // The kind of call that failed; the cause is in BackendError, for example SHOP together with
    // Code() ServiceUnavailable (2).
    ConnectionErrorType Error;
    ::BackendError BackendError;
  };
  struct ShowHintPopUp {};
  struct ShowAppEvaluationPopUp {};
  struct ReCenterMapSelectionSignal {};
  struct ShowRedeemVoucherPopUp {};
  struct ShowSelectItemInfoPopUp {
    ShowSelectItemInfoPopUp(::CatalogItem catalogItem, std::function<void(const ::CatalogItem&)> callback)
        : CatalogItem(std::move(catalogItem)), Callback(std::move(callback)) {}
    ::CatalogItem CatalogItem;
    // Receives the item by reference, so a callback that keeps it beyond the call must copy it.
    std::function<void(const ::CatalogItem&)> Callback;
  };
  struct ShowAirportUpgradeDetailPopUp {
    ShowAirportUpgradeDetailPopUp(AirportProgress::Building building, engine::SpriteRef buildingSprite, int level)
        : Building(building), BuildingSprite(std::move(buildingSprite)), Level(level) {}
    AirportProgress::Building Building;
    engine::SpriteRef BuildingSprite;
    // A copy made when the signal is built; later changes to AirportProgress do not reach it.
    int Level;
  };
  struct ShowAddFriendPopUp {};
  struct PlayPurchaseSuccessEffect {
    explicit PlayPurchaseSuccessEffect(ShopProduct product) : Product(std::move(product)) {}
    ShopProduct Product;
  };
  struct TriggerInventoryItemSelectionSignal {};
  // Of the three selection signals only this one carries data, and that is an id rather than the
  // CatalogItem record.
  struct OnInventoryItemSelectionSignal {
    explicit OnInventoryItemSelectionSignal(std::string id) : Id(std::move(id)) {}
    std::string Id;  // the chosen catalogue item id
  };
  struct CancelInventoryItemSelectionSignal {};
};
