/*
 * Read access to the item catalogue for services that need item data without knowing how it is
 * fetched.
 */
#pragma once

#include <string>
#include <vector>

#include "signals/values/CatalogItem.h"

class ICatalogService {
 public:
  virtual ~ICatalogService() = default;
  virtual const std::vector<CatalogItem>& CatalogItems() const = 0;
  // The first item with exactly that id, or null.
  virtual const CatalogItem* GetCatalogItembyId(const std::string& id) const = 0;
  // The list getters return copies, which stay usable after a reload.
  virtual std::vector<CatalogItem> GetCatalogItemsbyPrefix(const std::string& prefix) const = 0;
  virtual std::vector<CatalogItem> GetInventoryCatalogItems() const = 0;
  virtual std::vector<CatalogItem> GetAchievementsCatalogItems() const = 0;
  virtual int MaxLevelRewards() const = 0;
  // Starts a load; CatalogService announces its success with ItemCatalogLoaded.
  virtual void LoadCatalogItems() = 0;
};
