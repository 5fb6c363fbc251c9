// ToolDataDirectory: where a tool's game keeps its files: the directory
// asked for (made when missing), or, when none is asked for, a fresh
// temporary one named after the tool and removed again with this object, so
// a tool run leaves nothing on the device unless told where to keep it.
#pragma once

#include <filesystem>
#include <string>

class ToolDataDirectory final {
 public:
  // Throws std::runtime_error when the directory cannot be used or made.
  ToolDataDirectory(const std::filesystem::path& asked, const std::string& tool);
  ~ToolDataDirectory();
  ToolDataDirectory(const ToolDataDirectory&) = delete;
  ToolDataDirectory& operator=(const ToolDataDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The directory is this object's own, removed at the end.
  bool Owned() const { return owned_; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
};
