// LevelDefinitionError: a level text that cannot become a map. Names the
// field ("PredefinedEntities[2].GridPosition") and the reason; whoever knows
// the file prefixes its name.
#pragma once

#include <stdexcept>
#include <string>

class LevelDefinitionError final : public std::runtime_error {
 public:
  LevelDefinitionError(std::string field, std::string reason)
      : std::runtime_error(field.empty() ? reason : field + " " + reason),
        field_(std::move(field)),
        reason_(std::move(reason)) {}

  const std::string& Field() const { return field_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string field_;
  std::string reason_;
};
