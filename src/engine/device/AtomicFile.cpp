/*
 * Replaces, reads and tidies up whole files, reporting failures mainly through return values. The
 * temporary name, target name plus ".tmp-" and the process id, ties two functions together:
 * WriteFileAtomically creates it and RemoveStaleTemporaries reads the id back out, so both must
 * keep the same format.
 */
#include "engine/device/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

// Reads errno, so it must run before any clean-up call such as close or unlink, which may
// overwrite it.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Writes everything, retrying short writes and interruptions.
bool WriteAll(int fd, std::string_view content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      // The interrupted call wrote nothing, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string* error) {
  // A bare file name has no parent path, hence ".". The temporary file shares the target's
  // directory because rename cannot move a file across file systems.
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  // The process id keeps two writers (two game instances) off each other's temporary file.
  const std::filesystem::path temporary =
      directory / (target.filename().string() + ".tmp-" + std::to_string(::getpid()));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temporary.string());
  // The data must reach the disk before the rename; otherwise a power loss could leave the new
  // name on an incomplete file.
  if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
    Fail(error, "cannot write " + temporary.string());
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail(error, "cannot close " + temporary.string());
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    Fail(error, "cannot replace " + target.string());
    ::unlink(temporary.c_str());
    return false;
  }
  const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd >= 0) {
    ::fsync(directoryFd);  // best effort: the data is already in place
    ::close(directoryFd);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
  // A folder or a device in the file's place would otherwise fail inside the
  // stream (or block, for a pipe) instead of giving a reason.
  std::error_code statusError;
  const auto status = std::filesystem::status(file, statusError);
  if (status.type() == std::filesystem::file_type::directory) {
    if (error) *error = file.string() + " is a folder, not a file";
    return std::nullopt;
  }
  // When the status query itself fails, the decision is left to opening the stream below.
  if (!statusError && status.type() != std::filesystem::file_type::regular) {
    if (error) *error = file.string() + " is not a regular file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + file.string();
    return std::nullopt;
  }
  try {
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // yields an empty string, not nullopt.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad()) return content;
  } catch (const std::ios_base::failure& failure) {
    if (error) *error = "cannot read " + file.string() + " (" + failure.what() + ")";
    return std::nullopt;
  }
  if (error) *error = "cannot read " + file.string();
  return std::nullopt;
}

void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path directory = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code error;
  // With the error code overload, a directory that cannot be opened gives an end iterator, and the
  // loop does not run.
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // Nine digits at most keep the number within stol and a 32-bit pid_t. For target "save",
    // "save.tmp-4711" gives 4711, while "save.tmp-47a" is skipped.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    const auto pid = static_cast<pid_t>(std::stol(digits));
    if (pid == ::getpid()) continue;
    // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves it
    // gone; EPERM means it runs under another user, so its file stays.
    if (::kill(pid, 0) != 0 && errno == ESRCH) {
      std::error_code ignored;
      std::filesystem::remove(entry.path(), ignored);
    }
  }
}

std::filesystem::path KeepAside(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::path aside = file.string() + ".corrupt";
  // Tries ".corrupt", then ".corrupt1", ".corrupt2" and so on, because rename would replace a file
  // kept earlier.
  for (int n = 1; std::filesystem::exists(aside, ignored); ++n) {
    aside = file.string() + ".corrupt" + std::to_string(n);
  }
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  // An empty path tells the caller that the file was not moved; FileDeviceIdentifier then avoids
  // writing over it.
  return error ? std::filesystem::path{} : aside;
}

}  // namespace engine
