/*
 * Turns one command line into one change or look-up on player accounts, either in the local SQLite
 * file or on a server over HTTP. Run parses the arguments into Options, checks that the chosen
 * command has the values it needs, and then takes one of two paths. With --server, RunOnServer
 * posts the command as JSON and prints the answer; otherwise Run opens backend.sqlite and calls
 * BackendRules directly. Both paths share the report printer and the exit codes: 0 for success, 1
 * for a command that failed, 2 for a command line that cannot be run.
 */
#include "OperatorTool.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "backend/BackendContent.h"
#include "backend/BackendCrypto.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "backend/remote/BackendHttpConnection.h"
#include "engine/device/FileDeviceIdentifier.h"
#include "engine/util/DataDirectory.h"

namespace OperatorTool {
namespace {

// What Parse made of the command line. A non-empty error means parsing stopped early, so the other
// fields may be incomplete and Run looks at error first.
struct Options {
  std::string command;
  // Stays empty when --data-dir is not given, which leaves the choice of directory to
  // engine::ResolveDataDirectory.
  std::optional<std::filesystem::path> dataDirectory;
  std::filesystem::path contentDirectory = std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend";
  // --player, --item, --currency, --amount, --key, --value, --name, --stars, --friend, --avatar, --statistic
  std::map<std::string, std::string> values;
  bool friendsOnly = false;           // leaderboard --friends
  std::optional<std::string> server;  // a server's URL: the command runs there
  std::optional<std::filesystem::path> secretFile;
  std::string error;
};

// Walks the arguments once, left to right, and stops at the first one it cannot place. It only
// sorts them into Options; whether a command exists and has what it needs is checked in Run.
Options Parse(const std::vector<std::string>& arguments) {
  Options options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) {
      // Only one bare word is accepted, and it may stand before, between or after the options. In
      // "grant reset" the second word ends the parse with an error.
      if (!options.command.empty()) {
        options.error = "unexpected argument: " + argument;
        return options;
      }
      options.command = argument;
      continue;
    }
    // The two flags without a value must be handled before the check below, which would otherwise
    // demand a following argument. "inspect --help" ends up as the help command, since this
    // replaces the command already read.
    if (argument == "--help") {
      options.command = "help";
      continue;
    }
    if (argument == "--friends") {
      options.friendsOnly = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      options.error = argument + " needs a value";
      return options;
    }
    // Takes the next argument whatever it looks like and moves the index past it. That is how
    // "--amount -5" passes a negative number, and also why "--key --value" stores "--value" as the
    // key.
    const std::string& value = arguments[++i];
    if (argument == "--data-dir") {
      options.dataDirectory = value;
    } else if (argument == "--content-dir") {
      options.contentDirectory = value;
    } else if (argument == "--server") {
      options.server = value;
    } else if (argument == "--secret-file") {
      options.secretFile = value;
    } else if (argument == "--player" || argument == "--item" || argument == "--currency" || argument == "--amount" ||
               argument == "--key" || argument == "--value" || argument == "--name" || argument == "--stars" ||
               argument == "--friend" || argument == "--avatar" || argument == "--statistic") {
      // The key loses its two dashes, so "--player bob" is stored as values["player"]. An option
      // given twice keeps the last value.
      options.values[argument.substr(2)] = value;
    } else {
      options.error = "unknown option: " + argument;
      return options;
    }
  }
  if (options.command.empty() && options.error.empty()) options.error = "no command given";
  return options;
}

