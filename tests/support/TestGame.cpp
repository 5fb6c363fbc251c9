/*
 * Names each test directory from the process id, a counter shared by the whole process and a
 * random number, so that tests running in parallel keep apart.
 */
#include "support/TestGame.h"

#include <unistd.h>

#include <atomic>
#include <random>
#include <system_error>

namespace testsupport {

TempDirectory::TempDirectory() {
  static std::atomic<int> counter{0};
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("offboard-test-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(counter++) + "-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempDirectory::~TempDirectory() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
