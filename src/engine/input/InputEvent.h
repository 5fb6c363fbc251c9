// InputEvent: one raw input event as the drivers deliver it and recordings
// store it. Pointer positions are screen pixels from the lower-left corner;
// finger 0 is the mouse, touch fingers count from 1. Resize carries the new
// screen size in position. Clock moves the game's UTC clock on by `ticks`
// (100 ns each): the machine's clock followed after a pause, an automation
// step; as input, a replay moves the clock exactly as the session did.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

// Space and U are offboard-sim play's start and undo keys.
enum class Key { None, Backspace, Return, Escape, Space, U };

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Text, Key, Resize, Clock };

  Type type = Type::PointerMove;
  int finger = 0;
  Vector2 position;
  std::string text;
  engine::Key key = engine::Key::None;
  std::int64_t ticks = 0;

  friend bool operator==(const InputEvent&, const InputEvent&) = default;

  static InputEvent Down(int finger, Vector2 p) { return {Type::PointerDown, finger, p, {}, engine::Key::None}; }
  static InputEvent Move(int finger, Vector2 p) { return {Type::PointerMove, finger, p, {}, engine::Key::None}; }
  static InputEvent Up(int finger, Vector2 p) { return {Type::PointerUp, finger, p, {}, engine::Key::None}; }
  static InputEvent TextEntered(std::string t) { return {Type::Text, 0, {}, std::move(t), engine::Key::None}; }
  static InputEvent KeyPressed(engine::Key k) { return {Type::Key, 0, {}, {}, k}; }
  static InputEvent Resized(Vector2 size) { return {Type::Resize, 0, size, {}, engine::Key::None}; }
  static InputEvent ClockJumped(std::int64_t delta) { return {Type::Clock, 0, {}, {}, engine::Key::None, delta}; }
};

// One JSON object per event, with the frame it was handled in.
nlohmann::json ToJson(const InputEvent& event, std::uint64_t frame);
// nullopt when the line is not a valid event: a member missing or of the
// wrong type, an unknown type or key, a finger or position out of range.
std::optional<std::pair<std::uint64_t, InputEvent>> FromJson(const nlohmann::json& line);

}  // namespace engine
