// ILevelResultVerifier: replays a level run from the swaps and door presses
// that made it and says how many stars the run earns. The backend never
// takes a client's grade: it stores what this replay earns. The replay needs
// the cabin simulation, which lives above the backend, so the backend only
// names the check and the app that runs the rules hands one in.
#pragma once

#include <optional>
#include <string>

#include "backend/BackendRequests.h"

class ILevelResultVerifier {
 public:
  virtual ~ILevelResultVerifier() = default;
  // The stars (0 to 3, 0 = failed) the run of `run.Level` earns; none with
  // `error` set when the level is unknown or a move is not allowed. Called
  // from the backend's threads, several at once on a server.
  virtual std::optional<int> StarsEarned(const SubmitLevelResultRequest& run, std::string& error) const = 0;
};
