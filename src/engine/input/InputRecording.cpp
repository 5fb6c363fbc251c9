/*
 * Writes input events as JSON lines and reads them back under strict limits. InputRecorder::Open
 * must succeed before Write has any effect; it puts the session header first, and ToJson then
 * shapes each event line. On the way back, Load opens the file and Read cuts it into lines,
 * passing each to SessionFromJson or FromJson. The first bad line refuses the whole recording.
 * EventsFor then hands out the stored events by frame.
 */
#include "engine/input/InputRecording.h"

#include <cerrno>
#include <limits>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

// ": <the system's reason>" for an errno, or nothing when there is none.
std::string Reason(int error) { return error == 0 ? std::string() : ": " + std::generic_category().message(error); }

// These names are the file format: FromJson compares against the same strings, so a change here
// must be made there too, and it makes existing recordings unreadable.
const char* TypeName(InputEvent::Type type) {
  switch (type) {
    case InputEvent::Type::PointerDown:
      return "down";
    case InputEvent::Type::PointerMove:
      return "move";
    case InputEvent::Type::PointerUp:
      return "up";
    case InputEvent::Type::Text:
      return "text";
    case InputEvent::Type::Key:
      return "key";
    case InputEvent::Type::Resize:
      return "resize";
    case InputEvent::Type::Clock:
      return "clock";
  }
  return "move";
}

const char* KeyName(Key key) {
  switch (key) {
    case Key::Backspace:
      return "backspace";
    case Key::Return:
      return "return";
    case Key::Escape:
      return "escape";
    case Key::Space:
      return "space";
    case Key::U:
      return "u";
    case Key::None:
      break;
  }
  return "none";
}

// Both members must be present as JSON integers; a seed written as 5.0 is refused. The seed is
// range-checked at 64 bits before it is narrowed, so 4294967296 is refused instead of becoming 0.
std::optional<SessionStart> SessionFromJson(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto seed = j.find("seed");
  const auto utcStart = j.find("utcStart");
  if (seed == j.end() || !seed->is_number_unsigned() || seed->get<std::uint64_t>() > UINT32_MAX) return std::nullopt;
  if (utcStart == j.end() || !utcStart->is_number_integer() || utcStart->get<std::int64_t>() <= 0) return std::nullopt;
  return SessionStart{static_cast<std::uint32_t>(seed->get<std::uint64_t>()), utcStart->get<std::int64_t>()};
}

}  // namespace

