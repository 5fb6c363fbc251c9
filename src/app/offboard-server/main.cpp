// offboard-server: the game's backend for many players, over HTTP. The
// same rules as the embedded backend, on SQLite or PostgreSQL.
#include <signal.h>

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "backend/BackendContent.h"
#include "backend/BackendRules.h"
#include "backend/ReceiptSigner.h"
#include "backend/SqliteBackendStorage.h"
#include "composition/scenario/ReplayLevelVerifier.h"
#include "engine/log/Log.h"
#include "engine/util/DataDirectory.h"
#include "engine/util/UtcClock.h"
#include "server/BackendHttpServer.h"
#include "server/PostgresBackendStorage.h"
#include "server/ServerOptions.h"
#include "server/ServerSecrets.h"

namespace {

// One JSON line on standard error, written at once so that request lines never cut into it.
void Event(const nlohmann::json& line) { std::cerr << (line.dump() + "\n") << std::flush; }

int Refuse(const std::string& why) {
  std::cerr << "offboard-server: " << why << "\n";
  return 1;
}

// Whether the database answers a small read; empty when it does.
std::string Probe(IBackendStorage& storage) {
  try {
    storage.Transaction([](IBackendTransaction& tx) { tx.FindPlayer(""); });
    return "";
  } catch (const std::exception& error) {
    return error.what();
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStderrMinimumLevel(engine::LogLevel::Warning);
  const ServerOptions options = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc),
                                                     std::filesystem::path(OFFBOARD_CONTENT_DIR) / "Backend");
  if (!options.error.empty()) {
    std::cerr << "offboard-server: " << options.error << "\n" << ServerOptions::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << ServerOptions::Usage();
    return 0;
  }

  // The signals are taken by one watcher thread, so every other thread
  // (httplib's, libpq's) runs with them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const auto dataDirectory = engine::ResolveDataDirectory(options.dataDirectory);
  if (!options.database || !options.secretFile) {
    if (auto problem = engine::EnsureDirectory(dataDirectory); !problem.empty())
      return Refuse("cannot use the data directory " + dataDirectory.string() + ": " + problem);
  }

  std::unique_ptr<BackendContent> content;
  std::unique_ptr<ServerSecrets> secrets;
  std::unique_ptr<IBackendStorage> storage;
  try {
    content = std::make_unique<BackendContent>(BackendContent::LoadFromDirectory(options.contentDirectory));
    secrets = std::make_unique<ServerSecrets>(
        ServerSecrets::LoadOrCreate(options.secretFile.value_or(dataDirectory / "server-secrets.json")));
    if (options.UsesPostgres()) {
      storage = std::make_unique<PostgresBackendStorage>(*options.database, options.threads);
    } else {
      // No request waits for the WAL to be folded into the file.
      storage =
          std::make_unique<SqliteBackendStorage>(options.database.value_or((dataDirectory / "server.sqlite").string()),
                                                 SqliteBackendStorage::Access::ReadWrite, SqliteStorageSettings{true});
    }
  } catch (const std::exception& error) {
    return Refuse(error.what());
  }

  const engine::SystemUtcClock clock;
  const ReceiptSigner receipts(secrets->receiptKey);
  BackendRules rules(*storage, *content, clock, receipts);
  // Submitted runs are replayed on the level files beside the backend's content (content/Assets/Data).
  const ReplayLevelVerifier verifier(options.LevelsDirectory());
  rules.SetLevelVerifier(&verifier);
  BackendHttpServer server(
      rules, [&] { return Probe(*storage); }, HttpServerSettings{options.threads, 64 * 1024, options.requestLog});
  server.EnableOperatorCalls(rules, secrets->operatorKey);
  const int port = server.Bind(options.host, options.port);
  if (port < 0) {
    return Refuse("cannot listen on " + options.host + ":" + std::to_string(options.port) +
                  " (the address is in use or not this machine's)");
  }
  Event(nlohmann::json{{"event", "listening"},
                       {"address", options.host + ":" + std::to_string(port)},
                       {"storage", options.UsesPostgres() ? "postgresql" : "sqlite"},
                       {"threads", options.threads}});

  std::thread watcher([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    Event(nlohmann::json{{"event", "stopping"}, {"signal", received == SIGTERM ? "SIGTERM" : "SIGINT"}});
    server.Stop();
  });
  server.Serve();  // returns once stopped, the requests in flight answered
  // Serve ended without a signal (the socket failed): wake the watcher so it can be joined.
  pthread_kill(watcher.native_handle(), SIGTERM);
  watcher.join();
  Event(nlohmann::json{{"event", "stopped"}});
  return 0;
}
