// The hub menu as the hub state makes it in the whole game, with taps and
// swipes given as real input at screen positions.
#pragma once

#include "engine/render/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "flow/MetaGameFixture.h"
#include "ui/hub/CurrencyValuePresenter.h"
#include "ui/hub/HubMenuPresenter.h"
#include "ui/popups/SettingsPopUIPresenter.h"

namespace hubtest {

class HubMenuFixture : public metagametest::MetaGameFixture {
 protected:
  HubMenuPresenter& Hub() {
    engine::SceneObject* menu = Root("HubMenu");
    EXPECT_NE(menu, nullptr);
    return *menu->GetComponent<HubMenuPresenter>();
  }
  engine::Toggle& ToggleAt(int index) {
    return *Hub().togglesParent->Child(static_cast<size_t>(index))->GetComponent<engine::Toggle>();
  }
  CurrencyValuePresenter& Counter(const std::string& name) {
    return *Root("HubMenu")->FindChild("TopBar/Row/" + name)->GetComponent<CurrencyValuePresenter>();
  }
  static float TabX(engine::SceneObject* tab) { return tab->Rect()->anchoredPosition.x; }
  static float TabAlpha(engine::SceneObject* tab) {
    auto* group = tab->GetComponent<engine::CanvasGroup>();
    return group ? group->alpha : 1.0f;
  }

  // A press and release at the centre of the object's rectangle.
  void Tap(engine::SceneObject& object) {
    engine::Vector2 corners[4];
    object.Rect()->WorldCorners(corners);
    const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    Engine().PushInput(engine::InputEvent::Down(0, centre));
    Frames(1);
    Engine().PushInput(engine::InputEvent::Up(0, centre));
    Frames(1);
  }
  // A quick sideways swipe across the middle of the screen, `units` canvas
  // units long (negative: to the left); the tab change starts on its last frame.
  void Swipe(float units) {
    const engine::Vector2 centre = Engine().GetScene().ScreenSize() * 0.5f;
    const engine::Vector2 end = centre + engine::Vector2{units * Engine().GetScene().CanvasScale(), 0.0f};
    Engine().PushInput(engine::InputEvent::Down(0, centre));
    Frames(1);
    Engine().PushInput(engine::InputEvent::Move(0, (centre + end) * 0.5f));
    Frames(1);
    Engine().PushInput(engine::InputEvent::Move(0, end));
    Frames(1);
    Engine().PushInput(engine::InputEvent::Up(0, end));
    Frames(1);
  }
  // Long enough for every tab animation to end.
  void Settle() { Frames(20); }
  // Closes the settings pop-up a settings button opened, as its close
  // button does, and waits until it is gone and presses reach the screen.
  void CloseSettings() {
    engine::SceneObject* popUp = Root("SettingsPopUp");
    ASSERT_NE(popUp, nullptr);
    popUp->GetComponent<SettingsPopUIPresenter>()->Close();
    ASSERT_TRUE(FramesUntil([&] { return Root("SettingsPopUp") == nullptr; }));
  }
};

}  // namespace hubtest
