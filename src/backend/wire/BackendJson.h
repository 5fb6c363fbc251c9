// BackendJson: the JSON form of every backend request and result, the one
// wire format of the server and its clients. Both directions walk the same
// field lists, so a field is named once.
//
// Decoding is strict: a body that is not an object, a missing field (one
// that is not optional) or a field of the wrong type is refused with a
// WireError naming the field; unknown fields are ignored. Numbers must fit
// the field (an int field refuses 2^40 and 1.5).
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "backend/BackendRequests.h"
#include "signals/values/BackendError.h"

class WireError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace BackendJson {

// The deepest nesting of arrays and objects a body may have; the deepest
// real request has three levels.
inline constexpr int MaxDepth = 16;

// Parses `text` into a JSON value, refusing a body nested deeper than
// MaxDepth before it is parsed (so a hostile body costs no deep recursion).
nlohmann::json Parse(std::string_view text);

template <class T>
nlohmann::json Encode(const T& value);
template <class T>
T Decode(const nlohmann::json& json);

nlohmann::json EncodeError(const BackendError& error);
BackendError DecodeError(const nlohmann::json& json, const std::string& operation);

}  // namespace BackendJson
