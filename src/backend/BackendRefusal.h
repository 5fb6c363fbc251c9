// BackendRefusal: how a rule refuses a request from inside its transaction.
// Thrown, it rolls the transaction back; the rule's runner turns it into the
// error answer with its code and message.
#pragma once

#include <string>

#include "signals/values/BackendError.h"

struct Refusal {
  BackendErrorCode code;
  std::string message;
};

[[noreturn]] inline void Refuse(BackendErrorCode code, std::string message) { throw Refusal{code, std::move(message)}; }
