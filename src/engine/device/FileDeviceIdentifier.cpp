#include "engine/device/FileDeviceIdentifier.h"

#include <random>
#include <system_error>

#include "engine/device/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::string MakeIdentifier() {
  std::random_device random;
  static constexpr char digits[] = "0123456789abcdef";
  std::string identifier;
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = random();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) identifier += digits[bits & 0xFu];
  }
  return identifier;
}

}  // namespace

bool FileDeviceIdentifier::IsWellFormed(const std::string& identifier) {
  if (identifier.size() != 32) return false;
  for (char c : identifier) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

FileDeviceIdentifier::FileDeviceIdentifier(const std::filesystem::path& directory) {
  const auto file = directory / FileName;
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored)) {
    auto stored = ReadWholeFile(file);
    if (stored && IsWellFormed(*stored)) {
      identifier_ = *stored;
      return;
    }
    const auto aside = KeepAside(file);
    Log::Error("Device identifier file " + file.string() + " is damaged; a new identifier is made" +
               (aside.empty() ? "" : ", the old file is kept as " + aside.string()));
  }
  identifier_ = MakeIdentifier();
  std::string error;
  if (!WriteFileAtomically(file, identifier_, &error)) {
    // Still usable for this run; the next run will try to store one again.
    Log::Error("Cannot store the device identifier: " + error);
  }
}

}  // namespace engine
