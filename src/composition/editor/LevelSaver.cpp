/*
 * Takes a level text through parsing, building and review, and writes a file only when no error
 * was found. Exceptions from those steps become entries in the error list, so broken text and a
 * failed review leave by the same refusal.
 */
#include "composition/editor/LevelSaver.h"

#include <exception>

#include "engine/device/AtomicFile.h"
#include "simulation/grid/IMap.h"
#include "simulation/level/IMapExporter.h"
#include "simulation/level/IMapLoader.h"
#include "simulation/level/LevelReview.h"
#include "simulation/level/MapConfigJson.h"

namespace LevelSaver {

SaveOutcome Save(const std::string& levelText, const std::filesystem::path& file, IMapLoader& loader,
                 IMapExporter& exporter) {
  SaveOutcome outcome;
  const std::string name = file.filename().string();
  std::unique_ptr<IMap> map;
  try {
    const MapConfig config = MapConfigJson::Parse(levelText);
    map = loader.LoadFromJson(levelText);
    const LevelFindings findings = LevelReview::Review(config, *map);
    outcome.errors = findings.errors;
    outcome.warnings = findings.warnings;
  } catch (const std::exception& error) {
    // A LevelDefinitionError names the field; the parser's own errors say where the text is broken.
    outcome.errors.push_back(error.what());
  }
  if (!outcome.errors.empty()) {
    outcome.message = "Not saved, the check refuses it: " + outcome.errors.front();
    return outcome;
  }
  // The file gets the text exported from the built map, not the text passed in, so the two may
  // differ in form.
  outcome.writtenText = exporter.ToJson(*map);
  std::string problem;
  if (!engine::WriteFileAtomically(file, outcome.writtenText, &problem)) {
    outcome.message = "Not saved, " + name + " cannot be written: " + problem;
    // Cleared so that a failed write does not hand back text that never reached the file.
    outcome.writtenText.clear();
    return outcome;
  }
  outcome.saved = true;
  outcome.message = "Saved " + name + (outcome.warnings.empty() ? "" : " (warning: " + outcome.warnings.front() + ")");
  return outcome;
}

}  // namespace LevelSaver
