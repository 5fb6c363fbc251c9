/*
 * Supplies the server's two keys from a JSON file, making that file first when it does not exist.
 * Creation writes a private temporary file and links it to the final name; loading then reads
 * whatever file holds that name, so a server that loses the race to create it still ends up with
 * the winner's keys.
 */
#include "server/ServerSecrets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "backend/BackendCrypto.h"

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why) {
  throw std::runtime_error("the secret file " + file.string() + ": " + why);
}

void Create(const std::filesystem::path& file) {
  const nlohmann::json secrets{{"receiptKey", BackendCrypto::RandomHex(32)},
                               {"operatorKey", BackendCrypto::RandomHex(32)}};
  const std::string text = secrets.dump(2) + "\n";
  const std::string temporary = file.string() + ".tmp." + std::to_string(getpid());
  // O_EXCL refuses a name already in use, and mode 0600 applies from the moment the file exists,
  // before any key is in it.
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) Fail(file, std::strerror(errno));
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
  close(fd);
  // Linked only when missing: two servers starting at once keep the first file.
  if (!written || link(temporary.c_str(), file.c_str()) != 0) {
    // Saved first, because unlink may overwrite errno.
    const int error = errno;
    unlink(temporary.c_str());
    // Another server linked its file first; LoadOrCreate goes on to read that one.
    if (written && error == EEXIST) return;
    Fail(file, std::strerror(error));
  }
  unlink(temporary.c_str());
}

}  // namespace

ServerSecrets ServerSecrets::LoadOrCreate(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) Create(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) Fail(file, std::strerror(errno));
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a value that is not an object, so it ends in the
  // same Fail below.
  const auto json = nlohmann::json::parse(text.str(), nullptr, false);
  if (!json.is_object() || !json.contains("receiptKey") || !json["receiptKey"].is_string() ||
      !json.contains("operatorKey") || !json["operatorKey"].is_string()) {
    Fail(file, "not an object with the strings \"receiptKey\" and \"operatorKey\"");
  }
  ServerSecrets secrets{json["receiptKey"].get<std::string>(), json["operatorKey"].get<std::string>()};
  // An empty variable is ignored. The override comes before the length check, so it must have 16
  // bytes too.
  if (const char* key = std::getenv("OFFBOARD_RECEIPT_KEY"); key && *key) secrets.receiptKey = key;
  if (secrets.receiptKey.size() < 16 || secrets.operatorKey.size() < 16) Fail(file, "a key is shorter than 16 bytes");
  return secrets;
}
