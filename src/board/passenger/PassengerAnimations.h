// The names of the passenger animation states, as the passenger templates
// author them.
#pragma once

namespace PassengerAnimations {

inline constexpr const char* IdleSit = "IDLE_SIT";
inline constexpr const char* StandUp = "STAND_UP";
inline constexpr const char* WalkLeft = "WALK_LEFT";
inline constexpr const char* WalkRight = "WALK_RIGHT";
inline constexpr const char* WalkUp = "WALK_UP";
inline constexpr const char* WalkDown = "WALK_DOWN";
inline constexpr const char* IdleBack = "IDLE_BACK";
inline constexpr const char* IdleFront = "IDLE_FRONT";

}  // namespace PassengerAnimations
