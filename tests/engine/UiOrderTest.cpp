// What is drawn in front is what is pressed: pop-ups moved to the last
// place, canvas groups of fading pop-ups, UI over the world, masks, and the
// hit query the game and automation use.
#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"

using engine::InputEvent;
using engine::SceneObject;
using engine::Vector2;

namespace {

const Vector2 Centre{270, 480};  // of the 540 x 960 screen; canvas scale 0.5

}  // namespace

class UiOrder : public EngineTest {
 protected:
  // Position and size are in canvas units, which are halved on the screen: the default 200 x 100
  // covers 100 x 50 pixels. The image is part of it because the draw order is looked up through
  // the button's image.
  engine::Button& MakeButton(const std::string& name, SceneObject& parent, Vector2 position = {0, 0},
                             Vector2 size = {200, 100}) {
    auto& object = scene.CreateUIObject(name, &parent);
    object.Rect()->anchoredPosition = position;
    object.Rect()->sizeDelta = size;
    object.AddComponent<engine::Image>();
    return object.AddComponent<engine::Button>();
  }
  SceneObject& FullScreenPanel(const std::string& name, SceneObject& parent) {
    auto& panel = scene.CreateUIObject(name, &parent);
    panel.Rect()->Stretch();
    panel.AddComponent<engine::Image>();
    return panel;
  }
  // Press and release go into separate frames, so the press has been handled before the release
  // arrives at the same point.
  void Tap(Vector2 screen) {
    engine.PushInput(InputEvent::Down(0, screen));
    Frames(1);
    engine.PushInput(InputEvent::Up(0, screen));
    Frames(1);
  }
  // Place of a component's draw command in the frame's list; -1 if not drawn.
  int DrawIndex(const engine::Component& source) const {
    // The cast is needed because the renderer is reached through a non-const engine while this
    // method is const; the list is only read.
    const auto& list = const_cast<engine::Engine&>(engine).GetRenderer().Current();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].source == &source) return static_cast<int>(i);
    }
    return -1;
  }
  const engine::Image& ImageOf(const engine::Component& c) { return *c.Object().GetComponent<engine::Image>(); }
};

