// JsonSerializer: plain records to and from compact JSON text (no spaces),
// on nlohmann-json. A record declares its fields once with
// OFFBOARD_JSON_RECORD(Type, field, ...) after its definition, in the
// record's namespace; integers
// and enumerations are written as decimal numbers, booleans as true/false,
// nested records as objects. Reading keeps a field's default when the text
// lacks it, so older stored data stays readable after a field is added.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#define OFFBOARD_JSON_RECORD(Type, ...) NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

namespace engine {

class JsonFormatError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonSerializer final {
 public:
  template <class T>
  static std::string ToJson(const T& record) {
    const nlohmann::json document = record;
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  // Throws JsonFormatError naming what is wrong with the text.
  template <class T>
  static T FromJson(std::string_view text) {
    try {
      return nlohmann::json::parse(text).get<T>();
    } catch (const nlohmann::json::exception& error) {
      throw JsonFormatError(std::string("Cannot read JSON record: ") + error.what());
    }
  }

  // Leaves `record` untouched and returns false on bad text.
  template <class T>
  static bool TryFromJson(std::string_view text, T& record, std::string* error = nullptr) {
    try {
      record = FromJson<T>(text);
      return true;
    } catch (const JsonFormatError& failure) {
      if (error) *error = failure.what();
      return false;
    }
  }
};

}  // namespace engine
