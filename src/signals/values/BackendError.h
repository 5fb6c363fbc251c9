// BackendError: the backend's error record, carried by failure signals.
#pragma once

#include <string>

// The codes the backend answers with. 1016 and 1226 are the coupon codes the
// game's voucher rules test for; the others are this backend's own.
enum class BackendErrorCode : int {
  None = 0,
  ServiceUnavailable = 2,  // the backend cannot be reached (offline setting, storage closed)
  CouponNotFound = 1016,
  CouponAlreadyRedeemed = 1226,
  InvalidRequest = 1100,
  RequestTooLarge = 1101,
  NotAuthenticated = 1102,  // no ticket, or a ticket the backend never issued
  SessionExpired = 1103,
  AccountNotFound = 1104,
  CatalogVersionNotFound = 1105,
  ItemNotFound = 1106,
  StoreNotFound = 1107,
  PriceMismatch = 1108,
  InsufficientFunds = 1109,
  AmountOutOfRange = 1110,  // negative, zero, above the per-call limit, or an overflowing balance
  CurrencyNotAllowed = 1111,
  NotAContainer = 1112,
  NoRemainingUses = 1113,
  DisplayNameInvalid = 1114,
  DisplayNameTaken = 1115,
  PlayerNotFound = 1116,
  FriendAlreadyAdded = 1117,
  NotAFriend = 1118,
  LimitReached = 1119,
  StatisticNotAllowed = 1120,
  ReceiptInvalid = 1121,
  ReceiptAlreadyCredited = 1122,
  StorageFailure = 1123,      // the change was rolled back; nothing was applied
  AdvertLimitReached = 1124,  // the player's advert rewards of this UTC day are used up
};

struct BackendError {
  int ErrorCode = 0;
  std::string ErrorMessage;
  std::string ErrorReport;  // full report, written to the error log

  BackendErrorCode Code() const { return static_cast<BackendErrorCode>(ErrorCode); }

  static BackendError Make(BackendErrorCode code, std::string message, const std::string& operation = "") {
    BackendError error;
    error.ErrorCode = static_cast<int>(code);
    error.ErrorMessage = std::move(message);
    error.ErrorReport = (operation.empty() ? std::string() : operation + ": ") + error.ErrorMessage + " (error " +
                        std::to_string(error.ErrorCode) + ")";
    return error;
  }
};
