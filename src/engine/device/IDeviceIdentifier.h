// IDeviceIdentifier: the device's unique identifier, made once and then the
// same on every run.
#pragma once

#include <string>

namespace engine {

class IDeviceIdentifier {
 public:
  virtual ~IDeviceIdentifier() = default;
  virtual const std::string& UniqueIdentifier() const = 0;
};

}  // namespace engine
