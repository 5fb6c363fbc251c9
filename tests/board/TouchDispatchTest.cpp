// Touch dispatch: the engine's fingers turned into InputSignals -- the
// first finger down and the last finger up, a drag per frame in which the
// centre of the fingers moved, taps; fingers that started on a control
// belong to it and reach the board not at all.
#include <vector>

#include "DragFixture.h"
#include "board/input/TouchDispatcher.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"

namespace {

using engine::InputEvent;
using engine::Vector2;

class TouchDispatch : public dragtest::DragFixture {
 protected:
  enum Tag { DownTag = 1, UpTag, DragTag, TapTag };

  TouchDispatch() {
    Bus().Subscribe<InputSignals::FingerDown>(this, DownTag,
                                              [this](const auto& s) { downs.push_back(s.FingerScreenPosition); });
    Bus().Subscribe<InputSignals::FingerUp>(this, UpTag,
                                            [this](const auto& s) { ups.push_back(s.FingerScreenPosition); });
    Bus().Subscribe<InputSignals::FingerDragged>(this, DragTag, [this](const auto& s) { drags.push_back(s); });
    Bus().Subscribe<InputSignals::FingerTap>(this, TapTag,
                                             [this](const auto& s) { taps.push_back(s.FingerScreenPosition); });
  }
  ~TouchDispatch() override {
    Bus().Unsubscribe<InputSignals::FingerDown>(this, DownTag);
    Bus().Unsubscribe<InputSignals::FingerUp>(this, UpTag);
    Bus().Unsubscribe<InputSignals::FingerDragged>(this, DragTag);
    Bus().Unsubscribe<InputSignals::FingerTap>(this, TapTag);
  }

  void Send(const InputEvent& event) {
    Engine().PushInput(event);
    Frames(1);
  }

  std::vector<Vector2> downs, ups, taps;
  std::vector<InputSignals::FingerDragged> drags;
};

TEST_F(TouchDispatch, OnlyTheFirstFingerDownAndTheLastFingerUpAreReported) {
  Send(InputEvent::Down(1, {100, 200}));
  Send(InputEvent::Down(2, {300, 400}));
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(downs[0], (Vector2{100, 200}));

  Send(InputEvent::Up(1, {100, 200}));
  EXPECT_TRUE(ups.empty()) << "a finger is still down";
  Send(InputEvent::Up(2, {310, 420}));
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0], (Vector2{310, 420})) << "the position of the finger that lifted last";

  // A new touch after all fingers left starts over.
  Send(InputEvent::Down(3, {50, 60}));
  EXPECT_EQ(downs.size(), 2u);
  EXPECT_EQ(Services().Resolve<TouchDispatcher>().FingersDown().size(), 1u);
}

TEST_F(TouchDispatch, RepeatedReportsOfOneFingerCountOnce) {
  auto& dispatcher = Services().Resolve<TouchDispatcher>();
  engine::Finger finger;
  finger.index = 7;
  finger.screenPosition = {10, 10};
  dispatcher.StoreFingerDown(finger);
  dispatcher.StoreFingerDown(finger);
  dispatcher.ReleaseFingerDown(finger);
  dispatcher.ReleaseFingerDown(finger);
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(ups.size(), 1u);
}

TEST_F(TouchDispatch, DragReportsTheCentreAndADeltaAgainstTheMovement) {
  Send(InputEvent::Down(0, {100, 100}));
  EXPECT_TRUE(drags.empty()) << "pressing is no movement";
  Send(InputEvent::Move(0, {110, 130}));
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].FingerScreenPosition, (Vector2{110, 130}));
  EXPECT_EQ(drags[0].Delta, (Vector2{-10, -30}));
  Frames(2);
  EXPECT_EQ(drags.size(), 1u) << "a finger that holds still drags nothing";

  // Two fingers: the centre of both, against the centre of the frame before.
  Send(InputEvent::Down(1, {210, 130}));
  drags.clear();
  Send(InputEvent::Move(1, {230, 150}));
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].FingerScreenPosition, (Vector2{170, 140}));
  EXPECT_EQ(drags[0].Delta, (Vector2{-10, -10}));
}

TEST_F(TouchDispatch, FingersThatStartOnAControlDragNothing) {
  auto& canvas = Scene().CreateUIObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& button = Scene().CreateUIObject("DoorButton", &canvas);
  button.Rect()->sizeDelta = {200, 200};  // the centre of the 540 x 960 screen
  button.AddComponent<engine::Image>();
  Frames(1);

  Send(InputEvent::Down(0, {270, 480}));
  Send(InputEvent::Move(0, {300, 520}));
  Send(InputEvent::Up(0, {300, 520}));
  Send(InputEvent::Down(0, {270, 480}));
  Send(InputEvent::Up(0, {270, 480}));  // a tap on the control
  EXPECT_TRUE(drags.empty());
  EXPECT_TRUE(downs.empty());
  EXPECT_TRUE(ups.empty());
  EXPECT_TRUE(taps.empty());

  // Beside the control the board hears the finger, while another finger
  // rests on the control.
  Send(InputEvent::Down(1, {270, 480}));
  Send(InputEvent::Down(0, {20, 20}));
  Send(InputEvent::Move(0, {40, 20}));
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(drags.size(), 1u);
  Send(InputEvent::Up(0, {40, 20}));
  EXPECT_EQ(ups.size(), 1u) << "the finger on the control does not hold the board's touch open";
}

TEST_F(TouchDispatch, AQuickPressIsATap) {
  Send(InputEvent::Down(0, {120, 240}));
  Send(InputEvent::Up(0, {121, 240}));
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], (Vector2{121, 240}));
}

}  // namespace
