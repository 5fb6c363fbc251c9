/*
 * Runs a throwaway PostgreSQL server for the tests by calling its command line tools through the
 * shell. The first Get copies a prepared initdb folder into a temporary one, starts the server on
 * a free port and connects once to prove that it answers. Its result is kept for the whole
 * process, a failure included, with the reason left in a shared string. Stop and Start work on the
 * same folder and port, so database URLs handed out earlier stay usable after a restart.
 */
#include "PostgresForTests.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pqxx/pqxx>

namespace backendtest {
namespace {

namespace fs = std::filesystem;

const fs::path Binaries = "/usr/lib/postgresql/15/bin";

// Written by Get when the server cannot be had, either directly or as Launch's reason.
std::string unavailable;

bool AsRoot() { return geteuid() == 0; }

// A command line run as the database's owner.
int RunAsOwner(const std::string& command) {
  // The command sits in single quotes, so it must not contain any itself; the double quotes that
  // Start uses pass through unharmed.
  const std::string line = AsRoot() ? "runuser -u postgres -- sh -c '" + command + "'" : command;
  // Output is dropped, so callers have only the exit status to go by.
  return std::system((line + " >/dev/null 2>&1").c_str());
}

// Needed as root because the files were made by root, while the server runs as another user.
// Otherwise the owner is already right.
void GiveToOwner(const fs::path& path) {
  if (AsRoot()) std::system(("chown -R postgres:postgres '" + path.string() + "'").c_str());
}

// Binding to port 0 makes the system pick a free port, which getsockname then reads back; 0 is
// returned on failure. The port is free again once the socket closes, so another process may take
// it first, which is why Launch tries more than once.
int FreeLoopbackPort() {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(sock);
  return port;
}

// initdb once per build into a template folder, made whole by a rename.
std::optional<fs::path> Template(std::string& why) {
  const fs::path done = fs::path(OFFBOARD_BINARY_DIR) / "test-postgres-template";
  if (fs::exists(done / "PG_VERSION")) return done;
  char pattern[] = "/tmp/offboard-pginit-XXXXXX";
  if (!mkdtemp(pattern)) {
    why = "cannot make a temporary folder";
    return std::nullopt;
  }
  const fs::path work = fs::path(pattern) / "data";
  fs::create_directory(work);
  GiveToOwner(pattern);
  // The role made here and the trust setting are what let the URLs below connect as offboard
  // without a password.
  if (RunAsOwner((Binaries / "initdb").string() + " -D " + work.string() +
                 " -U offboard --auth=trust --no-sync -E UTF8 --locale=C") != 0) {
    why = "initdb failed";
    return std::nullopt;
  }
  std::error_code error;
  fs::create_directories(done.parent_path(), error);
  // Copied next to its final place first, because a rename cannot cross file systems and /tmp may
  // be on another one. The process id keeps parallel copies apart.
  std::system(("cp -a '" + work.string() + "' '" + done.string() + ".part." + std::to_string(getpid()) + "'").c_str());
  fs::rename(done.string() + ".part." + std::to_string(getpid()), done, error);  // another process may have won
  fs::remove_all(pattern, error);
  // Judged by the result, not by the rename's error, so losing the race to another process still
  // counts as success.
  if (!fs::exists(done / "PG_VERSION")) {
    why = "cannot keep the initdb template";
    return std::nullopt;
  }
  return done;
}

}  // namespace

PostgresForTests* PostgresForTests::Get() {
  // A static local is initialized once, so a failed start is not tried again by later calls.
  static std::unique_ptr<PostgresForTests> instance = [] {
    std::unique_ptr<PostgresForTests> server(new PostgresForTests());
    if (!fs::exists(Binaries / "pg_ctl")) {
      unavailable = "PostgreSQL is not installed (" + (Binaries / "pg_ctl").string() + " is missing)";
      return std::unique_ptr<PostgresForTests>();
    }
    if (!server->Launch(unavailable)) return std::unique_ptr<PostgresForTests>();
    return server;
  }();
  return instance.get();
}

const std::string& PostgresForTests::Unavailable() { return unavailable; }

bool PostgresForTests::Launch(std::string& why) {
  auto source = Template(why);
  if (!source) return false;
  char pattern[] = "/tmp/offboard-pg-XXXXXX";
  if (!mkdtemp(pattern)) {
    why = "cannot make a temporary folder";
    return false;
  }
  // This folder must not exist yet: cp then makes it the copy itself instead of putting the
  // template inside it.
  dataDirectory_ = std::string(pattern) + "/data";
  socketDirectory_ = pattern;
  std::system(("cp -a '" + source->string() + "' '" + dataDirectory_ + "'").c_str());
  GiveToOwner(pattern);
  // Each attempt takes a new port, and the connection decides whether it worked, as Start reports
  // nothing.
  for (int attempt = 0; attempt < 3; ++attempt) {
    port_ = FreeLoopbackPort();
    Start();
    try {
      pqxx::connection probe("postgresql://offboard@127.0.0.1:" + std::to_string(port_) + "/postgres");
      return true;
    } catch (const std::exception&) {
      Stop();
    }
  }
  why = "the PostgreSQL server would not start";
  return false;
}

// Waits up to 30 seconds for the server. The port and both folders come from Launch, which must
// have set them.
void PostgresForTests::Start() {
  RunAsOwner((Binaries / "pg_ctl").string() + " -D " + dataDirectory_ + " -w -t 30 -l " + socketDirectory_ +
             "/log -o \"-p " + std::to_string(port_) + " -k " + socketDirectory_ +
             " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200\" start");
}

// The fast mode ends open sessions instead of waiting for clients to leave. The data folder stays,
// ready for Start.
void PostgresForTests::Stop() {
  RunAsOwner((Binaries / "pg_ctl").string() + " -D " + dataDirectory_ + " -w -t 30 -m fast stop");
}

// The process id and a counter make the name unique, such as t4711_1 and then t4711_2.
std::string PostgresForTests::CreateDatabase() {
  const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  pqxx::connection admin("postgresql://offboard@127.0.0.1:" + std::to_string(port_) + "/postgres");
  // PostgreSQL refuses CREATE DATABASE inside a transaction block, hence the nontransaction.
  pqxx::nontransaction tx(admin);
  tx.exec("CREATE DATABASE " + name);
  return "postgresql://offboard@127.0.0.1:" + std::to_string(port_) + "/" + name;
}

// The server must be down before its folder goes. That folder holds the data, the socket and the
// log, and the error code form keeps the removal from throwing out of a destructor.
PostgresForTests::~PostgresForTests() {
  Stop();
  std::error_code error;
  fs::remove_all(socketDirectory_, error);
}

}  // namespace backendtest
