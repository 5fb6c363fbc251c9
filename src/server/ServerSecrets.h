// ServerSecrets: the keys a server keeps out of its code and its database:
// the key store receipts are checked with, and the operators' key for the
// operator endpoints. Several servers on one database share one file.
//
// Kept as JSON ({"receiptKey": "...", "operatorKey": "..."}); a missing
// file is made with fresh random keys and mode 0600 (owner only), through a
// temporary file and a rename so a half-written file is never read.
// $OFFBOARD_RECEIPT_KEY, when set, is the receipt key instead of the
// file's, so a game and its server can be given one key.
#pragma once

#include <filesystem>
#include <string>

struct ServerSecrets {
  std::string receiptKey;
  std::string operatorKey;

  // Throws std::runtime_error naming the file and the reason.
  static ServerSecrets LoadOrCreate(const std::filesystem::path& file);
};
