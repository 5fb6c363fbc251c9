#pragma once
#include "simulation/GameModel.h"
