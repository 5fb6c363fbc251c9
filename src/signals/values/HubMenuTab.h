#pragma once

// HubMenuPresenter.HubMenuTab: the hub's five tabs.
enum class HubMenuTab : int { SHOP = 0, AIRPORT = 1, LEADERBOARD = 2, INVENTORY = 3, ACHIEVEMENTS = 4 };
