// The name of a booster kind as the code spells it ("SKATES"), for the log;
// a value without a kind is written as its number.
#pragma once

#include <string>

#include "signals/values/ConsumableType.h"

std::string ConsumableTypeName(ConsumableType type);
