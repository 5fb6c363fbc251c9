// OperatorCalls: the operators' commands (offboard-backend --server) as one
// endpoint, POST /v1/operator, for the holder of the operator key only.
// The body names the command and its values ({"Command": "grant",
// "Player": CUSTOM_ID, "Currency": "AC", "Amount": 10}); the answer is the
// command's result as JSON, or a backend error.
#pragma once

#include <nlohmann/json.hpp>

#include "backend/BackendOutcome.h"

class BackendRules;

namespace OperatorCalls {
BackendOutcome<nlohmann::json> Run(BackendRules& rules, const nlohmann::json& body);
}
