/*
 * Checks an address, starts the opener program with it and returns without waiting for that
 * program to finish. Process ids of started openers stay in running_ until they are reaped, which
 * OpenUrl does before each new start and the destructor does once more. A true result means that
 * the program started, not that it opened the address.
 */
#include "engine/device/SpawnUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {
namespace {

// The prefix must be lower case, since only the text is lowered.
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

SpawnUrlOpener::SpawnUrlOpener(std::string program) : program_(std::move(program)) {}

SpawnUrlOpener::~SpawnUrlOpener() { ReapFinished(); }

bool SpawnUrlOpener::IsOpenableUrl(const std::string& url) {
  std::size_t hostStart = 0;
  if (StartsWithIgnoringCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithIgnoringCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (url.size() <= hostStart || url[hostStart] == '/') return false;
  return std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
}

bool SpawnUrlOpener::OpenUrl(const std::string& url) {
  ReapFinished();
  if (!IsOpenableUrl(url)) {
    Log::Error("Refused to open the address \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message uses result and not errno.
  const int result = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (result != 0) {
    Log::Error("Cannot start " + program_ + " to open " + url + ": " + std::strerror(result));
    return false;
  }
  running_.push_back(pid);
  return true;
}

void SpawnUrlOpener::ReapFinished() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    // WNOHANG makes waitpid return 0 for an opener that still runs, and it stays listed. ECHILD
    // means there is no such child left to wait for, so its id is dropped too.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    return done == pid || (done < 0 && errno == ECHILD);
  });
}

void SpawnUrlOpener::WaitForOpeners() {
  for (pid_t pid : running_) {
    int status = 0;
    // A signal can interrupt the wait, so it is repeated on EINTR.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  running_.clear();
}

}  // namespace engine
