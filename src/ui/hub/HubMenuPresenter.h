// HubMenuPresenter: the hub screen. Shows one of the five tab screens at a
// time under `panels`; the tab toggles under `togglesParent` and sideways
// swipes switch tabs. A tab opened by a swipe slides in from the side the
// finger left for, one opened by a tap fades in; the tab it replaces slides
// or fades out and is released when its animation ends. Swipes are ignored
// while a pop-up is open. Opening the shop tab for a store makes the new
// shop screen select that store. Also the settings and map buttons.
#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/util/ScopedConnection.h"
#include "signals/UISignals.h"
#include "signals/values/HubMenuTab.h"

namespace engine {
struct Finger;
class IRoutineRunner;
class SceneObject;
}  // namespace engine
class IAssetProvider;
class IPopUpManager;
class ISignalBus;

class HubMenuPresenter final : public engine::Component {
 public:
  enum class Direction : int { NONE = 0, LEFT = 1, RIGHT = 2 };

  static constexpr float SlideDistance = 1080.0f;  // canvas units, a screen's width
  static constexpr double AnimationSeconds = 0.5;
  static constexpr float SwipeDistance = 100.0f;  // canvas units a swipe must exceed
  static constexpr int AirportToggleIndex = 2;

  // Authored.
  engine::SceneObject* togglesParent = nullptr;  // the toggles, in TabAtToggle order
  engine::SceneObject* panels = nullptr;         // where the open tab screen is placed

  static const char* TabAssetKey(HubMenuTab tab);
  static int ToggleIndex(HubMenuTab tab);

  HubMenuTab CurrentTab() const { return currentTab; }
  int TabIndex() const { return tabIndex; }
  Direction LastDirection() const { return direction; }
  engine::SceneObject* OpenTab() const { return openTab; }

  // Controls.
  void OpenSettings();
  void SelectMapView();
  void TestLevelUp();

  // The touch facility's finished swipe; public for tools and tests.
  void OnSwipe(const engine::Finger& finger);

  void ReadFields(engine::FieldReader& fields) override;
  void Inject(engine::Container& container) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnOpenPanel(const UISignals::OpenPanel& signal);
  void PlaceTabScreen(const std::string& assetKey);
  void SelectStore(StoreId store);
  void AnimateOut(engine::SceneObject& tab);
  void SwitchOnToggle(int index);
  int ToggleCount() const;

  ISignalBus* _signalBus = nullptr;
  IAssetProvider* assetProvider = nullptr;
  IPopUpManager* popUpManager = nullptr;
  engine::IRoutineRunner* routineRunner = nullptr;

  engine::SceneObject* openTab = nullptr;
  HubMenuTab currentTab = HubMenuTab::AIRPORT;
  int tabIndex = AirportToggleIndex;
  Direction direction = Direction::NONE;
  engine::TweenRef openTabFade_;
  engine::ScopedConnection swipe_;
  bool subscribed_ = false;
};
