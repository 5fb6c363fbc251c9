/*
 * Makes the pop-up presenters known to the engine under string names, so that layout templates can
 * create them and bind controls to their methods. Each presenter goes through the local Register
 * helper, which adds the type and its Close operation, and then declares the operations particular
 * to it. The strings are separate from the C++ names: renaming a method here does not rename what
 * a template asks for.
 */
#include "ui/popups/PopUpComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Operations.h"
#include "ui/popups/AppEvaluationPopUpUIPresenter.h"
#include "ui/popups/ConfirmationPopUIPresenter.h"
#include "ui/popups/EnergyPopUIPresenter.h"
#include "ui/popups/HintPopUpUIPresenter.h"
#include "ui/popups/LevelUpUIPresenter.h"
#include "ui/popups/NoConnectionPopUp.h"
#include "ui/popups/PurchaseConfirmationUIPresenter.h"
#include "ui/popups/SettingsPopUIPresenter.h"
#include "ui/widgets/PuzzleRewardWidget.h"

namespace PopUpComponents {
namespace {

// Every pop-up closes through its own controls.
template <class Presenter>
void Register(const char* name) {
  // The name cannot tell the compiler which type is meant, so callers spell out the presenter as
  // the template argument.
  engine::ComponentRegistry::Register<Presenter>(name);
  // Close is virtual, so a call through this member pointer reaches an override where there is
  // one: LevelUpUIPresenter runs its own Close, HintPopUpUIPresenter the common one.
  engine::Operations<Presenter>::Declare("Close", &Presenter::Close);
}

}  // namespace

void RegisterComponents() {
  using engine::Operations;

  // Close is declared by Register already; only the further operations are listed after it, here
  // and for the presenters below.
  Register<ConfirmationPopUIPresenter>("ConfirmationPopUIPresenter");
  Operations<ConfirmationPopUIPresenter>::Declare("Confirm", &ConfirmationPopUIPresenter::Confirm);
  Operations<ConfirmationPopUIPresenter>::Declare("Cancel", &ConfirmationPopUIPresenter::Cancel);

  Register<SettingsPopUIPresenter>("SettingsPopUIPresenter");
  Operations<SettingsPopUIPresenter>::Declare("OnMusicVolumeChanged", &SettingsPopUIPresenter::OnMusicVolumeChanged);
  Operations<SettingsPopUIPresenter>::Declare("OnSfxVolumeChanged", &SettingsPopUIPresenter::OnSfxVolumeChanged);
  Operations<SettingsPopUIPresenter>::Declare("OpenShop", &SettingsPopUIPresenter::OpenShop);
  Operations<SettingsPopUIPresenter>::Declare("OpenHelp", &SettingsPopUIPresenter::OpenHelp);
  Operations<SettingsPopUIPresenter>::Declare("OpenVoucher", &SettingsPopUIPresenter::OpenVoucher);
  Operations<SettingsPopUIPresenter>::Declare("OpenSocialPage", &SettingsPopUIPresenter::OpenSocialPage);
  Operations<SettingsPopUIPresenter>::Declare("AbortLevel", &SettingsPopUIPresenter::AbortLevel);
  Operations<SettingsPopUIPresenter>::Declare("SelectNextLanguage", &SettingsPopUIPresenter::SelectNextLanguage);

  Register<AppEvaluationPopUpUIPresenter>("AppEvaluationPopUpUIPresenter");
  Operations<AppEvaluationPopUpUIPresenter>::Declare("Rate", &AppEvaluationPopUpUIPresenter::Rate);
  Operations<AppEvaluationPopUpUIPresenter>::Declare("Later", &AppEvaluationPopUpUIPresenter::Later);

  Register<HintPopUpUIPresenter>("HintPopUpUIPresenter");
  Operations<HintPopUpUIPresenter>::Declare("Next", &HintPopUpUIPresenter::Next);
  Operations<HintPopUpUIPresenter>::Declare("Prev", &HintPopUpUIPresenter::Prev);

  Register<EnergyPopUIPresenter>("EnergyPopUIPresenter");
  Operations<EnergyPopUIPresenter>::Declare("ShowAdvert", &EnergyPopUIPresenter::ShowAdvert);
  Operations<EnergyPopUIPresenter>::Declare("Buy", &EnergyPopUIPresenter::Buy);

  Register<LevelUpUIPresenter>("LevelUpUIPresenter");
  Operations<LevelUpUIPresenter>::Declare("Claim", &LevelUpUIPresenter::Claim);
  // EnergyPopUIPresenter declares the same operation name; the presenter type given to Operations
  // keeps the two apart.
  Operations<LevelUpUIPresenter>::Declare("ShowAdvert", &LevelUpUIPresenter::ShowAdvert);

  Register<NoConnectionPopUp>("NoConnectionPopUp");
  Operations<NoConnectionPopUp>::Declare("Refresh", &NoConnectionPopUp::Refresh);

  // Needs no operation beyond Close: its callback runs from AfterClose, as part of the closing.
  Register<PurchaseConfirmationUIPresenter>("PurchaseConfirmationUIPresenter");

  // The star reward of the evaluation screen and the level pop-up.
  engine::ComponentRegistry::Register<PuzzleRewardWidget>("PuzzleRewardWidget");
}

}  // namespace PopUpComponents
