// The subcommands of offboard-sim. Each returns the process exit code:
// 0 done, 1 a faulty level (or a run that did not end), 2 a usage error or
// a refused move.
#pragma once

#include <string>
#include <vector>

class SimSession;

namespace Commands {

int Run(const std::vector<std::string>& args);
int Path(const std::vector<std::string>& args);
int Check(const std::vector<std::string>& args);
int Export(const std::vector<std::string>& args);
int Solve(const std::vector<std::string>& args);
int Play(const std::vector<std::string>& args);
int Edit(const std::vector<std::string>& args);

// The errors `check` reports for a loaded level.
std::vector<std::string> LevelErrors(SimSession& session);

extern const char* const RunUsage;
extern const char* const PathUsage;
extern const char* const CheckUsage;
extern const char* const ExportUsage;
extern const char* const SolveUsage;
extern const char* const PlayUsage;
extern const char* const EditUsage;

}  // namespace Commands
