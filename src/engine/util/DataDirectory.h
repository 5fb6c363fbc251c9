// DataDirectory: where the game keeps what it stores on the device.
// Order: an explicit choice, $OFFBOARD_DATA_DIR, $XDG_DATA_HOME/offboard,
// ~/.local/share/offboard.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& explicitChoice);

// Creates the directory (and parents). Empty when it exists afterwards,
// else why not, in the system's words ("Not a directory").
std::string EnsureDirectory(const std::filesystem::path& directory);

}  // namespace engine
