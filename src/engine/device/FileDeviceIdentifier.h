// FileDeviceIdentifier: IDeviceIdentifier kept in "<data>/device-id". On the
// first run a random identifier (32 lower-case hex digits, 128 bits from the
// system's random source) is made and written atomically; later runs read
// it back, ignoring whitespace around it (a trailing line break). A file
// that does not hold such an identifier (or a folder in its place) is kept
// aside as "device-id.corrupt" and a new identifier is made and stored; when
// it cannot be moved aside it is left untouched and the run uses an
// identifier that is not stored. Either way the log says so.
#pragma once

#include <filesystem>
#include <string>

#include "engine/device/IDeviceIdentifier.h"

namespace engine {

class FileDeviceIdentifier final : public IDeviceIdentifier {
 public:
  static constexpr const char* FileName = "device-id";

  explicit FileDeviceIdentifier(const std::filesystem::path& directory);
  const std::string& UniqueIdentifier() const override { return identifier_; }

  static bool IsWellFormed(const std::string& identifier);

 private:
  std::string identifier_;
};

}  // namespace engine
