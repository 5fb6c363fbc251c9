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

std::string Trimmed(const std::string& text) {
  constexpr const char* whitespace = " \t\n\r\v\f";
  const auto first = text.find_first_not_of(whitespace);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(whitespace) - first + 1);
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
    std::string error;
    auto stored = ReadWholeFile(file, &error);
    // An editor or `echo` adds a line break; the identifier is still the same.
    if (stored) {
      const std::string identifier = Trimmed(*stored);
      if (IsWellFormed(identifier)) {
        identifier_ = identifier;
        return;
      }
      error = "it does not hold a device identifier";
    }
    // The player's account hangs on the identifier: a new one is stored only
    // once the old file is safely kept beside it.
    const auto aside = KeepAside(file);
    if (aside.empty()) {
      identifier_ = MakeIdentifier();
      Log::Error("Device identifier file " + file.string() + " cannot be used (" + error +
                 ") and cannot be moved aside; it is left as it is and this run uses a temporary identifier");
      return;
    }
    Log::Error("Device identifier file " + file.string() + " is damaged (" + error + "); it is kept as " +
               aside.string() + " and a new identifier is made");
  }
  identifier_ = MakeIdentifier();
  std::string error;
  if (!WriteFileAtomically(file, identifier_, &error)) {
    // Still usable for this run; the next run will try to store one again.
    Log::Error("Cannot store the device identifier: " + error);
  }
}

}  // namespace engine
