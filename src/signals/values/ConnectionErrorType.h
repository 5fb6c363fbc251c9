#pragma once

// The kind of a failed backend call.
enum class ConnectionErrorType : int {
  AUTHENTICATION = 0,
  PROFILE = 1,
  SHOP = 2,
  INVENTORY = 3,
  CATALOG = 4,
  AD = 5,
  FRIENDS = 6,
};