// Prints the report for inspect on both paths: from BackendRules for the local file, and rebuilt
// by ReportFrom for a server.
void PrintReport(const PlayerReport& report, std::ostream& out) {
  out << "player " << report.Player.PlayerId << " (custom id " << report.Player.CustomId << ")\n";
  out << "display name: " << report.Player.DisplayName.value_or("(none)") << "\n";
  out << "avatar: " << report.Player.AvatarUrl.value_or("(none)") << "\n";
  out << "balances:";
  for (const auto& [currency, amount] : report.Balances) out << " " << currency << " " << amount;
  out << "\nitems:" << (report.Items.empty() ? " (none)" : "") << "\n";
  for (const auto& item : report.Items) {
    out << "  " << item.ItemId << "  instance " << item.ItemInstanceId;
    // Uses are printed only for an item that carries a count, so a missing count is not shown as
    // 0.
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

// The names Run accepts besides help. A command added here also needs its own branch in Run and a
// line in Usage.
constexpr std::array<const char*, 9> Commands = {"inspect",       "grant",     "set-data", "reset",      "players",
                                                 "create-player", "set-stars", "befriend", "leaderboard"};
// What a server's operator endpoint runs (its create-player and leaderboard
// are its own: an account as a first login makes it, the top of a statistic).
constexpr std::array<const char*, 7> ServerCommands = {"inspect", "grant",         "set-data",   "reset",
                                                       "players", "create-player", "leaderboard"};

// Commands that only read: they open the file read-only and write nothing.
bool IsReadOnly(const std::string& command) {
  // Decides the access mode in which Run opens the storage, so a command that writes must not be
  // listed here.
  return command == "inspect" || command == "players" || command == "leaderboard";
}

void PrintLeaderboard(const std::vector<LeaderboardEntry>& entries, std::ostream& out) {
  if (entries.empty()) out << "(nobody ranked)\n";
  for (const auto& entry : entries) {
    // Position counts from 0, so the first entry prints as 1. An account without a display name is
    // shown by its player id.
    out << entry.Position + 1 << "  " << entry.DisplayName.value_or(entry.PlayerId) << "  level " << entry.StatValue
        << "  " << entry.PlayerId << "\n";
  }
}

// The whole text as a whole number, or nothing ("1e9", "12abc", " 7" are not).
std::optional<int> WholeNumber(const std::string& text) {
  int number = 0;
  // from_chars skips no leading space and reports where it stopped. "12abc" stops at the "a",
  // short of the end, and "99999999999" gives a range error, so both yield nothing; "-5" is
  // accepted, which lets grant take currency away.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// This device's custom id, read from the id file as it is (surrounding
// whitespace aside); the tool never makes, renames or rewrites the file.
std::optional<std::string> ReadDeviceId(const std::filesystem::path& dataDirectory) {
  std::ifstream in(dataDirectory / engine::FileDeviceIdentifier::FileName, std::ios::binary);
  // A missing file and one holding only whitespace both come back as nothing, and Run then asks
  // for --player.
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  std::string id = text.str();
  const auto isSpace = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  id.erase(id.begin(), std::find_if_not(id.begin(), id.end(), isSpace));
  // Searching from the back finds the last character that is not whitespace, and base() turns that
  // into the position just after it. With the front already trimmed, "ab \n" is cut to "ab".
  id.erase(std::find_if_not(id.rbegin(), id.rend(), isSpace).base(), id.end());
  if (id.empty()) return std::nullopt;
  return id;
}

// Turns the outcome of a BackendRules call into the exit code, printing the rule's own message on
// failure. Callers print their success line first, under their own Ok() check.
template <class T>
int Finish(const BackendOutcome<T>& outcome, std::ostream& err) {
  if (outcome.Ok()) return 0;
  err << "offboard-backend: " << outcome.Error.ErrorMessage << "\n";
  return 1;
}

}  // namespace

// The operator key for a server: $OFFBOARD_OPERATOR_KEY, else the server's secret file.
std::optional<std::string> OperatorKey(const Options& options, std::ostream& err) {
  // A variable that is set but empty counts as not set. When it holds a key, the secret file is
  // not opened at all.
  if (const char* key = std::getenv("OFFBOARD_OPERATOR_KEY"); key && *key) return std::string(key);
  if (!options.secretFile) {
    err << "offboard-backend: --server needs the operator key: $OFFBOARD_OPERATOR_KEY or --secret-file FILE\n";
    return std::nullopt;
  }
  std::ifstream in(*options.secretFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON gives a discarded value that is not an object. A missing
  // file, broken JSON and a missing or non-text key therefore all end in the one message below.
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!in || !json.is_object() || !json.contains("operatorKey") || !json["operatorKey"].is_string()) {
    err << "offboard-backend: " << options.secretFile->string() << " holds no \"operatorKey\"\n";
    return std::nullopt;
  }
  return json["operatorKey"].get<std::string>();
}

// Rebuilds the report from a server's inspect answer so that PrintReport can serve both paths. A
// missing field or a wrong type throws, and RunOnServer catches that as an unreadable answer.
PlayerReport ReportFrom(const nlohmann::json& json) {
  PlayerReport report;
  const auto& player = json.at("Player");
  report.Player.PlayerId = player.at("PlayerId").get<std::string>();
  report.Player.CustomId = player.at("CustomId").get<std::string>();
  // The field must be present but may be null; the name then stays empty and prints as "(none)".
  // The avatar works the same way.
  if (player.at("DisplayName").is_string()) report.Player.DisplayName = player["DisplayName"].get<std::string>();
  if (player.at("AvatarUrl").is_string()) report.Player.AvatarUrl = player["AvatarUrl"].get<std::string>();
  report.Balances = json.at("Balances").get<std::map<std::string, std::int64_t>>();
  for (const auto& item : json.at("Items")) {
    ItemInstance instance{item.at("ItemId").get<std::string>(), item.at("ItemInstanceId").get<std::string>(), {}};
    if (item.at("RemainingUses").is_number_integer()) instance.RemainingUses = item["RemainingUses"].get<int>();
    report.Items.push_back(instance);
  }
  // The answer is read as plain key and text pairs, so the second member of each record is filled
  // with 0. PrintReport uses only Value.
  for (const auto& [key, value] : json.at("UserData").items()) report.UserData[key] = {value.get<std::string>(), 0};
  report.Friends = json.at("Friends").get<std::vector<std::string>>();
  report.Statistics = json.at("Statistics").get<std::map<std::string, int>>();
  return report;
}

// Runs the command on the server through its operator endpoint.
int RunOnServer(const Options& options, const std::optional<int>& amount, std::ostream& out, std::ostream& err) {
  const auto key = OperatorKey(options, err);
  // Without a key nothing is sent, and the exit code is 2 because the command line or environment
  // has to change first.
  if (!key) return 2;
  nlohmann::json body{{"Command", options.command}};
  // Pairs of option name and JSON field. Only options that were given are copied, so the body
  // holds no empty placeholders; an option missing from this table, such as --name, does not reach
  // the server.
  const std::pair<const char*, const char*> fields[] = {{"player", "Player"},     {"item", "Item"},
                                                        {"currency", "Currency"}, {"key", "Key"},
                                                        {"value", "Value"},       {"statistic", "Statistic"}};
  for (const auto& [option, field] : fields) {
    if (auto it = options.values.find(option); it != options.values.end()) body[field] = it->second;
  }
  // Run sets the amount only for a currency grant, so an item grant sends none even if --amount
  // was typed.
  if (amount) body["Amount"] = *amount;
  BackendHttpConnection connection(*options.server);
  const auto answer = connection.Post("/v1/operator", body.dump(), *key);
  // Status 0 stands for no HTTP answer at all, and the body then carries the reason that is
  // printed.
  if (answer.status == 0) {
    err << "offboard-backend: the server at " << *options.server << " cannot be reached: " << answer.body << "\n";
    return 1;
  }
  // Parsed without exceptions because an error answer need not be JSON. Its "error" text is
  // printed if there is one, and the raw body otherwise.
  const auto json = nlohmann::json::parse(answer.body, nullptr, false);
  if (answer.status != 200) {
    err << "offboard-backend: " << (json.is_object() ? json.value("error", answer.body) : answer.body) << "\n";
    return 1;
  }
  // From here the status was 200, so the server has already run the command. An exception below
  // means only that its answer could not be printed, although the exit code is still 1.
  try {
    if (options.command == "players") {
      for (const auto& p : json.at("Players")) {
        out << p.at("CustomId").get<std::string>() << "  " << p.at("PlayerId").get<std::string>() << "  "
            << (p.at("DisplayName").is_string() ? p["DisplayName"].get<std::string>() : "") << "\n";
      }
    } else if (options.command == "leaderboard") {
      for (const auto& row : json.at("Leaderboard")) {
        out << row.at("Position").get<int>() + 1 << ". "
            << (row.at("DisplayName").is_string() ? row["DisplayName"].get<std::string>()
                                                  : row["PlayerId"].get<std::string>())
            << "  " << row.at("StatValue").get<int>() << "\n";
      }
    } else if (options.command == "create-player") {
      out << (json.at("NewlyCreated").get<bool>() ? "created " : "exists ") << json.at("PlayerId").get<std::string>()
          << "\n";
    } else if (options.command == "inspect") {
      PrintReport(ReportFrom(json), out);
    } else if (options.command == "grant") {
      // A Balance in the answer marks a currency grant. Without one, the item named on the command
      // line is reported.
      if (json.contains("Balance")) {
        out << json.at("VirtualCurrency").get<std::string>() << " is now " << json.at("Balance").get<int>() << "\n";
      } else {
        out << "granted " << options.values.at("item") << "\n";
      }
    } else if (options.command == "set-data") {
      // Here and for reset the text comes from the command line, since status 200 is all the
      // confirmation that is used.
      out << "set " << options.values.at("key") << "\n";
    } else {
      // What remains of ServerCommands is reset. A new server command needs a branch before this
      // one, or its success would be reported as a reset.
      out << "reset " << options.values.at("player") << "\n";
    }
  } catch (const std::exception& error) {
    err << "offboard-backend: the server's answer cannot be read: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

// Run prints this to out for help, and to err after a parse error or an unknown command. It ends
// with a newline because the callers add none.
std::string Usage() {
  return "Usage: offboard-backend COMMAND [--data-dir DIR] [--content-dir DIR] [--player CUSTOM_ID]\n"
         "                        [--server URL [--secret-file FILE]]\n"
         "  inspect                         balances, items, user data, statistics and friends\n"
         "  grant --item ITEM_ID            grant one catalogue item (its bundle too)\n"
         "  grant --currency CODE --amount N   add (or, with a negative N, take) virtual currency\n"
         "  set-data --key KEY --value TEXT set one user-data value\n"
         "  reset                           back to a new player's balances, no items, no data\n"
         "  players                         list the accounts in the file\n"
         "  create-player --player CUSTOM_ID --name NAME [--avatar AVATAR_ID]\n"
         "                                  a new player with that display name (and avatar)\n"
         "  set-stars --stars N             the player's progress: N stars on the first levels\n"
         "                                  (three a level) and the \"level\" statistic they give\n"
         "  befriend --friend CUSTOM_ID     the player and the other one on each other's friends list\n"
         "  leaderboard [--friends]         the \"level\" ranking, or only the player and friends\n"
         "The file is DIR/backend.sqlite (DIR as for the game: --data-dir, $OFFBOARD_DATA_DIR,\n"
         "$XDG_DATA_HOME/offboard, ~/.local/share/offboard). Without --player the command acts on\n"
         "the player of this device (DIR/device-id).\n"
         "With --server URL the command runs on that server (offboard-server) with the operator key\n"
         "($OFFBOARD_OPERATOR_KEY, else the server's --secret-file FILE): inspect, grant, set-data,\n"
         "reset and players (--player is then needed), and two of the server's own:\n"
         "  create-player --player CUSTOM_ID    make an account (as a first login would)\n"
         "  leaderboard --statistic NAME    the top 20 of a statistic\n";
}

// The checks run from general to specific: parsing, command name, values needed on both paths,
// then the server branch or the local checks. All of them come before any file is opened or
// request sent, so a refused command line changes nothing.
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
  if (std::find(Commands.begin(), Commands.end(), options.command) == Commands.end()) {
    err << "offboard-backend: unknown command: " << options.command << "\n" << Usage();
    return 2;
  }
  // Tells an option that was not given from one given as empty text. "--value ''" therefore
  // satisfies set-data and stores an empty string.
  auto value = [&](const char* name) -> std::optional<std::string> {
    auto it = options.values.find(name);
    return it == options.values.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  std::optional<int> amount;
  // An item takes precedence: with --item present, currency and amount are neither checked nor
  // used locally. Otherwise both are required, and an amount such as "1e9" counts as missing
  // because WholeNumber rejects it.
  if (options.command == "grant" && !value("item")) {
    if (auto text = value("amount")) amount = WholeNumber(*text);
    if (!value("currency") || !amount) {
      err << "offboard-backend: grant needs --item ITEM_ID, or --currency CODE and a whole --amount N\n";
      return 2;
    }
  }
  if (options.command == "set-data" && (!value("key") || !value("value"))) {
    err << "offboard-backend: set-data needs --key KEY and --value TEXT\n";
    return 2;
  }
  if (options.server) {
    if (std::find(ServerCommands.begin(), ServerCommands.end(), options.command) == ServerCommands.end()) {
      err << "offboard-backend: " << options.command << " works on this device's file only, not with --server\n";
      return 2;
    }
    // Needed because the fallback to this device's id applies only to the local file; on a server
    // the account must be named.
    const bool needsPlayer = options.command != "players" && options.command != "leaderboard";
    if (needsPlayer && !value("player")) {
      err << "offboard-backend: " << options.command << " on a server needs --player CUSTOM_ID\n";
      return 2;
    }
    // The local leaderboard always ranks "level", while on a server the statistic has to be
    // chosen.
    if (options.command == "leaderboard" && !value("statistic")) {
      err << "offboard-backend: leaderboard needs --statistic NAME\n";
      return 2;
    }
    return RunOnServer(options, amount, out, err);
  }
  if (options.command == "create-player" && (!value("player") || !value("name"))) {
    err << "offboard-backend: create-player needs --player CUSTOM_ID and --name NAME\n";
    return 2;
  }
  // Parsed before the file is opened, so the set-stars branch further down can rely on it holding
  // a number.
  std::optional<int> stars;
  if (options.command == "set-stars") {
    if (auto text = value("stars")) stars = WholeNumber(*text);
    if (!stars) {
      err << "offboard-backend: set-stars needs a whole --stars N\n";
      return 2;
    }
  }
  if (options.command == "befriend" && !value("friend")) {
    err << "offboard-backend: befriend needs --friend CUSTOM_ID\n";
    return 2;
  }
  const std::filesystem::path dataDirectory = engine::ResolveDataDirectory(options.dataDirectory);
  const std::filesystem::path file = dataDirectory / "backend.sqlite";
  // A new player may start a new file: the game's first run makes it the same way.
  if (options.command != "create-player" && !std::filesystem::exists(file)) {
    err << "offboard-backend: no backend file at " << file.string() << "\n";
    return 1;
  }
  // Must come before the storage is opened, because SQLite creates a missing file but not the
  // directories above it.
  if (options.command == "create-player") std::filesystem::create_directories(dataDirectory);
  // Content loading, storage and rules may throw; whatever does ends in the handler below as one
  // line of text and exit code 1.
  try {
    const BackendContent content = BackendContent::LoadFromDirectory(options.contentDirectory);
    SqliteBackendStorage storage(file, IsReadOnly(options.command) ? SqliteBackendStorage::Access::ReadOnly
                                                                   : SqliteBackendStorage::Access::ReadWrite);
    const engine::SystemUtcClock clock;
    // No operator command checks a store receipt, so the tool never reads
    // (or, when missing, makes) the game's receipt key.
    const ReceiptSigner receipts(BackendCrypto::RandomHex(32));
    BackendRules rules(storage, content, clock, receipts);

    // The commands up to the player lookup do not act on this device's player, so they also work
    // where there is no device-id file.
    if (options.command == "players") {
      storage.Transaction([&](IBackendTransaction& tx) {
        for (const auto& player : tx.Players()) {
          out << player.CustomId << "  " << player.PlayerId << "  " << player.DisplayName.value_or("") << "\n";
        }
      });
      return 0;
    }
    if (options.command == "leaderboard" && !options.friendsOnly) {
      // The null pointer asks for the ranking without a particular player; the --friends form
      // below passes the player's id instead.
      auto board = rules.OperatorLeaderboard("level", nullptr);
      if (board.Ok()) PrintLeaderboard(*board.Value, out);
      return Finish(board, err);
    }
    if (options.command == "create-player") {
      // Both values were checked above, so they can be dereferenced here. A missing --avatar is
      // passed on as empty text.
      auto created = rules.OperatorCreatePlayer(*value("player"), *value("name"), value("avatar").value_or(""));
      if (created.Ok()) {
        out << "created " << created.Value->CustomId << "  " << created.Value->PlayerId << "  "
            << created.Value->DisplayName.value_or("") << "\n";
      }
      return Finish(created, err);
    }
    // The branches below share this player: the one named, or else the one in the device-id file.
    // An empty --player counts as not given.
    std::string player = value("player").value_or("");
    if (player.empty()) {
      auto deviceId = ReadDeviceId(dataDirectory);
      if (!deviceId) {
        err << "offboard-backend: give --player CUSTOM_ID ("
            << (dataDirectory / engine::FileDeviceIdentifier::FileName).string() << " holds no device id)\n";
        return 2;
      }
      player = *deviceId;
    }

    if (options.command == "leaderboard") {
      auto board = rules.OperatorLeaderboard("level", &player);
      if (board.Ok()) PrintLeaderboard(*board.Value, out);
      return Finish(board, err);
    }
    if (options.command == "set-stars") {
      auto set = rules.OperatorSetStars(player, *stars);
      // Integer division, matching three stars a level: 7 stars print as level 2.
      if (set.Ok()) out << player << " has " << *stars << " stars, level " << *stars / 3 << "\n";
      return Finish(set, err);
    }
    if (options.command == "befriend") {
      auto made = rules.OperatorMakeFriends(player, *value("friend"));
      if (made.Ok()) out << player << " and " << *value("friend") << " are friends\n";
      return Finish(made, err);
    }
    if (options.command == "inspect") {
      auto report = rules.OperatorInspect(player);
      if (report.Ok()) PrintReport(*report.Value, out);
      return Finish(report, err);
    }
    if (options.command == "grant") {
      // The same order as the check near the top, where the item wins. Currency and amount are
      // dereferenced only when no item was given, the case in which that check required both.
      if (auto item = value("item")) {
        auto granted = rules.OperatorGrantItem(player, *item);
        if (granted.Ok()) out << "granted " << *item << "\n";
        return Finish(granted, err);
      }
      const std::string currency = *value("currency");
      auto changed = rules.OperatorGrantCurrency(player, currency, *amount);
      if (changed.Ok()) out << currency << " is now " << changed.Value->Balance << "\n";
      return Finish(changed, err);
    }
    if (options.command == "set-data") {
      const std::string key = *value("key");
      auto set = rules.OperatorSetUserData(player, key, *value("value"));
      if (set.Ok()) out << "set " << key << "\n";
      return Finish(set, err);
    }
    // Every other name in Commands has returned by now, so this is reset. A new command needs its
    // branch above this point, or it would fall through and reset the player.
    auto reset = rules.OperatorReset(player);
    if (reset.Ok()) out << "reset " << player << "\n";
    return Finish(reset, err);
  } catch (const std::exception& error) {
    err << "offboard-backend: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace OperatorTool