nlohmann::json ToJson(const InputEvent& e, std::uint64_t frame) {
  nlohmann::json j{{"frame", frame}, {"type", TypeName(e.type)}};
  switch (e.type) {
    case InputEvent::Type::Text:
      j["text"] = e.text;
      break;
    case InputEvent::Type::Key:
      j["key"] = KeyName(e.key);
      break;
    case InputEvent::Type::Clock:
      j["ticks"] = e.ticks;
      break;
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

// Checks each member's presence and type before reading it, because nlohmann's get throws on a
// type mismatch. Members that the event's type does not use are ignored.
std::optional<std::pair<std::uint64_t, InputEvent>> FromJson(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto member = [&j](const char* key) -> const nlohmann::json* {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
  };
  const nlohmann::json* frame = member("frame");
  const nlohmann::json* type = member("type");
  if (!frame || !frame->is_number_unsigned() || !type || !type->is_string()) return std::nullopt;
  const std::string& kind = type->get_ref<const std::string&>();
  InputEvent e;
  // Finite and within a screen far larger than any real one, so nothing that
  // handles the position meets an infinity.
  auto position = [&](double min, double max) -> bool {
    const nlohmann::json* x = member("x");
    const nlohmann::json* y = member("y");
    if (!x || !y || !x->is_number() || !y->is_number()) return false;
    const double px = x->get<double>();
    const double py = y->get<double>();
    // Phrased as "not inside" because every comparison with NaN is false, so a NaN is refused as
    // well.
    if (!(px >= min && px <= max && py >= min && py <= max)) return false;
    e.position = {static_cast<float>(px), static_cast<float>(py)};
    return true;
  };
  if (kind == "down" || kind == "move" || kind == "up") {
    e.type = kind == "down" ? InputEvent::Type::PointerDown
             : kind == "up" ? InputEvent::Type::PointerUp
                            : InputEvent::Type::PointerMove;
    const nlohmann::json* finger = member("finger");
    // Requiring an unsigned number rules out negative fingers, and the comparison at 64 bits keeps
    // the cast to int below from overflowing.
    if (!finger || !finger->is_number_unsigned() || finger->get<std::uint64_t>() > std::numeric_limits<int>::max() ||
        !position(-InputReplay::MaxCoordinate, InputReplay::MaxCoordinate)) {
      return std::nullopt;
    }
    e.finger = static_cast<int>(finger->get<std::uint64_t>());
  } else if (kind == "resize") {
    e.type = InputEvent::Type::Resize;
    if (!position(1.0, InputReplay::MaxScreenSide)) return std::nullopt;
  } else if (kind == "text") {
    e.type = InputEvent::Type::Text;
    const nlohmann::json* text = member("text");
    if (!text || !text->is_string()) return std::nullopt;
    e.text = text->get<std::string>();
  } else if (kind == "key") {
    e.type = InputEvent::Type::Key;
    const nlohmann::json* key = member("key");
    if (!key || !key->is_string()) return std::nullopt;
    const std::string& name = key->get_ref<const std::string&>();
    e.key = name == "backspace" ? Key::Backspace
            : name == "return"  ? Key::Return
            : name == "escape"  ? Key::Escape
            : name == "space"   ? Key::Space
            : name == "u"       ? Key::U
                                : Key::None;
    // Key::None stands for any unmatched name here, so "none", which KeyName can write, is refused
    // like an unknown key.
    if (e.key == Key::None) return std::nullopt;
  } else if (kind == "clock") {
    e.type = InputEvent::Type::Clock;
    const nlohmann::json* ticks = member("ticks");
    if (!ticks || !ticks->is_number_integer()) return std::nullopt;
    // Integers beyond the 64-bit range arrive as floats and are refused above.
    const std::int64_t delta = ticks->get<std::int64_t>();
    if (delta < -InputReplay::MaxClockJump || delta > InputReplay::MaxClockJump) return std::nullopt;
    e.ticks = delta;
  } else {
    return std::nullopt;
  }
  return std::make_pair(frame->get<std::uint64_t>(), e);
}

bool InputRecorder::Open(const std::filesystem::path& file, const SessionStart& session) {
  // Cleared so that Reason cannot report an error left over from an earlier, unrelated call.
  errno = 0;
  out_.open(file, std::ios::out | std::ios::trunc);
  if (!out_) {
    Log::Error("Cannot write the input recording " + file.string() + Reason(errno));
    return false;
  }
  const nlohmann::json header{{"session", {{"seed", session.seed}, {"utcStart", session.utcStart}}}};
  out_ << header.dump() << '\n';
  // Flushed here and after each event, so the lines written so far are not lost in the stream's
  // buffer if the process ends abruptly.
  out_.flush();
  return true;
}

void InputRecorder::Write(std::uint64_t frame, const InputEvent& event) {
  if (!out_.is_open()) return;
  out_ << ToJson(event, frame).dump() << '\n';
  out_.flush();
}

bool InputReplay::Load(const std::filesystem::path& file) {
  std::error_code status;
  // Checked first because on some systems a directory opens as a stream and fails only when read.
  // The error_code overload does not throw; if the check itself fails, the open below reports the
  // problem.
  if (std::filesystem::is_directory(file, status)) {
    Log::Error("Cannot read the input recording " + file.string() + ": it is a directory");
    return false;
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Cannot read the input recording " + file.string() + Reason(errno));
    return false;
  }
  return Read(in, file.string());
}

// Collects into local variables and assigns the members only at the end, so a refused recording
// leaves whatever was loaded before untouched. An empty stream is accepted and gives an active
// replay without events.
bool InputReplay::Read(std::istream& in, const std::string& name) {
  const auto refuse = [&name](const std::string& why) {
    Log::Error("Input recording " + name + ": " + why);
    return false;
  };
  std::multimap<std::uint64_t, InputEvent> events;
  std::optional<SessionStart> session;
  std::string line;
  std::size_t total = 0;
  int number = 0;
  // By hand rather than with getline, so neither a line nor the whole stream
  // (a device such as /dev/zero) is read beyond its cap.
  std::vector<char> chunk(64 * 1024);
  bool ended = false;
  while (!ended) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto count = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return refuse("cannot be read");
    // A short read means the stream is exhausted. A file of exactly 65536 bytes fills the first
    // chunk, so a second read returning 0 bytes ends the loop.
    ended = count < chunk.size();
    total += count;
    if (total > MaxBytes) return refuse("is larger than " + std::to_string(MaxBytes >> 20) + " MiB");
    // Goes one step past the last byte to finish a final line that has no newline. For a last
    // chunk "ab", steps 0 and 1 append the characters and step 2 ends the line. In earlier chunks
    // the extra step does nothing, and the partial line carries over into the next chunk.
    for (std::size_t i = 0; i <= count; ++i) {
      const bool lineEnds = i < count ? chunk[i] == '\n' : ended && !line.empty();
      if (i < count && !lineEnds) {
        line.push_back(chunk[i]);
        // A line of 65536 bytes passes and the next byte refuses it. The message adds 1 because
        // number counts only finished lines.
        if (line.size() > MaxLineBytes) {
          return refuse("line " + std::to_string(number + 1) + " is longer than " + std::to_string(MaxLineBytes >> 10) +
                        " KiB");
        }
        continue;
      }
      if (!lineEnds) continue;
      ++number;
      // Blank lines are skipped but still counted, so the numbers in messages match a text
      // editor's.
      if (line.find_first_not_of(" \t\r") != std::string::npos) {
        // With exceptions turned off, broken JSON gives a discarded value, which is not an object,
        // so FromJson refuses it.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        // A session start counts only once and before the first event. Later on, such a line is
        // treated as an event and refused unless it also has valid event members.
        if (events.empty() && !session && json.is_object() && json.contains("session")) {
          session = SessionFromJson(json["session"]);
          if (!session) return refuse("line " + std::to_string(number) + " is not a session start");
          line.clear();
          continue;
        }
        auto parsed = FromJson(json);
        if (!parsed) return refuse("line " + std::to_string(number) + " is not an input event");
        if (parsed->first > MaxFrame) {
          return refuse("line " + std::to_string(number) + " is at frame " + std::to_string(parsed->first) +
                        ", beyond frame " + std::to_string(MaxFrame) + " (a day at 30 frames per second)");
        }
        // A multimap keeps equal keys in insertion order, so events of one frame replay in file
        // order. The frames themselves need not ascend in the file.
        events.emplace(parsed->first, parsed->second);
      }
      line.clear();
    }
  }
  events_ = std::move(events);
  session_ = session;
  active_ = true;
  return true;
}

// Returns copies in recorded order, or an empty vector for a frame without events. Nothing is
// consumed, so a frame can be asked for again.
std::vector<InputEvent> InputReplay::EventsFor(std::uint64_t frame) const {
  std::vector<InputEvent> result;
  auto [first, last] = events_.equal_range(frame);
  for (auto it = first; it != last; ++it) result.push_back(it->second);
  return result;
}

}  // namespace engine
