// BackendOutcome: the answer of one backend rule, a result or an error.
#pragma once

#include <optional>
#include <utility>

#include "signals/values/BackendError.h"

template <class T>
struct BackendOutcome {
  std::optional<T> Value;
  BackendError Error;

  bool Ok() const { return Value.has_value(); }
  static BackendOutcome Success(T value) { return BackendOutcome{std::move(value), {}}; }
  static BackendOutcome Failure(BackendError error) { return BackendOutcome{std::nullopt, std::move(error)}; }
};
