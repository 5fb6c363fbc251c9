/*
 * Reports each visible text that the backend shrank below SmallestFitShare or that runs past its
 * box unwrapped; an empty result means none did.
 */
#include "engine/platform/sdl/TextFit.h"

#include <cmath>
#include <sstream>

namespace engine {

std::vector<std::string> TextsThatDoNotFit(const DrawList& frame, SdlRenderBackend& backend) {
  std::vector<std::string> problems;
  for (const auto& c : frame) {
    if (c.kind != DrawCommand::Kind::Text || c.text.empty() || c.color.a < 0.05f) continue;
    // A box of no size is a label placed by its anchor alone.
    if (c.size.x <= 0.0f || c.size.y <= 0.0f || c.fontSize <= 0.0f) continue;
    const auto run = backend.TextRunOf(c);
    // Asked for at 24 and drawn at 18, a text has a share of 0.75.
    const float share = run.fontSize / std::round(c.fontSize);
    // Two pixels of overrun are tolerated: a box 99.6 wide rounds to 100 and accepts a run of 102.
    const bool spills = !c.wrap && run.size.x > std::round(c.size.x) + 2.0f;
    if (share >= SmallestFitShare && !spills) continue;
    std::ostringstream problem;
    problem << '"' << c.text << "\" drawn at " << static_cast<int>(share * 100.0f + 0.5f) << "% of its size ("
            << run.size.x << "x" << run.size.y << " in a box of " << c.size.x << "x" << c.size.y << " at " << c.center.x
            << ", " << c.center.y << ")";
    problems.push_back(problem.str());
  }
  return problems;
}

}  // namespace engine
