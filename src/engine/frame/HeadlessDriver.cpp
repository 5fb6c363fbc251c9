/*
 * Runs frames until the count or a quit, so the frame that requests the quit still completes and
 * counts.
 */
#include "engine/frame/HeadlessDriver.h"

namespace engine {

std::uint64_t HeadlessDriver::Run(std::uint64_t frames) {
  std::uint64_t run = 0;
  while (run < frames && !loop_.QuitRequested()) {
    loop_.RunFrame();
    ++run;
  }
  return run;
}

}  // namespace engine
