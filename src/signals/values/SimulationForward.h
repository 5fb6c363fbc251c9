// Forward declarations of the simulation's interfaces, for records (such as
// signals) that refer to them by pointer.
#pragma once

#include <memory>

class IMap;
class IMapTile;
class IGridEntity;
class IEvaluationResults;
