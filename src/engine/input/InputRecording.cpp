#include "engine/input/InputRecording.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

const char* TypeName(InputEvent::Type type) {
  switch (type) {
    case InputEvent::Type::PointerDown: return "down";
    case InputEvent::Type::PointerMove: return "move";
    case InputEvent::Type::PointerUp: return "up";
    case InputEvent::Type::Text: return "text";
    case InputEvent::Type::Key: return "key";
    case InputEvent::Type::Resize: return "resize";
  }
  return "move";
}

const char* KeyName(Key key) {
  switch (key) {
    case Key::Backspace: return "backspace";
    case Key::Return: return "return";
    case Key::Escape: return "escape";
    case Key::Space: return "space";
    case Key::U: return "u";
    case Key::None: break;
  }
  return "none";
}

}  // namespace

nlohmann::json ToJson(const InputEvent& e, std::uint64_t frame) {
  nlohmann::json j{{"frame", frame}, {"type", TypeName(e.type)}};
  switch (e.type) {
    case InputEvent::Type::Text: j["text"] = e.text; break;
    case InputEvent::Type::Key: j["key"] = KeyName(e.key); break;
    case InputEvent::Type::Resize:
      j["x"] = e.position.x;
      j["y"] = e.position.y;
      break;
    default:
      j["finger"] = e.finger;
      j["x"] = e.position.x;
      j["y"] = e.position.y;
  }
  return j;
}

std::optional<std::pair<std::uint64_t, InputEvent>> FromJson(const nlohmann::json& j) {
  if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_unsigned() || !j.contains("type") ||
      !j["type"].is_string()) {
    return std::nullopt;
  }
  const std::string type = j["type"];
  InputEvent e;
  auto position = [&]() -> bool {
    if (!j.contains("x") || !j.contains("y") || !j["x"].is_number() || !j["y"].is_number()) return false;
    e.position = {j["x"].get<float>(), j["y"].get<float>()};
    return true;
  };
  if (type == "down" || type == "move" || type == "up") {
    e.type = type == "down" ? InputEvent::Type::PointerDown
             : type == "up" ? InputEvent::Type::PointerUp
                            : InputEvent::Type::PointerMove;
    if (!j.contains("finger") || !j["finger"].is_number_integer() || !position()) return std::nullopt;
    e.finger = j["finger"];
  } else if (type == "resize") {
    e.type = InputEvent::Type::Resize;
    if (!position()) return std::nullopt;
  } else if (type == "text") {
    e.type = InputEvent::Type::Text;
    if (!j.contains("text") || !j["text"].is_string()) return std::nullopt;
    e.text = j["text"];
  } else if (type == "key") {
    e.type = InputEvent::Type::Key;
    const std::string key = j.value("key", "");
    e.key = key == "backspace" ? Key::Backspace
            : key == "return"  ? Key::Return
            : key == "escape"  ? Key::Escape
            : key == "space"   ? Key::Space
            : key == "u"       ? Key::U
                               : Key::None;
    if (e.key == Key::None) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return std::make_pair(j["frame"].get<std::uint64_t>(), e);
}

bool InputRecorder::Open(const std::filesystem::path& file) {
  out_.open(file, std::ios::out | std::ios::trunc);
  if (!out_) {
    Log::Error("Cannot write the input recording " + file.string());
    return false;
  }
  return true;
}

void InputRecorder::Write(std::uint64_t frame, const InputEvent& event) {
  if (!out_.is_open()) return;
  out_ << ToJson(event, frame).dump() << '\n';
  out_.flush();
}

bool InputReplay::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::Error("Cannot read the input recording " + file.string());
    return false;
  }
  std::multimap<std::uint64_t, InputEvent> events;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto parsed = FromJson(nlohmann::json::parse(line, nullptr, false));
    if (!parsed) {
      Log::Error("Input recording " + file.string() + ": line " + std::to_string(number) + " is not an input event");
      return false;
    }
    events.emplace(parsed->first, parsed->second);
  }
  events_ = std::move(events);
  active_ = true;
  return true;
}

std::vector<InputEvent> InputReplay::EventsFor(std::uint64_t frame) const {
  std::vector<InputEvent> result;
  auto [first, last] = events_.equal_range(frame);
  for (auto it = first; it != last; ++it) result.push_back(it->second);
  return result;
}

}  // namespace engine
