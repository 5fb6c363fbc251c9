#pragma once

// The backend store id is the decimal text of the value ("0", "1", "2").
enum class StoreId : int { None = -1, GemStore = 0, AirCoinStore = 1, ItemStore = 2 };

enum class StorePurchaseState : int { None = 0, Started = 1, Succeeded = 2, Cancelled = 3, Failed = 4 };
