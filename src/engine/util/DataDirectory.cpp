/*
 * Picks the storage directory from the first source that is set, and creates directories on
 * request. Resolving only builds a path and touches nothing on disk.
 */
#include "engine/util/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path> FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the next source is tried.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& explicitChoice) {
  if (explicitChoice) return *explicitChoice;
  if (auto dir = FromEnvironment("OFFBOARD_DATA_DIR")) return *dir;
  if (auto xdg = FromEnvironment("XDG_DATA_HOME")) return *xdg / "offboard";
  if (auto home = FromEnvironment("HOME")) return *home / ".local" / "share" / "offboard";
  // Last resort when HOME is missing too: a folder under the working directory.
  return std::filesystem::current_path() / ".offboard";
}

std::string EnsureDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  // Catches a path that exists but is no directory; the last check keeps the system's own error if
  // is_directory fails.
  if (!error && !std::filesystem::is_directory(directory, error) && !error) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  return error ? error.message() : std::string();
}

}  // namespace engine
