// FileDeviceIdentifier: IDeviceIdentifier kept in "<data>/device-id". On the
// first run a random identifier (32 lower-case hex digits, 128 bits from the
// system's random source) is made and written atomically; later runs read
// it back. A file that does not hold such an identifier is kept aside as
// "device-id.corrupt" and a new identifier is made.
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
