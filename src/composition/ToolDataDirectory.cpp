/*
 * Settles the directory in the constructor and undoes only its own work in the destructor. A path
 * asked for is checked and kept as given, while an empty one leads to a new directory and sets the
 * flag that the cleanup goes by.
 */
#include "composition/ToolDataDirectory.h"

#include <stdlib.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "engine/util/DataDirectory.h"

namespace {

std::filesystem::path MakeTemporaryDirectory(const std::string& tool) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) throw std::runtime_error("no temporary directory for the game's data: " + error.message());
  std::string pattern = (base / ("offboard-" + tool + "-XXXXXX")).string();
  // mkdtemp overwrites the six X's in place, so pattern has to be writable and holds the real path
  // afterwards.
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot make a temporary directory for the game's data in " + base.string() + ": " +
                             std::generic_category().message(errno));
  }
  return pattern;
}

}  // namespace

ToolDataDirectory::ToolDataDirectory(const std::filesystem::path& asked, const std::string& tool) {
  if (asked.empty()) {
    path_ = MakeTemporaryDirectory(tool);
    owned_ = true;
  } else if (const std::string problem = engine::EnsureDirectory(asked); !problem.empty()) {
    throw std::runtime_error("cannot use the data directory " + asked.string() + ": " + problem);
  } else {
    path_ = asked;
  }
}

ToolDataDirectory::~ToolDataDirectory() {
  if (!owned_) return;
  // The error_code overload reports a failed removal here instead of throwing it out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
