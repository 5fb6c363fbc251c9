/*
 * Feeds pointer, text and key events into the engine's input queue, steps frames, and checks which
 * control reacted. SetUp gives each test a fresh canvas; controls are placed in canvas units while
 * events are given in screen pixels, so a canvas offset is halved and added to (270,480). Pushing
 * an event does nothing visible until a frame runs, which is why the checks come after Frames or
 * Tap. Handlers record into locals captured by reference, and the tests compare those counts and
 * lists with what should have been reported.
 */
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/EngineFixture.h"

using engine::InputEvent;
using engine::Vector2;

// Screen 540 x 960, canvas scale 0.5: canvas centre (0,0) is screen (270,480).
class PointerRouting : public EngineTest {
 protected:
  engine::SceneObject* canvas = nullptr;
  void SetUp() override { canvas = &MakeCanvas(); }

  // Position and size are in canvas units, so the default 200 x 100 covers 100 x 50 screen pixels.
  // The returned reference belongs to the scene object; callers here don't free it.
  engine::Button& MakeButton(const std::string& name, engine::SceneObject& parent, Vector2 position,
                             Vector2 size = {200, 100}) {
    auto& object = scene.CreateUIObject(name, &parent);
    object.Rect()->anchoredPosition = position;
    object.Rect()->sizeDelta = size;
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
  }
  // Takes screen pixels, not canvas units. Down and Up use the same finger and point but get a
  // frame each, so the press is processed before the release arrives and the click handlers have
  // run when this returns.
  void Tap(Vector2 screen) {
    engine.PushInput(InputEvent::Down(0, screen));
    Frames(1);
    engine.PushInput(InputEvent::Up(0, screen));
    Frames(1);
  }
};

TEST_F(PointerRouting, TopmostControlTakesThePress) {
  int below = 0, above = 0;
  MakeButton("Below", *canvas, {0, 0}).Clicked().Add([&] { ++below; });
  // Above spans canvas x -50..150 and Below -100..100, so they overlap at the centre while x =
  // -100..-50 belongs to Below alone. The second tap at screen x 225 is (225 - 270) / 0.5 = -90,
  // inside that strip.
  MakeButton("Above", *canvas, {50, 0}).Clicked().Add([&] { ++above; });
  Tap({270, 480});  // both cover the centre; the later sibling is on top
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Tap({270 - 45, 480});  // only "Below" reaches x = -90 canvas units
  EXPECT_EQ(below, 1);
}

TEST_F(PointerRouting, UnusableControlsSwallowPressesAndGroupsCanLetThemThrough) {
  int below = 0, above = 0;
  MakeButton("Below", *canvas, {0, 0}).Clicked().Add([&] { ++below; });
  auto& panel = scene.CreateUIObject("Panel", canvas);
  // The panel fills the canvas, so Above at {0, 0} inside it lands exactly over Below and both
  // compete for the same tap.
  panel.Rect()->Stretch();
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  auto& aboveButton = MakeButton("Above", panel, {0, 0});
  aboveButton.Clicked().Add([&] { ++above; });

  // The sum covers both wrong outcomes: the disabled button clicking, or the press falling through
  // to the one beneath it.
  aboveButton.interactable = false;
  Tap({270, 480});
  EXPECT_EQ(above + below, 0);

  // The button's own flag is restored first, so the group is now the one thing that disables it.
  // IsUsable has to take the parent group into account, not just the button's flag.
  aboveButton.interactable = true;
  group.interactable = false;
  Tap({270, 480});
  EXPECT_EQ(above + below, 0);
  EXPECT_FALSE(aboveButton.IsUsable());

  // The group is still not interactable; what changes is that it stops catching presses. The
  // counters run on from the earlier taps, which left them at zero, so the single click on Below
  // comes from this tap.
  group.blocksRaycasts = false;
  Tap({270, 480});
  EXPECT_EQ(above, 0);
  EXPECT_EQ(below, 1);
}

