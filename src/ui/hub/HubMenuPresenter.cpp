/*
 * Swaps the hub's full-size tab screens, keeping one as the open tab while earlier ones animate
 * away. A swipe picks a neighbouring toggle and notes a direction; the OpenPanel signal is what
 * actually changes the screen. OnOpenPanel first sends the old screen out, then places the new
 * one, and both steps read the noted direction. Instances come from the asset provider and must go
 * back to it, either when the exit animation ends or when the hub is destroyed.
 */
#include "ui/hub/HubMenuPresenter.h"

#include "assets/AssetCatalogue.h"
#include "assets/IAssetProvider.h"
#include "engine/Engine.h"
#include "engine/assets/FieldReader.h"
#include "engine/di/Container.h"
#include "engine/render/CanvasGroup.h"
#include "engine/routines/IRoutineRunner.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "signals/ISignalBus.h"
#include "signals/MetaGameSignals.h"
#include "ui/IPopUpManager.h"
#include "ui/shop/ShopUIPresenter.h"

namespace {

// Ties a tab to its screen's asset and to the position of its toggle among the children of
// togglesParent. That position also sets the swipe order.
struct TabEntry {
  HubMenuTab tab;
  const char* assetKey;
  int toggleIndex;
};

// The row order matters only for the fallback in Entry; the toggle order is in the last column:
// achievements 0, inventory 1, airport 2, shop 3, leaderboard 4.
constexpr std::array<TabEntry, 5> Tabs{{
    {HubMenuTab::SHOP, AssetCatalogue::UI::Shop, 3},
    {HubMenuTab::AIRPORT, AssetCatalogue::UI::Airport, 2},
    {HubMenuTab::LEADERBOARD, AssetCatalogue::UI::Leaderboard, 4},
    {HubMenuTab::INVENTORY, AssetCatalogue::UI::Inventory, 1},
    {HubMenuTab::ACHIEVEMENTS, AssetCatalogue::UI::Achievements, 0},
}};

const TabEntry& Entry(HubMenuTab tab) {
  for (const auto& entry : Tabs) {
    if (entry.tab == tab) return entry;
  }
  // A tab without a row falls back to the airport, the second row, so that row must stay in place.
  return Tabs[1];
}

// Reuses a group the screen already has, so the fade in and the later fade out work on the same
// alpha.
engine::CanvasGroup& CanvasGroupOf(engine::SceneObject& object) {
  if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
  return object.AddComponent<engine::CanvasGroup>();
}

}  // namespace

const char* HubMenuPresenter::TabAssetKey(HubMenuTab tab) { return Entry(tab).assetKey; }

int HubMenuPresenter::ToggleIndex(HubMenuTab tab) { return Entry(tab).toggleIndex; }

void HubMenuPresenter::ReadFields(engine::FieldReader& f) {
  f.Ref("togglesParent", togglesParent);
  f.Ref("panels", panels);
}

void HubMenuPresenter::Inject(engine::Container& container) {
  _signalBus = &container.Resolve<ISignalBus>();
  assetProvider = &container.Resolve<IAssetProvider>();
  popUpManager = &container.Resolve<IPopUpManager>();
  routineRunner = &container.Resolve<engine::IRoutineRunner>();
}

void HubMenuPresenter::Awake() {
  if (!_signalBus) return;  // not made by the game (no services to work with)
  _signalBus->Subscribe<UISignals::OpenPanel>(this, &HubMenuPresenter::OnOpenPanel);
  subscribed_ = true;
  swipe_ = GetEngine().Touch().FingerSwipe().Connect([this](const engine::Finger& finger) { OnSwipe(finger); });
  currentTab = HubMenuTab::AIRPORT;
  // The first screen is placed directly: currentTab is already the airport, so OnOpenPanel would
  // ignore a request for it.
  PlaceTabScreen(TabAssetKey(HubMenuTab::AIRPORT));
}

void HubMenuPresenter::OnDestroy() {
  swipe_.Disconnect();
  if (subscribed_) _signalBus->TryUnsubscribe<UISignals::OpenPanel>(this, &HubMenuPresenter::OnOpenPanel);
  // The fade is stopped before its target is released below.
  if (openTabFade_) openTabFade_->Kill();
  // Only the open tab is handed back here. It is null if Awake returned early, so the unset
  // provider is then not used.
  if (openTab) assetProvider->ReleaseInstance(openTab);
  openTab = nullptr;
}

void HubMenuPresenter::OpenSettings() { _signalBus->Fire(UISignals::ShowSettingsPopUp(false, false)); }

void HubMenuPresenter::SelectMapView() { _signalBus->Fire(MetaGameSignals::MapViewSelected{}); }

void HubMenuPresenter::TestLevelUp() {
  _signalBus->Fire(UISignals::ShowLevelUp([] {}));
}

