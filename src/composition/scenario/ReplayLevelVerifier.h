// ReplayLevelVerifier: the backend's check of a submitted level run. It
// plays the level file again on the game's own model, as offboard-sim run
// does (Scenario), with the submitted swaps, undos, door presses and boosters
// (made by the game's own booster factory), each at the point of the run it
// was made, and answers the grade of that replay. Every call composes its own simulation, so calls
// on several threads at once do not meet.
#pragma once

#include <filesystem>

#include "backend/ILevelResultVerifier.h"

class ReplayLevelVerifier final : public ILevelResultVerifier {
 public:
  // `levelsDirectory` holds the level files, "Level_N.txt" for the level of index N - 1.
  explicit ReplayLevelVerifier(std::filesystem::path levelsDirectory);

  std::optional<int> StarsEarned(const SubmitLevelResultRequest& run, std::string& error) const override;

 private:
  std::filesystem::path levelsDirectory_;
};