TEST_F(PointerRouting, ReleasingOutsideIsNoClickAndPressedLookFollowsThePress) {
  int clicks = 0;
  auto& button = MakeButton("Button", *canvas, {0, 0});
  button.Clicked().Add([&] { ++clicks; });
  engine.PushInput(InputEvent::Down(0, {270, 480}));
  Frames(1);
  // Checked while the finger is still down: both the pressed state and the tint exist between Down
  // and Up, and would be gone after a full Tap.
  EXPECT_TRUE(button.IsPressed());
  EXPECT_NE(button.targetGraphic->stateTint, engine::Color::White());
  // No Move comes first, so the position carried by the release itself has to decide. The button
  // covers screen x 220..320 and y 455..505, far from (10, 10).
  engine.PushInput(InputEvent::Up(0, {10, 10}));
  Frames(1);
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerRouting, DragInAScrollViewCancelsTheButtonPress) {
  auto& view = scene.CreateUIObject("View", canvas);
  view.Rect()->sizeDelta = {600, 600};
  view.AddComponent<engine::Image>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  auto& content = scene.CreateUIObject("Content", &view);
  content.Rect()->sizeDelta = {600, 1800};
  // With pivot and anchors at the top centre, the content's position is that of its top edge,
  // which starts level with the view's top. It is 1800 tall in a 600 view, leaving 1200 canvas
  // units to scroll.
  content.Rect()->pivot = {0.5f, 1.0f};
  content.Rect()->anchorMin = content.Rect()->anchorMax = {0.5f, 1.0f};
  scroll.content = &content;
  int clicks = 0;
  MakeButton("Item", content, {0, -150}).Clicked().Add([&] { ++clicks; });
  Frames(1);
  // Taken after a frame, so whatever the first frame does to the content is not counted as drag.
  // Position() is in screen pixels here, like the event coordinates.
  const float topBefore = content.Position().y;
  // Press on the item (canvas y = 300 - 150 = 150 -> screen 480 + 75), drag upwards.
  engine.PushInput(InputEvent::Down(0, {270, 555}));
  Frames(1);
  // Five moves of 20 pixels, one per frame, make a drag of 100 pixels that is still under way at
  // the release. The inertia check further down depends on that motion.
  for (int i = 1; i <= 5; ++i) {
    engine.PushInput(InputEvent::Move(0, {270, 555.0f + 20 * i}));
    Frames(1);
  }
  engine.PushInput(InputEvent::Up(0, {270, 655}));
  Frames(1);
  EXPECT_EQ(clicks, 0);
  // The content must follow at least 90 of the 100 pixels; the rest is slack.
  EXPECT_GT(content.Position().y, topBefore + 90);
  const float afterRelease = content.Position().y;
  Frames(10);  // inertia carries it on
  EXPECT_GT(content.Position().y, afterRelease);
  // The drag covers 200 of the 1200 canvas units, so even with some inertia the content should
  // rest strictly between the two ends.
  EXPECT_GT(scroll.NormalizedPosition().y, 0.0f);
  EXPECT_LT(scroll.NormalizedPosition().y, 1.0f);
}

TEST_F(PointerRouting, FingersThatStartOnControlsAreFiltered) {
  MakeButton("Button", *canvas, {0, 0});
  engine.PushInput(InputEvent::Down(0, {270, 480}));
  // Screen (20, 20) is canvas (-500, -920), well clear of the button, so the two fingers differ in
  // whether they began on a control.
  engine.PushInput(InputEvent::Down(1, {20, 20}));
  Frames(1);
  engine::FingerFilter filter;
  auto fingers = filter.GetFingers(engine.Touch());
  // Asserted rather than expected, because the next line indexes the list. The filter drops finger
  // 0 without being configured, so ignoring such fingers is its default.
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0]->index, 1);
  filter.ignoreStartedOverGui = false;
  EXPECT_EQ(filter.GetFingers(engine.Touch()).size(), 2u);
}

TEST_F(PointerRouting, ToggleGroupKeepsOneOn) {
  auto& groupObject = scene.CreateUIObject("Group", canvas);
  auto& group = groupObject.AddComponent<engine::ToggleGroup>();
  auto makeToggle = [&](const char* name, Vector2 at) -> engine::Toggle& {
    auto& object = scene.CreateUIObject(name, canvas);
    object.Rect()->anchoredPosition = at;
    object.Rect()->sizeDelta = {100, 100};
    object.AddComponent<engine::Image>();
    auto& toggle = object.AddComponent<engine::Toggle>();
    // Membership comes from this call, not from the hierarchy: the toggles are children of the
    // canvas, siblings of the group's object.
    toggle.SetGroup(&group);
    return toggle;
  };
  auto& a = makeToggle("A", {-300, 0});
  auto& b = makeToggle("B", {300, 0});
  std::vector<bool> aChanges;
  // Connected before SetIsOn, so the list catches the change made by code as well as the one the
  // group causes later.
  a.ValueChanged().Add([&](bool on) { aChanges.push_back(on); });
  a.SetIsOn(true);
  Tap({270 + 150, 480});  // b
  EXPECT_TRUE(b.IsOn());
  EXPECT_FALSE(a.IsOn());
  Tap({270 + 150, 480});  // clicking the one that is on keeps it on
  EXPECT_TRUE(b.IsOn());
  // Exactly two entries: on by SetIsOn, off when b was tapped. The second tap on b must not report
  // anything for a.
  EXPECT_EQ(aChanges, (std::vector<bool>{true, false}));
}