TEST_F(UiOrder, APopUpMovedToTheLastPlaceIsDrawnAndPressedInFrontOfEverything) {
  // Where the pop-up lives: under a root canvas of its own, as a plain object inside the screen's
  // canvas, or inside that canvas with a further canvas on itself.
  enum class Kind { RootCanvas, NestedObject, NestedCanvas };
  struct Case {
    const char* what;
    Kind kind;
    bool fullScreenPanel;  // the screen has a full-screen panel under its button
  };
  const Case cases[] = {
      {"a pop-up canvas over a button", Kind::RootCanvas, false},
      {"a pop-up canvas over a full-screen panel", Kind::RootCanvas, true},
      {"a pop-up inside the screen's canvas over a button", Kind::NestedObject, false},
      {"a pop-up inside the screen's canvas over a full-screen panel", Kind::NestedObject, true},
      {"a nested canvas over a full-screen panel", Kind::NestedCanvas, true},
  };
  // The cases share one scene, so each pass builds its own objects and destroys them before the
  // next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The pop-up is made first, so it starts behind the screen.
    SceneObject* popUpCanvas = c.kind == Kind::RootCanvas ? &MakeCanvas("PopUpCanvas") : nullptr;
    auto& screen = MakeCanvas("Screen");
    SceneObject& popUpParent = popUpCanvas ? *popUpCanvas : screen;
    auto& popUp = scene.CreateUIObject("PopUp", &popUpParent);
    popUp.Rect()->Stretch();
    if (c.kind == Kind::NestedCanvas) popUp.AddComponent<engine::Canvas>();
    auto& dim = FullScreenPanel("Dim", popUp);
    auto& ok = MakeButton("Ok", popUp, {0, 0}, {300, 150});
    // Made before the Play button, so it lies behind that button, but after a pop-up inside the
    // same canvas, which it covers at first.
    SceneObject* panel = c.fullScreenPanel ? &FullScreenPanel("Panel", screen) : nullptr;
    auto& play = MakeButton("Play", screen);
    int okClicks = 0, playClicks = 0;
    ok.Clicked().Add([&] { ++okClicks; });
    play.Clicked().Add([&] { ++playClicks; });
    // The object whose place among its siblings counts: the root canvas if the pop-up has one,
    // otherwise the pop-up itself within the screen.
    SceneObject& moved = popUpCanvas ? *popUpCanvas : popUp;

    Frames(1);
    // Both buttons are centred on this point, so only the order decides which of them is found.
    EXPECT_EQ(engine.Events().HitTest(Centre).selectable, &play) << "behind the screen before it moves";
    Tap(Centre);
    EXPECT_EQ(playClicks, 1);

    moved.SetAsLastSibling();
    Frames(1);
    const auto hit = engine.Events().HitTest(Centre);
    EXPECT_EQ(hit.object, &ok.Object());
    EXPECT_EQ(hit.selectable, &ok);
    Tap(Centre);
    EXPECT_EQ(okClicks, 1);
    // Still the one click from before the move: the press on the pop-up must not pass through to
    // the screen.
    EXPECT_EQ(playClicks, 1);
    // Beside the button the pop-up's dimmer takes the press: no control, but UI.
    const Vector2 corner{20, 20};
    // The Ok button covers 150 x 75 pixels around the centre, so this point lies well outside it
    // and only the dimmer is in front.
    EXPECT_EQ(engine.Events().HitTest(corner).object, &dim);
    EXPECT_EQ(engine.Events().HitTest(corner).selectable, nullptr);
    EXPECT_TRUE(engine.Events().IsOverUi(corner));
    // Drawn in the same order: the pop-up after the screen, its button last.
    const int dimIndex = DrawIndex(*dim.GetComponent<engine::Image>());
    EXPECT_GT(dimIndex, DrawIndex(ImageOf(play)));
    if (panel) {
      EXPECT_GT(dimIndex, DrawIndex(*panel->GetComponent<engine::Image>()));
    }
    // The button was added after the dimmer and nothing lies above the pop-up, so its image has to
    // be the very last command.
    EXPECT_EQ(DrawIndex(ImageOf(ok)), static_cast<int>(engine.GetRenderer().Current().size()) - 1);

    // A pop-up inside the screen's canvas goes with it; only one with a root canvas has to be
    // destroyed separately. The frame that follows clears them away before the next case.
    screen.Destroy();
    if (popUpCanvas) popUpCanvas->Destroy();
    Frames(1);
  }
}

