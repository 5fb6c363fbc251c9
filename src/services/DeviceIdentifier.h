// The device's unique identifier, the custom id the game logs in with:
// generated once (random) and kept in a file of the data directory.
#pragma once

#include <filesystem>
#include <string>

namespace DeviceIdentifier {
// Reads the identifier from `file`, creating the file with a new one when it
// is missing or empty. Falls back to a fresh identifier (logged) when the
// file cannot be written, so the game still starts.
std::string LoadOrCreate(const std::filesystem::path& file);
}  // namespace DeviceIdentifier
