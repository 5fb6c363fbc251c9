// A built offboard-server run by a test: started with its arguments, its
// standard error kept in a file, its port read from its "listening" line.
// Every wait is bounded; the process is killed when the test ends.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace servertest {

inline std::string ServerBinary() {
  return std::string(OFFBOARD_BINARY_DIR) + "/src/app/offboard-server/offboard-server";
}

class ServerProcess {
 public:
  ServerProcess(const std::vector<std::string>& arguments, std::filesystem::path log) : log_(std::move(log)) {
    pid_ = fork();
    if (pid_ == 0) {
      const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 2);
      const int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 1);
      std::vector<std::string> all{ServerBinary()};
      all.insert(all.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~ServerProcess() {
    if (running_()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // The port from the "listening" line; -1 when the process ended first or
  // nothing came within 20 s.
  int Port() {
    for (int i = 0; i < 1000; ++i) {
      for (const auto& line : Lines()) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.value("event", "") == "listening") {
          const std::string address = json.value("address", "");
          return std::stoi(address.substr(address.rfind(':') + 1));
        }
      }
      if (!running_()) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  std::string Url() { return "http://127.0.0.1:" + std::to_string(Port()); }

  void Signal(int signal) { kill(pid_, signal); }
  // The exit code, or -1 for a process that did not end within 20 s or was killed by a signal.
  int Wait() {
    for (int i = 0; i < 1000 && exitStatus_ < 0; ++i) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return exitStatus_ == 1000 ? -1 : exitStatus_;
  }

  std::vector<std::string> Lines() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  bool running_() {
    if (exitStatus_ >= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
      return false;
    }
    return true;
  }

  std::filesystem::path log_;
  pid_t pid_ = -1;
  int exitStatus_ = -1;
};

}  // namespace servertest
