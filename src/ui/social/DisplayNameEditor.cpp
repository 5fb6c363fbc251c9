/*
 * Sends a finished edit to the player data service and brings the text field back in step with the
 * answer, whichever of the two callbacks runs. waiting_ is set for the length of the request, and
 * both callbacks look at the shared alive_ flag before they touch the component.
 */
#include "ui/social/DisplayNameEditor.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "services/IPlayerDataService.h"

void DisplayNameEditor::ReadFields(engine::FieldReader& f) {
  f.Ref("inputField", inputField);
  f.Ref("errorText", errorText);
}

void DisplayNameEditor::Inject(engine::Container& container) { playerData_ = &container.Resolve<IPlayerDataService>(); }

void DisplayNameEditor::Start() {
  if (errorText) errorText->Object().SetActive(false);
  if (playerData_ && inputField) inputField->SetText(playerData_->DisplayName(), false);
}

void DisplayNameEditor::OnDestroy() { *alive_ = false; }

// The four-iterator std::equal compares lengths too, so "ANN" matches "ann" but "ann" does not
// match "anna". The casts matter because std::tolower is undefined for negative values, which the
// bytes of non-ASCII letters can be where char is signed.
bool DisplayNameEditor::SameName(const std::string& typed, const std::string& current) {
  return std::equal(typed.begin(), typed.end(), current.begin(), current.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

void DisplayNameEditor::OnEndEdit(const std::string& text) {
  if (!playerData_ || waiting_ || SameName(text, playerData_->DisplayName())) return;
  waiting_ = true;
  if (inputField) inputField->SetInteractable(false);
  // Copied now, so a refusal can put back the name held before the request.
  const std::string before = playerData_->DisplayName();
  playerData_->UpdateDisplayName(
      text,
      [this, alive = alive_](const std::string& stored) {
        // The lambda owns a share of the flag, so it can be read even after the component is gone;
        // it has to come before any member.
        if (!*alive) return;
        waiting_ = false;
        if (errorText) errorText->Object().SetActive(false);
        if (inputField) {
          inputField->SetInteractable(true);
          inputField->SetText(stored, false);
        }
      },
      [this, alive = alive_, before](const BackendError& error) {
        if (!*alive) return;
        waiting_ = false;
        if (errorText) {
          errorText->SetText(error.ErrorMessage);
          errorText->Object().SetActive(true);
        }
        if (inputField) {
          inputField->SetInteractable(true);
          inputField->SetText(before, false);
        }
      });
}
