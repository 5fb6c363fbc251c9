// DisplayNameEditor: the player's display name in a text field, to edit in
// place (the account-level screen embeds it, UI/Social/DisplayNameEditor.prefab).
// The field starts with the name the backend holds. When an edit ends with
// a name that differs other than in letter case, the field is disabled and
// the backend is asked to take it; accepted, the error line hides, the field
// is usable again and shows the name as stored; refused (taken, too short,
// too long, not valid text), the backend's message shows, the field is
// usable again and the name stays what it was.
//
// Template fields: `inputField` (its "onEndEdit" bound to
// "DisplayNameEditor.OnEndEdit"), `errorText` (Text, hidden until refused).
#pragma once

#include <memory>
#include <string>

#include "engine/render/Text.h"
#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"

class IPlayerDataService;

class DisplayNameEditor final : public engine::Component {
 public:
  engine::InputField* inputField = nullptr;
  engine::Text* errorText = nullptr;

  // Whether `typed` is the same name as `current`, letter case aside (ASCII).
  static bool SameName(const std::string& typed, const std::string& current);

  void OnEndEdit(const std::string& text);
  bool Waiting() const { return waiting_; }

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  IPlayerDataService* playerData_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool waiting_ = false;
};
