// JsonHelper: arrays stored as JSON wrap them in an object with one member,
// {"array":[...]}, written without spaces. Elements use their JSON form:
// numbers, enumerations as their numeric value, booleans, strings, records
// through their to_json/from_json.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class JsonHelper final {
 public:
  template <class T>
  static std::string ToJsonArray(const std::vector<T>& array) {
    nlohmann::json wrapper = nlohmann::json::object();
    wrapper["array"] = nlohmann::json::array();
    for (const auto& element : array) wrapper["array"].push_back(Element(element));
    return wrapper.dump();
  }

  // Throws nlohmann::json::exception when the text is not such a wrapper or
  // an element has the wrong type.
  template <class T>
  static std::vector<T> GetJsonArray(const std::string& text) {
    const auto wrapper = nlohmann::json::parse(text);
    const auto& array = wrapper.at("array");
    if (!array.is_array()) throw nlohmann::json::type_error::create(302, "\"array\" is not a JSON array", &array);
    std::vector<T> result;
    result.reserve(array.size());
    for (const auto& element : array) {
      if constexpr (std::is_enum_v<T>) {
        result.push_back(static_cast<T>(element.get<std::underlying_type_t<T>>()));
      } else {
        result.push_back(element.get<T>());
      }
    }
    return result;
  }

 private:
  template <class T>
  static nlohmann::json Element(const T& value) {
    if constexpr (std::is_enum_v<T>) {
      return static_cast<std::underlying_type_t<T>>(value);
    } else {
      return value;
    }
  }
};
