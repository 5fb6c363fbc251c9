// AchievementSignals: counters that achievements follow.
#pragma once

// The three signals have the same shape, one integer each, so a handler tells the counters apart
// by signal type and not by content.
struct AchievementSignals {
  struct TotalStarsChangedSignal {
    explicit TotalStarsChangedSignal(int newAmmount) : NewAmmount(newAmmount) {}
    int NewAmmount;
  };
  struct BuildingUpgradedSignal {
    explicit BuildingUpgradedSignal(int newAmmount) : NewAmmount(newAmmount) {}
    int NewAmmount;
  };
  struct ItemsConsumedSignal {
    explicit ItemsConsumedSignal(int newAmmount) : NewAmmount(newAmmount) {}
    int NewAmmount;
  };
};
