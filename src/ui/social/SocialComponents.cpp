/*
 * Ties the names used in the templates to C++ classes and methods. RegisterComponents registers
 * each class under a string and declares the methods a template may bind on it. The registrations
 * need to be made before a template that uses these names is instantiated.
 */
#include "ui/social/SocialComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "ui/popups/AddFriendPopUIPresenter.h"
#include "ui/popups/RedeemVoucherPopUIPresenter.h"
#include "ui/social/AnalyticsSwitch.h"
#include "ui/social/AvatarItem.h"
#include "ui/social/AvatarSelectionUIPresenter.h"
#include "ui/social/AvatarWidget.h"
#include "ui/social/DisplayNameEditor.h"
#include "ui/social/LeaderboardUIPresenter.h"
#include "ui/social/LeaderboardWidget.h"
#include "ui/social/PlayerAvatarWidget.h"

namespace SocialComponents {
namespace {

// Shared by the two pop-ups with a text entry, which offer the same three operations. A Presenter
// without Close, OnTextChanged or Confirm does not compile.
template <class Presenter>
void RegisterTextEntry(const char* name) {
  using engine::Operations;
  engine::ComponentRegistry::Register<Presenter>(name);
  Operations<Presenter>::Declare("Close", &Presenter::Close);
  Operations<Presenter>::Declare("OnTextChanged", &Presenter::OnTextChanged);
  Operations<Presenter>::Declare("Confirm", &Presenter::Confirm);
}

}  // namespace

void RegisterComponents() {
  using engine::ComponentRegistry;
  using engine::Operations;

  // Templates bind by "Component.Operation", as in "LeaderboardUIPresenter.ListChange". The
  // compiler checks the method pointers but not the strings, so renaming a string here means
  // changing the templates too.
  ComponentRegistry::Register<LeaderboardUIPresenter>("LeaderboardUIPresenter");
  Operations<LeaderboardUIPresenter>::Declare("ListChange", &LeaderboardUIPresenter::ListChange);
  Operations<LeaderboardUIPresenter>::Declare("AddFriend", &LeaderboardUIPresenter::AddFriend);

  ComponentRegistry::Register<LeaderboardWidget>("LeaderboardWidget");
  Operations<LeaderboardWidget>::Declare("SelectFriend", &LeaderboardWidget::SelectFriend);
  Operations<LeaderboardWidget>::Declare("DeleteFriend", &LeaderboardWidget::DeleteFriend);

  RegisterTextEntry<AddFriendPopUIPresenter>("AddFriendPopUIPresenter");
  RegisterTextEntry<RedeemVoucherPopUIPresenter>("RedeemVoucherPopUIPresenter");

  ComponentRegistry::Register<AvatarSelectionUIPresenter>("AvatarSelectionUIPresenter");
  Operations<AvatarSelectionUIPresenter>::Declare("Close", &AvatarSelectionUIPresenter::Close);
  ComponentRegistry::Register<AvatarItem>("AvatarItem");
  Operations<AvatarItem>::Declare("Select", &AvatarItem::Select);

  ComponentRegistry::Register<AvatarWidget>("AvatarWidget");
  Operations<AvatarWidget>::Declare("OpenSelection", &AvatarWidget::OpenSelection);
  // Has no operations: it only displays data and handles no input.
  ComponentRegistry::Register<PlayerAvatarWidget>("PlayerAvatarWidget");
  ComponentRegistry::Register<DisplayNameEditor>("DisplayNameEditor");
  // The input field's "onEndEdit" is bound to this name; without it a finished edit would not
  // reach the component.
  Operations<DisplayNameEditor>::Declare("OnEndEdit", &DisplayNameEditor::OnEndEdit);

  ComponentRegistry::Register<AnalyticsSwitch>("AnalyticsSwitch");
  Operations<AnalyticsSwitch>::Declare("OnValueChanged", &AnalyticsSwitch::OnValueChanged);
}

}  // namespace SocialComponents