// currentTab is set before anything else, so a repeated request for the same tab, for instance one
// raised by switching its toggle on, ends at the first line. AnimateOut must come before
// PlaceTabScreen, which resets the direction.
void HubMenuPresenter::OnOpenPanel(const UISignals::OpenPanel& signal) {
  if (signal.Tab == currentTab) return;
  currentTab = signal.Tab;
  if (openTab) AnimateOut(*openTab);
  // From here the exit animation owns the old screen and releases it.
  openTab = nullptr;
  // Keeps swipes counting from the right toggle when the tab was opened by something other than a
  // swipe.
  tabIndex = ToggleIndex(signal.Tab);
  PlaceTabScreen(TabAssetKey(signal.Tab));
  if (signal.Tab == HubMenuTab::SHOP) SelectStore(signal.ShopTab);
  SwitchOnToggle(tabIndex);
}

// The new shop screen switches to the store once it has built its first one.
void HubMenuPresenter::SelectStore(StoreId store) {
  // Searches the screen just placed, so this has to run after PlaceTabScreen; without a shop
  // presenter the request is dropped.
  auto* shop = openTab ? openTab->GetComponentInChildren<ShopUIPresenter>(true) : nullptr;
  if (shop && routineRunner) routineRunner->StartRoutine(shop->SelectStoreTab(store));
}

void HubMenuPresenter::PlaceTabScreen(const std::string& assetKey) {
  engine::SceneObject* tab = assetProvider->GetAssetInstance(assetKey);
  openTab = tab;
  if (panels) tab->SetParent(panels);
  tab->SetLocalScale({1.0f, 1.0f, 1.0f});
  auto& rect = tab->EnsureRect();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {0.0f, 0.0f};
  rect.anchoredPosition = {0.0f, 0.0f};
  // The layout is settled at the resting place before the slide offset is applied.
  engine::ForceLayout(panels ? *panels : *tab);

  auto& tweens = GetEngine().Tweens();
  if (openTabFade_) openTabFade_->Kill();
  openTabFade_.reset();
  switch (direction) {
    case Direction::LEFT:
      // The new screen starts on the right and moves to the centre while AnimateOut sends the old
      // one to the left, so both travel the same way.
      rect.anchoredPosition.x = SlideDistance;
      tweens.MoveAnchored(*tab, {0.0f, 0.0f}, AnimationSeconds)->SetEase(engine::Ease::OutExpo);
      break;
    case Direction::RIGHT:
      rect.anchoredPosition.x = -SlideDistance;
      tweens.MoveAnchored(*tab, {0.0f, 0.0f}, AnimationSeconds)->SetEase(engine::Ease::OutExpo);
      break;
    case Direction::NONE: {
      auto& group = CanvasGroupOf(*tab);
      group.alpha = 0.0f;
      openTabFade_ = tweens.Fade(group, 1.0f, AnimationSeconds);
      break;
    }
  }
  // A direction serves one change only; the next tab opened without a swipe fades.
  direction = Direction::NONE;
}

// The outgoing tab is released when its animation ends, whatever was opened
// meanwhile; destroying the hub takes it along.
void HubMenuPresenter::AnimateOut(engine::SceneObject& tab) {
  auto& tweens = GetEngine().Tweens();
  IAssetProvider* provider = assetProvider;
  engine::SceneObject* leaving = &tab;
  // Captures the provider and this screen rather than the presenter's fields, because openTab will
  // already name another screen when it runs.
  auto release = [provider, leaving] { provider->ReleaseInstance(leaving); };
  // A tab still sliding or fading in stops where it is and leaves from there.
  tweens.Kill(&tab);
  openTabFade_.reset();
  switch (direction) {
    case Direction::LEFT:
      tweens.MoveAnchored(tab, {-SlideDistance, 0.0f}, AnimationSeconds)->OnComplete(release);
      break;
    case Direction::RIGHT:
      tweens.MoveAnchored(tab, {SlideDistance, 0.0f}, AnimationSeconds)->OnComplete(release);
      break;
    case Direction::NONE:
      tweens.Fade(CanvasGroupOf(tab), 0.0f, AnimationSeconds)->OnComplete(release);
      break;
  }
}

// Works out the neighbouring toggle and switches it on; it places no screen itself. A left swipe
// goes up one: from the airport (2) to the shop (3). Movement within SwipeDistance leaves the
// index and direction as they were.
void HubMenuPresenter::OnSwipe(const engine::Finger& finger) {
  if (popUpManager->PopUpOpen()) return;
  const int count = ToggleCount();
  // Also guards the remainders below against division by zero.
  if (count == 0) return;
  const float deltaX = GetEngine().Touch().ScaledDelta(finger.SwipeScreenDelta()).x;
  if (deltaX < -SwipeDistance) {
    tabIndex = (tabIndex + 1) % count;
    direction = Direction::LEFT;
  } else if (deltaX > SwipeDistance) {
    // The count is added first because a C++ remainder keeps the sign: with five toggles, index 0
    // gives (0 - 1 + 5) % 5 = 4, the last one.
    tabIndex = (tabIndex - 1 + count) % count;
    direction = Direction::RIGHT;
  }
  SwitchOnToggle(tabIndex);
}

int HubMenuPresenter::ToggleCount() const { return togglesParent ? static_cast<int>(togglesParent->ChildCount()) : 0; }

void HubMenuPresenter::SwitchOnToggle(int index) {
  if (!togglesParent) return;
  engine::SceneObject* child = togglesParent->Child(static_cast<size_t>(index));
  // A missing child, or one without a Toggle, is skipped quietly.
  if (auto* toggle = child ? child->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOn(true);
}
