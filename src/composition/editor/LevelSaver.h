// LevelSaver: the level editor's save. The level is built as the game builds
// it, reviewed as `offboard-sim check` reviews it, and written by the level
// writer (MapExporter) -- atomically, so the file on disk is always either
// the old level or the new one. A level with a check error is not written at
// all: a saved level always passes the check.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class IMapExporter;
class IMapLoader;

struct SaveOutcome {
  bool saved = false;
  std::string message;                // "Saved cabin.txt" or why not
  std::vector<std::string> errors;    // the check's errors (nothing is written)
  std::vector<std::string> warnings;  // the check's warnings (written all the same)
  std::string writtenText;            // what the writer wrote, when saved
};

namespace LevelSaver {

SaveOutcome Save(const std::string& levelText, const std::filesystem::path& file, IMapLoader& loader,
                 IMapExporter& exporter);

}  // namespace LevelSaver
