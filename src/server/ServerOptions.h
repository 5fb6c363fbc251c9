// ServerOptions: the command line of offboard-server.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ServerOptions {
  bool help = false;
  std::string host = "127.0.0.1";
  int port = 8780;
  std::optional<std::string> database;  // a file (SQLite) or a postgresql:// URL; default DATA/server.sqlite
  std::optional<std::filesystem::path> dataDirectory;
  std::filesystem::path contentDirectory;                // the backend's JSON files (content/Backend)
  std::optional<std::filesystem::path> levelsDirectory;  // the level files submitted runs are replayed on
  int threads = 32;
  std::optional<std::filesystem::path> secretFile;  // default DATA/server-secrets.json
  bool requestLog = true;
  std::string error;  // set when the arguments are not understood

  // --levels, else the game's level folder beside the content: CONTENT/../Assets/Data.
  std::filesystem::path LevelsDirectory() const;
  bool UsesPostgres() const { return database && database->starts_with("postgresql://"); }

  static ServerOptions Parse(const std::vector<std::string>& arguments, std::filesystem::path defaultContent);
  static std::string Usage();
};
