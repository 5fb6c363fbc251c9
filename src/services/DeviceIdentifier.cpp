/*
 * Returns the first line of the identifier file or, failing that, stores and returns a new random
 * identifier.
 */
#include "services/DeviceIdentifier.h"

#include <fstream>

#include "backend/BackendCrypto.h"
#include "engine/log/Log.h"

namespace DeviceIdentifier {

std::string LoadOrCreate(const std::filesystem::path& file) {
  if (std::ifstream in(file); in) {
    std::string id;
    std::getline(in, id);
    if (!id.empty()) return id;
  }
  const std::string id = BackendCrypto::RandomHex(16);
  const std::filesystem::path temporary = file.string() + ".tmp";
  std::ofstream out(temporary, std::ios::trunc);
  out << id << "\n";
  std::error_code error;
  // Flushing brings out a write error while the old file is still untouched; only a complete
  // temporary file is renamed over it.
  if (!out.flush()) {
    engine::Log::Error("Cannot store the device identifier in " + file.string());
    return id;
  }
  out.close();
  std::filesystem::rename(temporary, file, error);
  if (error) engine::Log::Error("Cannot store the device identifier in " + file.string() + ": " + error.message());
  return id;
}

}  // namespace DeviceIdentifier
