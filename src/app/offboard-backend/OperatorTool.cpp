#include "OperatorTool.h"

#include <charconv>
#include <map>
#include <optional>
#include <ostream>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "engine/util/DataDirectory.h"
#include "engine/device/FileDeviceIdentifier.h"

namespace OperatorTool {
namespace {

struct Options {
  std::string command;
  std::optional<std::filesystem::path> dataDirectory;
  std::filesystem::path contentDirectory = std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend";
  std::map<std::string, std::string> values;  // --player, --item, --currency, --amount, --key, --value
  std::string error;
};

Options Parse(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) {
      if (!options.command.empty()) {
        options.error = "unexpected argument: " + argument;
        return options;
      }
      options.command = argument;
      continue;
    }
    if (argument == "--help") {
      options.command = "help";
      continue;
    }
    if (i + 1 >= arguments.size()) {
      options.error = argument + " needs a value";
      return options;
    }
    const std::string& value = arguments[++i];
    if (argument == "--data-dir") {
      options.dataDirectory = value;
    } else if (argument == "--content-dir") {
      options.contentDirectory = value;
    } else if (argument == "--player" || argument == "--item" || argument == "--currency" || argument == "--amount" ||
               argument == "--key" || argument == "--value") {
      options.values[argument.substr(2)] = value;
    } else {
      options.error = "unknown option: " + argument;
      return options;
    }
  }
  if (options.command.empty() && options.error.empty()) options.error = "no command given";
  return options;
}

void PrintReport(const PlayerReport& report, std::ostream& out) {
  out << "player " << report.Player.PlayerId << " (custom id " << report.Player.CustomId << ")\n";
  out << "display name: " << report.Player.DisplayName.value_or("(none)") << "\n";
  out << "avatar: " << report.Player.AvatarUrl.value_or("(none)") << "\n";
  out << "balances:";
  for (const auto& [currency, amount] : report.Balances) out << " " << currency << " " << amount;
  out << "\nitems:" << (report.Items.empty() ? " (none)" : "") << "\n";
  for (const auto& item : report.Items) {
    out << "  " << item.ItemId << "  instance " << item.ItemInstanceId;
    if (item.RemainingUses) out << "  uses " << *item.RemainingUses;
    out << "\n";
  }
  out << "user data:" << (report.UserData.empty() ? " (none)" : "") << "\n";
  for (const auto& [key, data] : report.UserData) out << "  " << key << " = " << data.Value << "\n";
  out << "statistics:";
  for (const auto& [name, value] : report.Statistics) out << " " << name << " " << value;
  out << "\nfriends:";
  for (const auto& id : report.Friends) out << " " << id;
  out << "\n";
}

template <class T>
int Finish(const BackendOutcome<T>& outcome, std::ostream& err) {
  if (outcome.Ok()) return 0;
  err << "offboard-backend: " << outcome.Error.ErrorMessage << "\n";
  return 1;
}

}  // namespace

std::string Usage() {
  return "Usage: offboard-backend COMMAND [--data-dir DIR] [--content-dir DIR] [--player CUSTOM_ID]\n"
         "  inspect                         balances, items, user data, statistics and friends\n"
         "  grant --item ITEM_ID            grant one catalogue item (its bundle too)\n"
         "  grant --currency CODE --amount N   add (or, with a negative N, take) virtual currency\n"
         "  set-data --key KEY --value TEXT set one user-data value\n"
         "  reset                           back to a new player's balances, no items, no data\n"
         "  players                         list the accounts in the file\n"
         "The file is DIR/backend.sqlite (DIR as for the game: --data-dir, $OFFBOARD_DATA_DIR,\n"
         "$XDG_DATA_HOME/offboard, ~/.local/share/offboard). Without --player the command acts on\n"
         "the player of this device (DIR/device-id).\n";
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const Options options = Parse(arguments);
  if (!options.error.empty()) {
    err << "offboard-backend: " << options.error << "\n" << Usage();
    return 2;
  }
  if (options.command == "help") {
    out << Usage();
    return 0;
  }
  const std::filesystem::path dataDirectory = engine::ResolveDataDirectory(options.dataDirectory);
  const std::filesystem::path file = dataDirectory / "backend.sqlite";
  if (!std::filesystem::exists(file)) {
    err << "offboard-backend: no backend file at " << file.string() << "\n";
    return 1;
  }
  auto value = [&](const char* name) -> std::optional<std::string> {
    auto it = options.values.find(name);
    return it == options.values.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  try {
    const BackendContent content = BackendContent::LoadFromDirectory(options.contentDirectory);
    SqliteBackendStorage storage(file);
    const engine::SystemUtcClock clock;
    const ReceiptSigner receipts(ReceiptKey::Load(dataDirectory / "receipt.key"));
    BackendRules rules(storage, content, clock, receipts);

    if (options.command == "players") {
      storage.Transaction([&](IBackendTransaction& tx) {
        for (const auto& player : tx.Players()) {
          out << player.CustomId << "  " << player.PlayerId << "  " << player.DisplayName.value_or("") << "\n";
        }
      });
      return 0;
    }
    std::string player = value("player").value_or("");
    if (player.empty()) {
      if (!std::filesystem::exists(dataDirectory / engine::FileDeviceIdentifier::FileName)) {
        err << "offboard-backend: give --player CUSTOM_ID (this data directory has no device id)\n";
        return 2;
      }
      player = engine::FileDeviceIdentifier(dataDirectory).UniqueIdentifier();
    }

    if (options.command == "inspect") {
      auto report = rules.OperatorInspect(player);
      if (report.Ok()) PrintReport(*report.Value, out);
      return Finish(report, err);
    }
    if (options.command == "grant") {
      if (auto item = value("item")) {
        auto granted = rules.OperatorGrantItem(player, *item);
        if (granted.Ok()) out << "granted " << *item << "\n";
        return Finish(granted, err);
      }
      auto currency = value("currency");
      auto amountText = value("amount");
      int amount = 0;
      if (!currency || !amountText ||
          std::from_chars(amountText->data(), amountText->data() + amountText->size(), amount).ec != std::errc()) {
        err << "offboard-backend: grant needs --item ITEM_ID, or --currency CODE and a whole --amount N\n";
        return 2;
      }
      auto changed = rules.OperatorGrantCurrency(player, *currency, amount);
      if (changed.Ok()) out << *currency << " is now " << changed.Value->Balance << "\n";
      return Finish(changed, err);
    }
    if (options.command == "set-data") {
      auto key = value("key");
      auto text = value("value");
      if (!key || !text) {
        err << "offboard-backend: set-data needs --key KEY and --value TEXT\n";
        return 2;
      }
      auto set = rules.OperatorSetUserData(player, *key, *text);
      if (set.Ok()) out << "set " << *key << "\n";
      return Finish(set, err);
    }
    if (options.command == "reset") {
      auto reset = rules.OperatorReset(player);
      if (reset.Ok()) out << "reset " << player << "\n";
      return Finish(reset, err);
    }
    err << "offboard-backend: unknown command: " << options.command << "\n" << Usage();
    return 2;
  } catch (const std::exception& error) {
    err << "offboard-backend: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace OperatorTool
