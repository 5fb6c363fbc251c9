// HubMenuTabNames: the hub tabs by the names written in the enumeration
// ("SHOP"), as templates name them, and the term keys of their captions.
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "signals/values/HubMenuTab.h"

namespace HubMenuTabNames {

inline const std::array<std::pair<std::string_view, HubMenuTab>, 5>& ByName() {
  static const std::array<std::pair<std::string_view, HubMenuTab>, 5> names{{
      {"SHOP", HubMenuTab::SHOP},
      {"AIRPORT", HubMenuTab::AIRPORT},
      {"LEADERBOARD", HubMenuTab::LEADERBOARD},
      {"INVENTORY", HubMenuTab::INVENTORY},
      {"ACHIEVEMENTS", HubMenuTab::ACHIEVEMENTS},
  }};
  return names;
}

// The English texts of these keys are the enumeration's names.
inline const char* Term(HubMenuTab tab) {
  switch (tab) {
    case HubMenuTab::SHOP:
      return "hub_tab_shop";
    case HubMenuTab::AIRPORT:
      return "hub_tab_airport";
    case HubMenuTab::LEADERBOARD:
      return "hub_tab_leaderboard";
    case HubMenuTab::INVENTORY:
      return "hub_tab_inventory";
    case HubMenuTab::ACHIEVEMENTS:
      return "hub_tab_achievements";
  }
  return "";
}

}  // namespace HubMenuTabNames
