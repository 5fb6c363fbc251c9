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
  bool backendOffline = false;                          // every backend call fails
  std::string language;                                 // this run's language ("de"), over the stored one
  std::optional<std::string> backendUrl;                // a server instead of the embedded backend
  std::optional<std::filesystem::path> screenshotFile;  // window: PNG of frame screenshotFrame
  std::optional<std::uint64_t> screenshotFrame;
  std::optional<std::filesystem::path> recordFile;    // input events as JSON lines
  std::optional<std::filesystem::path> replayFile;    // input to feed back instead of live input
  std::optional<std::filesystem::path> automateFile;  // a script of steps run against the game
  std::string error;                                  // set when the arguments are not understood

  static CommandLine Parse(const std::vector<std::string>& arguments);
  static std::string Usage();
};
