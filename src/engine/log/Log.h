// Log: the engine's one log, with three levels. Messages go to every installed
// sink; by default a single sink writes to stderr. Tests install a
// CapturingLogSink to read exactly what was logged (several messages are
// quoted literally by the game's rules).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Information, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string message;
};

class ILogSink {
 public:
  virtual ~ILogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

class Log final {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Sinks are shared so a scope guard can remove exactly the one it added.
  static void AddSink(std::shared_ptr<ILogSink> sink);
  static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
  // Lets quiet runs (tools, tests) turn off the default stderr sink.
  static void SetStderrEnabled(bool enabled);
  static void SetStderrMinimumLevel(LogLevel level);
};

// Collects entries while alive; installs itself on construction.
class CapturingLogSink final {
 public:
  CapturingLogSink();
  ~CapturingLogSink();
  CapturingLogSink(const CapturingLogSink&) = delete;
  CapturingLogSink& operator=(const CapturingLogSink&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
