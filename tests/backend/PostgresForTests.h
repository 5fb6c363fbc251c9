// A real PostgreSQL for the tests: one server per test process, in a
// temporary folder, on a free loopback port, stopped when the process ends.
// initdb runs once per build (a template folder each process copies). As
// root the server runs as the "postgres" user, which PostgreSQL requires.
#pragma once

#include <optional>
#include <string>

namespace backendtest {

class PostgresForTests {
 public:
  // The running server, started on first use; nullptr with Unavailable() set
  // when PostgreSQL is not installed or would not start.
  static PostgresForTests* Get();
  static const std::string& Unavailable();

  // A new empty database; its URL.
  std::string CreateDatabase();
  void Stop();   // as a crash of the database would
  void Start();  // again, on the same port and data
  int Port() const { return port_; }

  ~PostgresForTests();

 private:
  PostgresForTests() = default;
  bool Launch(std::string& why);

  std::string dataDirectory_;
  std::string socketDirectory_;
  int port_ = 0;
  int databases_ = 0;
};

}  // namespace backendtest
