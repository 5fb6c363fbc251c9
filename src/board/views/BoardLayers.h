// BoardLayers: the sorting orders that give the board its draw order, back
// to front: floor and fuselage, cell tiles, cell overlays (glow, armrest,
// aisle lights, arrows, closed doors), modifiers and blockers, passengers
// (farther rows first, each shadow under its figure), icons, exit markers.
// A dragged passenger is lifted above all of them by its drawing order.
#pragma once

#include <cmath>

namespace BoardLayers {

inline constexpr int Floor = -1000;
inline constexpr int Fuselage = -990;
inline constexpr int Tile = -900;
inline constexpr int Overlay = -800;
inline constexpr int Modifier = -700;
inline constexpr int Blocker = -650;
// Passengers: PassengerBase minus 20 per world unit of height, so a higher
// row (farther back) is drawn first.
inline constexpr int PassengerBase = 2000;
inline constexpr int Icon = 5000;
inline constexpr int ExitMarker = 5500;

inline int PassengerOrder(float worldY) { return PassengerBase - static_cast<int>(std::lround(worldY * 20.0f)); }

}  // namespace BoardLayers
