// AdsSignals: rewarded adverts. Delivery is by exact type, so a handler of
// one placement signal never receives a sibling.
#pragma once

#include <string>

struct AdsSignals {
  struct AAdsPlacement {
    explicit AAdsPlacement(std::string placementId) : PlacementId(std::move(placementId)) {}
    std::string PlacementId;
  };
  struct AdsPlacementIsReady : AAdsPlacement {
    using AAdsPlacement::AAdsPlacement;
  };
  struct AdsPlacementStarted : AAdsPlacement {
    using AAdsPlacement::AAdsPlacement;
  };
  struct AdsPlacementFinished : AAdsPlacement {
    using AAdsPlacement::AAdsPlacement;
  };
  struct AdsPlacementFailed : AAdsPlacement {
    using AAdsPlacement::AAdsPlacement;
  };
};
