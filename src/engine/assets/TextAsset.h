// TextAsset: a text or data file (".txt", ".json"). JSON files are checked
// when loaded, so a broken data record fails its load instead of its user.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string text, std::optional<nlohmann::json> json = std::nullopt)
      : text_(std::move(text)), json_(std::move(json)) {}
  const std::string& Text() const { return text_; }
  // The parsed content of a ".json" file; nullptr for plain text.
  const nlohmann::json* Json() const { return json_ ? &*json_ : nullptr; }

 private:
  std::string text_;
  std::optional<nlohmann::json> json_;
};

}  // namespace engine
