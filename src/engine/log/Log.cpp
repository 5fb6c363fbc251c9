/*
 * Sends each message to stderr, if enabled and severe enough, and then to every installed sink.
 * Log's static methods share one mutex-guarded state. CapturingLogSink plugs into it by
 * registering an inner sink that stores entries, which its query methods then read as copies.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <iostream>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<ILogSink>> sinks;
  bool stderrEnabled = true;
  LogLevel stderrMinimum = LogLevel::Information;
};

// Built on first use, so logging works even from another file's static initializers; C++ makes
// this initialization thread-safe.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Information:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Information, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

// Copies the sinks and settings under the lock and writes after releasing it, so a sink may itself
// log or change the sink list without deadlocking. The shared pointers keep each sink alive until
// its write ends, which means a sink removed meanwhile can still receive this entry.
void Log::Write(LogLevel level, std::string_view message) {
  LogEntry entry{level, std::string(message)};
  std::vector<std::shared_ptr<ILogSink>> sinks;
  bool toStderr = false;
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    sinks = state.sinks;
    // Relies on LogLevel being declared in rising severity. The minimum applies to stderr alone;
    // sinks receive every level.
    toStderr = state.stderrEnabled && level >= state.stderrMinimum;
  }
  if (toStderr) {
    std::cerr << "[" << ToString(level) << "] " << entry.message << '\n';
  }
  for (auto& sink : sinks) sink->Write(entry);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(std::move(sink));
}

// Matches by pointer identity and removes every occurrence; an unknown sink is ignored.
void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.sinks, sink);
}

void Log::SetStderrEnabled(bool enabled) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
}

void Log::SetStderrMinimumLevel(LogLevel level) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrMinimum = level;
}

// Has its own mutex because Log::Write calls sinks without holding the log's lock, so several
// threads may append at once.
class CapturingLogSink::Sink final : public ILogSink {
 public:
  void Write(const LogEntry& entry) override {
    std::lock_guard lock(mutex);
    entries.push_back(entry);
  }
  mutable std::mutex mutex;
  std::vector<LogEntry> entries;
};

CapturingLogSink::CapturingLogSink() : sink_(std::make_shared<Sink>()) { Log::AddSink(sink_); }
// The log shares ownership of the inner sink, so without this removal it would go on collecting
// entries after the capture ends.
CapturingLogSink::~CapturingLogSink() { Log::RemoveSink(sink_); }

std::vector<LogEntry> CapturingLogSink::Entries() const {
  std::lock_guard lock(sink_->mutex);
  return sink_->entries;
}

std::vector<std::string> CapturingLogSink::Messages(LogLevel level) const {
  std::vector<std::string> result;
  for (const auto& entry : Entries()) {
    if (entry.level == level) result.push_back(entry.message);
  }
  return result;
}

// Matches a plain, case-sensitive substring within messages of exactly this level; an error does
// not count as a warning.
bool CapturingLogSink::Contains(LogLevel level, std::string_view fragment) const {
  const auto messages = Messages(level);
  return std::any_of(messages.begin(), messages.end(),
                     [&](const std::string& m) { return m.find(fragment) != std::string::npos; });
}

size_t CapturingLogSink::Count(LogLevel level) const { return Messages(level).size(); }

void CapturingLogSink::Clear() {
  std::lock_guard lock(sink_->mutex);
  sink_->entries.clear();
}

}  // namespace engine
