#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "SimSession.h"
#include "simulation/level/IMapExporter.h"

namespace Commands {

const char* const ExportUsage =
    "usage: offboard-sim export LEVEL\n"
    "  reads the level and writes it back to stdout through the map exporter\n"
    "  (indented, every field present).\n";

int Export(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("export", ExportUsage, [&] {
    std::string level;
    for (const std::string& arg : args) {
      if (CommandSupport::IsHelp(arg)) {
        std::cout << ExportUsage;
        return 0;
      }
      if (!arg.empty() && arg[0] == '-') throw UsageError("unknown option '" + arg + "'");
      if (!level.empty()) throw UsageError("only one LEVEL may be given");
      level = arg;
    }
    if (level.empty()) throw UsageError("LEVEL is missing");
    LevelFile file;
    std::string error;
    if (!ReadLevelFile(level, file, error)) {
      std::cerr << file.name << ": " << error << "\n";
      return 1;
    }
    SimSession session;
    if (!session.Load(file, error)) {
      std::cerr << file.name << ": " << error << "\n";
      return 1;
    }
    std::cout << session.Services().Resolve<IMapExporter>().ToJson(session.ActiveMap());
    return 0;
  });
}

}  // namespace Commands