TEST_F(PointerRouting, TextFieldTakesTextWhileFocused) {
  auto& object = scene.CreateUIObject("Field", canvas);
  object.Rect()->sizeDelta = {400, 100};
  object.AddComponent<engine::Image>();
  auto& labelObject = scene.CreateUIObject("Label", &object);
  labelObject.Rect()->Stretch();
  auto& label = labelObject.AddComponent<engine::Text>();
  auto& field = object.AddComponent<engine::InputField>();
  field.textComponent = &label;
  std::vector<std::string> ended, values;
  field.EditEnded().Add([&](const std::string& text) { ended.push_back(text); });
  field.ValueChanged().Add([&](const std::string& text) { values.push_back(text); });
  // Queued before the tap, so it is handled while no field has focus and must not show up in the
  // text or in the values.
  engine.PushInput(InputEvent::TextEntered("ignored"));
  Tap({270, 480});
  EXPECT_TRUE(engine.Events().WantsTextInput());
  // These four events are handled within one frame, strictly in order. The text goes Ab, Abc, Ab,
  // and Return then ends the edit.
  engine.PushInput(InputEvent::TextEntered("Ab"));
  engine.PushInput(InputEvent::TextEntered("c"));
  engine.PushInput(InputEvent::KeyPressed(engine::Key::Backspace));
  engine.PushInput(InputEvent::KeyPressed(engine::Key::Return));
  Frames(1);
  EXPECT_EQ(field.GetText(), "Ab");
  EXPECT_EQ(label.GetText(), "Ab");
  EXPECT_EQ(ended, (std::vector<std::string>{"Ab"}));
  // One report per edit, not per character: "Ab" arrives as one event and is reported once. Return
  // adds no entry here, only to the ended list.
  EXPECT_EQ(values, (std::vector<std::string>{"Ab", "Abc", "Ab"}));
  EXPECT_FALSE(engine.Events().WantsTextInput());
}

TEST_F(PointerRouting, KeysGoToTheFocusedFieldAndOtherwiseToUnhandledKey) {
  auto& object = scene.CreateUIObject("Field", canvas);
  object.Rect()->sizeDelta = {400, 100};
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::InputField>();
  std::vector<engine::Key> unhandled;
  // Declared after the vector its handler writes to, so it is destroyed first and the handler
  // cannot outlive its target.
  engine::ScopedConnection shortcuts =
      engine.Events().UnhandledKey().Connect([&](engine::Key key) { unhandled.push_back(key); });
  // Nothing is focused yet, so this one goes to UnhandledKey. After the tap the field takes
  // Backspace, even with no text to delete.
  engine.PushInput(InputEvent::KeyPressed(engine::Key::Space));
  Frames(1);
  Tap({270, 480});
  engine.PushInput(InputEvent::KeyPressed(engine::Key::Backspace));
  engine.PushInput(InputEvent::KeyPressed(engine::Key::Return));  // ends the edit: the field still takes it
  // Same frame as Return, yet unhandled: focus is given up as Return is processed, not at the end
  // of the frame.
  engine.PushInput(InputEvent::KeyPressed(engine::Key::Escape));
  Frames(1);
  EXPECT_EQ(unhandled, (std::vector<engine::Key>{engine::Key::Space, engine::Key::Escape}));
  shortcuts.Disconnect();
  // The field has lost focus, so this key would be reported again; the count staying at 2 shows
  // that the handler is gone.
  engine.PushInput(InputEvent::KeyPressed(engine::Key::Space));
  Frames(1);
  EXPECT_EQ(unhandled.size(), 2u);
}

TEST_F(PointerRouting, SliderFollowsThePressAndReportsEachChange) {
  auto& object = scene.CreateUIObject("Slider", canvas);
  object.Rect()->sizeDelta = {400, 60};
  object.AddComponent<engine::Image>();
  auto& slider = object.AddComponent<engine::Slider>();
  std::vector<float> values;
  slider.ValueChanged().Add([&](float value) { values.push_back(value); });
  // The slider spans screen x 170..370; x = 320 is three quarters along.
  engine.PushInput(InputEvent::Down(0, {320, 480}));
  Frames(1);
  engine.PushInput(InputEvent::Move(0, {420, 480}));  // past the end: clamped
  Frames(1);
  // Released where the last move ended, so the value stays at 1 and no third report may follow.
  engine.PushInput(InputEvent::Up(0, {420, 480}));
  Frames(1);
  slider.SetValue(1.0f);          // unchanged: not reported
  slider.SetValue(0.25f, false);  // not notified
  ASSERT_EQ(values.size(), 2u);
  EXPECT_FLOAT_EQ(values[0], 0.75f);
  EXPECT_FLOAT_EQ(values[1], 1.0f);
  // The silent SetValue still has to change the value; it only skips the handlers.
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
}
