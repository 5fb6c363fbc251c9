/*
 * Loads one level and prints the map built from it as JSON, so the output shows what the loader
 * understood and not the file's own text.
 */
#include <iostream>

#include "CommandSupport.h"
#include "Commands.h"
#include "composition/scenario/SimSession.h"
#include "simulation/level/IMapExporter.h"

namespace Commands {

const char* const ExportUsage =
    "usage: offboard-sim export LEVEL\n"
    "  reads the level and writes it back to stdout through the map exporter\n"
    "  (indented, every field present).\n";

int Export(const std::vector<std::string>& args) {
  return CommandSupport::WithUsage("export", ExportUsage, [&] {
    // Errors go to stderr by default here, which keeps stdout for the JSON alone.
    const auto opened = CommandSupport::Open(CommandSupport::ParseLevel(args));
    if (!opened) return 1;
    SimSession& session = opened->session;
    std::cout << session.Services().Resolve<IMapExporter>().ToJson(session.ActiveMap());
    return 0;
  });
}

}  // namespace Commands