TEST_F(UiOrder, TheCanvasGroupOfAFadingPopUpDecidesWhetherItTakesPresses) {
  struct Case {
    const char* what;
    float alpha;
    bool blocksRaycasts, interactable;
    const char* clicked;  // "ok", "play" or "none"
    bool drawn;
  };
  // The three settings act separately: alpha decides whether the pop-up is drawn, blocksRaycasts
  // whether it is hit, and interactable whether a control that is hit reacts. In the third row Ok
  // is hit but not usable, so neither button counts a click. In the fourth the invisible Ok still
  // takes it.
  const Case cases[] = {
      {"open", 1.0f, true, true, "ok", true},
      {"fading out, letting presses through", 0.4f, false, true, "play", true},
      {"shown but not interactable: it swallows presses", 1.0f, true, false, "none", true},
      {"invisible but still blocking", 0.0f, true, true, "ok", false},
      {"gone: neither drawn nor pressed", 0.0f, false, false, "play", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& screen = MakeCanvas("Screen");
    auto& play = MakeButton("Play", screen);
    // Made after the screen and therefore in front of it from the start, without a move.
    auto& popUp = MakeCanvas("PopUp");
    // The group sits on the canvas while the button is two levels below, so its settings have to
    // reach down through the children.
    auto& group = popUp.AddComponent<engine::CanvasGroup>();
    group.alpha = c.alpha;
    group.blocksRaycasts = c.blocksRaycasts;
    group.interactable = c.interactable;
    auto& panel = scene.CreateUIObject("Panel", &popUp);
    panel.Rect()->sizeDelta = {800, 600};
    panel.AddComponent<engine::Image>();
    auto& ok = MakeButton("Ok", panel);
    int okClicks = 0, playClicks = 0;
    ok.Clicked().Add([&] { ++okClicks; });
    play.Clicked().Add([&] { ++playClicks; });
    Frames(1);

    const auto hit = engine.Events().HitTest(Centre);
    // The hit test still names Ok when it is not interactable; it answers what lies in front, not
    // whether a press would do something.
    EXPECT_EQ(hit.selectable, c.blocksRaycasts ? static_cast<engine::Selectable*>(&ok) : &play);
    // When the pop-up lets presses through, the control found is Play, which is outside the group
    // and stays usable whatever the group says. In the last row interactable is false, yet a
    // usable control is expected.
    EXPECT_EQ(hit.selectable->IsUsable(), c.interactable || !c.blocksRaycasts);
    Tap(Centre);
    EXPECT_EQ(okClicks, std::string(c.clicked) == "ok" ? 1 : 0);
    EXPECT_EQ(playClicks, std::string(c.clicked) == "play" ? 1 : 0);
    EXPECT_EQ(DrawIndex(ImageOf(ok)) >= 0, c.drawn);

    screen.Destroy();
    popUp.Destroy();
    Frames(1);
  }
}

TEST_F(UiOrder, UiIsInFrontOfTheWorldForDrawingAndForTheBoardsInput) {
  scene.CreateObject("Camera").AddComponent<engine::Camera>();
  auto& piece = scene.CreateObject("Piece");
  auto& renderer = piece.AddComponent<engine::SpriteRenderer>();
  // The sprite has no image data; the size of 100 x 100 is given directly, which is enough for a
  // place in the draw list.
  renderer.sprite =
      std::make_shared<engine::Sprite>(engine::Sprite::Format::Png, std::vector<unsigned char>{}, 100, 100);
  renderer.Material().drawingOrder = 4000;  // a dragged piece, above every other world sprite
  renderer.sortingOrder = 1000;
  piece.AddComponent<engine::BoxCollider2D>().size = {1, 1};
  auto& canvas = MakeCanvas();
  auto& button = MakeButton("Door", canvas, {0, 0}, {60, 40});  // 30 x 20 pixels over the piece's 96 x 96
  Frames(1);
  EXPECT_LT(DrawIndex(renderer), DrawIndex(ImageOf(button)));

  // The button reaches 15 pixels to either side and the piece 48, so 35 to the right is on the
  // piece alone.
  const Vector2 offButton{Centre.x + 35, Centre.y};  // on the piece, beside the button
  // Two fingers go down in the same frame, one on the button and one beside it, so they have to be
  // told apart one by one.
  engine.PushInput(InputEvent::Down(0, Centre));
  engine.PushInput(InputEvent::Down(1, offButton));
  Frames(1);
  EXPECT_TRUE(engine.Events().IsOverUi(Centre));
  EXPECT_FALSE(engine.Events().IsOverUi(offButton));
  // The hit itself is tested as a condition: it is false when no UI lies under the point, even
  // though the piece does.
  EXPECT_FALSE(engine.Events().HitTest(offButton));
  engine::FingerFilter board;  // what the board's input reacts to
  // The filter leaves out finger 0, which went down on the button, and keeps finger 1.
  const auto fingers = board.GetFingers(engine.Touch());
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0]->index, 1);
  EXPECT_TRUE(engine.Touch().FindFinger(0)->startedOverGui);
  // The piece is still under both points for the world's own queries.
  EXPECT_EQ(engine.Physics().Raycast({0, 0})->object, &piece);
  // The piece is 96 pixels wide for a collider of 1 unit, so 35 pixels are about 0.36 units,
  // inside its half width of 0.5.
  EXPECT_EQ(engine.Physics().Raycast({35.0f / 96.0f, 0})->object, &piece);
}

