// AtomicFile: whole-file writes that a crash cannot leave half done. The
// content goes to a temporary file next to the target, is flushed to disk
// (fsync), and then renamed over the target, and the directory is synced so
// the rename itself survives a power loss. Readers therefore see either the
// old file or the new one, never a mixture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// False (with the reason in *error) when any step fails; the target is
// then unchanged.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string* error = nullptr);

// The whole file, or nothing when it cannot be read (reason in *error);
// a folder or anything else that is not a regular file is refused. Never throws.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

// Deletes temporary files of earlier writes to `target` whose writer process
// is gone (left behind by a crash).
void RemoveStaleTemporaries(const std::filesystem::path& target);

// Moves a damaged file aside as "<name>.corrupt" (numbered if that exists),
// so nothing the player had is destroyed; returns the new path or empty.
std::filesystem::path KeepAside(const std::filesystem::path& file);

}  // namespace engine
