// IUrlOpener: opens an address in the system's browser (or the app store the
// address belongs to). Returns false, with an error in the log, when the
// address is refused or nothing could be started.
#pragma once

#include <string>

namespace engine {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace engine
