// ShopStoreServices: what every store works with.
#pragma once

#include "backend/IBackendClient.h"
#include "engine/device/ILocalization.h"
#include "services/ICatalogService.h"
#include "signals/ISignalBus.h"

struct ShopStoreServices {
  ISignalBus& signalBus;
  IBackendClient& backend;
  const ICatalogService& catalog;
  const engine::ILocalization& localization;  // translates the catalogue's names and descriptions
};
