// CommandLine: the options of the offboard executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<std::uint64_t> frames;  // headless: frames to run; window: frames before closing
  std::optional<std::filesystem::path> dataDirectory;
  bool backendOffline = false;  // every backend call fails
  std::string error;  // set when the arguments are not understood

  static CommandLine Parse(const std::vector<std::string>& arguments);
  static std::string Usage();
};
