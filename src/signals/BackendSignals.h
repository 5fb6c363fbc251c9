// BackendSignals: the backend's results.
#pragma once

#include <string>
#include <vector>

#include "signals/values/CurrencyType.h"
#include "signals/values/ItemInstance.h"

struct PlayerData;

struct BackendSignals {
  struct PlayerAuthenticated {
    explicit PlayerAuthenticated(std::string sessionTicket) : SessionTicket(std::move(sessionTicket)) {}
    std::string SessionTicket;
  };
  struct CurrencyUpdate {
    CurrencyUpdate(CurrencyType type, int value) : Type(type), Value(value) {}
    CurrencyType Type;
    int Value;  // the new amount
  };
  struct ReloadLeaderboard {};
  struct InventoryUpdateRequest {};
  struct InventoryUpdateResult {
    explicit InventoryUpdateResult(std::vector<ItemInstance> inventory) : Inventory(std::move(inventory)) {}
    std::vector<ItemInstance> Inventory;
  };
  // The player data service's own record, not a copy: a screen that clears
  // LevelUnlocked or NewUnlocks clears them for good.
  struct PlayerDataUpdateResult {
    PlayerDataUpdateResult(::PlayerData& playerData, bool update) : PlayerData(playerData), Update(update) {}
    ::PlayerData& PlayerData;
    bool Update;
  };
  struct ItemCatalogLoaded {};
};