TEST_F(UiOrder, WhatAMaskHidesIsNeitherDrawnNorPressed) {
  auto& canvas = MakeCanvas();
  // Reaches from 400 to 600 in canvas units, while the view ends at 300, so the two do not
  // overlap.
  auto& behind = MakeButton("Behind", canvas, {0, 500}, {1000, 200});  // under the top of the view's content
  auto& view = scene.CreateUIObject("View", &canvas);
  view.Rect()->sizeDelta = {600, 600};
  view.AddComponent<engine::Image>();
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  auto& content = scene.CreateUIObject("Content", &view);
  content.Rect()->sizeDelta = {600, 1800};
  // Hangs the content by its top centre from the view's top edge, so at first its top is at canvas
  // y 300 and the item, 100 below, at 200.
  content.Rect()->anchorMin = content.Rect()->anchorMax = content.Rect()->pivot = {0.5f, 1.0f};
  scroll.content = &content;
  auto& item = MakeButton("Item", content, {0, -100});
  item.Object().Rect()->anchorMin = item.Object().Rect()->anchorMax = {0.5f, 1.0f};  // 100 below the content's top
  Frames(1);
  const Vector2 itemPoint{Centre.x, Centre.y + 100};  // canvas y 200: inside the view
  EXPECT_EQ(engine.Events().HitTest(itemPoint).selectable, &item);

  // The content is 1800 high in a view of 600, which leaves 1200 to scroll, and 1 stands for the
  // top. At 0.75 it has moved by a quarter of that, 300, and carries the item from canvas y 200 to
  // 500, the middle of Behind.
  scroll.SetNormalizedPosition({0, 0.75f});  // the content moves up 300: the item out of the view, over Behind
  Frames(1);
  Vector2 corners[4];
  item.Object().Rect()->WorldCorners(corners);
  // Corners 0 and 2 lie opposite each other, so their mean is the item's middle on the screen.
  const Vector2 itemNow{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  // The view's top edge is 300 canvas units above the centre, or 150 pixels. If the item were not
  // beyond it, the checks below would prove nothing about the mask.
  ASSERT_GT(itemNow.y, Centre.y + 150) << "above the view's top edge";
  const auto hit = engine.Events().HitTest(itemNow);
  EXPECT_EQ(hit.selectable, &behind);
  // The item is still in the draw list although it cannot be seen; the clip rectangle on its
  // command is what hides it.
  const auto& command = engine.GetRenderer().Current()[DrawIndex(ImageOf(item))];
  ASSERT_TRUE(command.clipped);
  EXPECT_FALSE(command.clip.Contains(itemNow)) << "drawn clipped away where it is not pressed";
}

TEST_F(UiOrder, HitTestNamesTheControlAPressGoesTo) {
  auto& canvas = MakeCanvas();
  auto& view = scene.CreateUIObject("View", &canvas);
  view.Rect()->Stretch();
  view.AddComponent<engine::Image>();
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  // Has no image of its own, so a press beside the button is expected to find the view behind it.
  auto& content = scene.CreateUIObject("Content", &view);
  content.Rect()->Stretch();
  scroll.content = &content;
  auto& button = MakeButton("Shop", content, {0, 0}, {400, 200});
  auto& icon = scene.CreateUIObject("Icon", &button.Object());
  icon.Rect()->sizeDelta = {100, 100};
  // In pixels the icon is 50 wide with its middle 50 to the left of the button's, so the first
  // point below hits the icon and the second, 50 to the right, only the button.
  icon.Rect()->anchoredPosition = {-100, 0};
  icon.AddComponent<engine::Image>();
  Frames(1);
  struct Case {
    const char* what;
    Vector2 point;
    SceneObject* object;
    engine::Component* pressHandler;
    engine::Selectable* selectable;
  };
  // The object is what lies in front at the point, and the handler may be one of its parents: the
  // icon has none, so the button above it takes the press. A scroll view handles presses without
  // being a selectable control, hence the null in the last row. That point is 300 pixels up, past
  // the button's half height of 50.
  const Case cases[] = {
      {"the button's icon: the button takes the press", {Centre.x - 50, Centre.y}, &icon, &button, &button},
      {"the button itself", {Centre.x + 50, Centre.y}, &button.Object(), &button, &button},
      {"the list's background: the scroll view, no control", {Centre.x, Centre.y + 300}, &view, &scroll, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto hit = engine.Events().HitTest(c.point);
    EXPECT_EQ(hit.object, c.object);
    EXPECT_EQ(hit.pressHandler, c.pressHandler);
    EXPECT_EQ(hit.selectable, c.selectable);
    // Holds for the list's background too: UI in front keeps a press from the world even where
    // there is no control.
    EXPECT_TRUE(hit.blocksInput);
  }
}
