/*
 * Gives lookups of an uncached key their own exception type, naming the key.
 */
#pragma once

#include <stdexcept>
#include <string>

class NotLoadedException final : public std::runtime_error {
 public:
  explicit NotLoadedException(const std::string& key)
      : std::runtime_error("Asset with id " + key + " is not loaded.") {}
};
