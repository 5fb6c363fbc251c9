/*
 * Runs one operator command given as a JSON object and returns its result as JSON. Run reads the
 * command name, checks the fields that command needs, calls the matching rule and has Answer shape
 * the typed outcome into JSON. Bad input comes back as an InvalidRequest failure, and errors from
 * the rules pass through unchanged. No state is kept between calls.
 */
#include "server/OperatorCalls.h"

#include "backend/BackendRules.h"

namespace OperatorCalls {
namespace {

using nlohmann::json;

BackendOutcome<json> Failure(BackendError error) { return BackendOutcome<json>::Failure(std::move(error)); }
BackendOutcome<json> Refused(const std::string& message) {
  return Failure(BackendError::Make(BackendErrorCode::InvalidRequest, message, "operator"));
}

// A field of another type counts as missing, so "Key": 5 gives nullopt, while an empty string
// counts as present.
std::optional<std::string> Text(const json& body, const char* name) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Keeps the field in the answer as null when there is no value, so the shape of the answer stays
// the same.
json Optional(const std::optional<std::string>& value) { return value ? json(*value) : json(nullptr); }

json Items(const std::vector<ItemInstance>& items) {
  json list = json::array();
  for (const auto& item : items) {
    list.push_back({{"ItemId", item.ItemId},
                    {"ItemInstanceId", item.ItemInstanceId},
                    {"RemainingUses", item.RemainingUses ? json(*item.RemainingUses) : json(nullptr)}});
  }
  return list;
}

// Calls shape only on success, so the lambdas in Run can take the value for granted. A failure is
// rewrapped with its error intact, as the outcome's type changes from T to json.
template <class T, class Shape>
BackendOutcome<json> Answer(const BackendOutcome<T>& outcome, Shape shape) {
  if (!outcome.Ok()) return Failure(outcome.Error);
  return BackendOutcome<json>::Success(shape(*outcome.Value));
}

}  // namespace

BackendOutcome<json> Run(BackendRules& rules, const json& body) {
  if (!body.is_object()) return Refused("the body must be a JSON object");
  const auto command = Text(body, "Command");
  if (!command) return Refused("\"Command\" is missing");
  // This command and the leaderboard concern no single player, so they are handled before the
  // "Player" check.
  if (*command == "players") {
    return Answer(rules.OperatorPlayers(), [](const std::vector<PlayerRecord>& players) {
      json list = json::array();
      for (const auto& p : players)
        list.push_back({{"CustomId", p.CustomId}, {"PlayerId", p.PlayerId}, {"DisplayName", Optional(p.DisplayName)}});
      return json{{"Players", list}};
    });
  }
  if (*command == "leaderboard") {
    const auto statistic = Text(body, "Statistic");
    if (!statistic) return Refused("\"Statistic\" is missing");
    // An absent "Count" means 20 rows.
    const int count = body.value("Count", 20);
    return Answer(rules.OperatorLeaderboardTop(*statistic, count), [](const std::vector<LeaderboardEntry>& rows) {
      json list = json::array();
      for (const auto& row : rows) {
        list.push_back({{"Position", row.Position},
                        {"PlayerId", row.PlayerId},
                        {"DisplayName", Optional(row.DisplayName)},
                        {"StatValue", row.StatValue}});
      }
      return json{{"Leaderboard", list}};
    });
  }
  // Every command from here on needs a player. An unknown command without one is therefore
  // answered with the missing "Player" message, not the unknown command one.
  const auto player = Text(body, "Player");
  if (!player) return Refused("\"Player\" (a custom id) is missing");
  if (*command == "create-player") {
    // Uses the ordinary login call; NewlyCreated in the answer tells a new player from one that
    // already existed.
    return Answer(rules.LoginWithCustomId({*player, true}), [](const LoginResult& login) {
      return json{{"PlayerId", login.PlayerId}, {"NewlyCreated", login.NewlyCreated}};
    });
  }
  if (*command == "inspect") {
    return Answer(rules.OperatorInspect(*player), [](const PlayerReport& report) {
      json data = json::object();
      // Only the stored value of each entry is passed on. Starting from an empty object makes a
      // player without data show {} instead of null.
      for (const auto& [key, stored] : report.UserData) data[key] = stored.Value;
      return json{{"Player",
                   {{"PlayerId", report.Player.PlayerId},
                    {"CustomId", report.Player.CustomId},
                    {"DisplayName", Optional(report.Player.DisplayName)},
                    {"AvatarUrl", Optional(report.Player.AvatarUrl)}}},
                  {"Balances", report.Balances},
                  {"Items", Items(report.Items)},
                  {"UserData", data},
                  {"Friends", report.Friends},
                  {"Statistics", report.Statistics}};
    });
  }
  if (*command == "grant") {
    // "Item" takes precedence: when it is a string, any "Currency" and "Amount" in the same body
    // are ignored.
    if (auto item = Text(body, "Item")) {
      return Answer(rules.OperatorGrantItem(*player, *item), [](const std::vector<ItemInstance>& items) {
        return json{{"Items", Items(items)}};
      });
    }
    const auto currency = Text(body, "Currency");
    // The amount must be a JSON integer: 5 passes, while 5.0 and "5" are refused. Testing contains
    // first matters because operator[] on a const object requires the key to exist.
    if (!currency || !body.contains("Amount") || !body["Amount"].is_number_integer())
      return Refused("grant needs \"Item\", or \"Currency\" and a whole \"Amount\"");
    return Answer(rules.OperatorGrantCurrency(*player, *currency, body["Amount"].get<int>()),
                  [](const ModifyUserVirtualCurrencyResult& r) {
                    return json{{"VirtualCurrency", r.VirtualCurrency}, {"Balance", r.Balance}};
                  });
  }
  if (*command == "set-data") {
    const auto key = Text(body, "Key");
    const auto value = Text(body, "Value");
    if (!key || !value) return Refused("set-data needs \"Key\" and \"Value\"");
    // Success carries no data, so the answer is an empty object; reset below does the same.
    return Answer(rules.OperatorSetUserData(*player, *key, *value), [](const EmptyResult&) { return json::object(); });
  }
  if (*command == "reset") {
    return Answer(rules.OperatorReset(*player), [](const EmptyResult&) { return json::object(); });
  }
  return Refused("no operator command \"" + *command + "\"");
}

}  // namespace OperatorCalls
