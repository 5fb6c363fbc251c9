/*
 * Checks how rectangles get their size and position: the root canvas from the screen size,
 * children from anchors, pivot and offsets, and grouped children from layout components. The tests
 * set the fields directly and read the results back without stepping frames; for groups,
 * ForceLayout must run after the fields are set. Expected positions are those of a child's pivot
 * in its parent's space, with y pointing up.
 */
#include "engine/ui/LayoutGroup.h"
#include "support/EngineFixture.h"

using engine::Rect;
using engine::Vector2;

class RectLayout : public EngineTest {
 protected:
  // Sets nothing but the size and leaves anchors and pivot at their defaults. The panels share one
  // name, so tests tell them apart by the returned reference.
  engine::SceneObject& Panel(engine::SceneObject& parent, Vector2 size) {
    auto& panel = scene.CreateUIObject("Panel", &parent);
    panel.Rect()->sizeDelta = size;
    return panel;
  }
};

TEST_F(RectLayout, RootCanvasCoversTheScreenInReferenceUnits) {
  auto& canvas = MakeCanvas();
  EXPECT_FLOAT_EQ(scene.CanvasScale(), 0.5f);
  // Size is in reference units and Position in screen pixels: 540 / 0.5 = 1080 and 960 / 0.5 =
  // 1920, while the centre is half the screen.
  EXPECT_EQ(canvas.Rect()->Size(), (Vector2{1080, 1920}));
  EXPECT_EQ(canvas.Position(), (engine::Vector3{270, 480, 0}));
  scene.SetScreenSize({1080, 1080});  // wider than the reference: the height decides
  // The width alone would give 1080 / 1080 = 1, the height gives 0.5625, and the smaller one is
  // used. Dividing the 1080 pixel screen by it makes the canvas 1920 units square.
  EXPECT_FLOAT_EQ(scene.CanvasScale(), 1080.0f / 1920.0f);
  EXPECT_NEAR(canvas.Rect()->Size().y, 1920.0f, 1e-3);
  EXPECT_NEAR(canvas.Rect()->Size().x, 1920.0f, 1e-3);
}

TEST_F(RectLayout, AnchorsAndPivotsPlaceTheRectangle) {
  auto& canvas = MakeCanvas();
  auto& parent = Panel(canvas, {400, 200});  // centred: spans x -200..200, y -100..100 locally
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 expectedPivotPosition;  // in the parent's space
    Vector2 expectedSize;
  };
  // Size is the span between the anchors plus sizeDelta, and the pivot sits at the anchor point
  // plus anchoredPosition. For the top strip the width is 400 - 40 = 360 and the pivot's y is 100
  // - 10 = 90; for the lower-left corner the pivot is at (-200 + 5, -100 + 5).
  const Case cases[] = {
      // centred point anchor
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}, {10, 20}, {50, 60}},
      // lower-left corner, pivot lower-left
      {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 60}, {-195, -95}, {50, 60}},
      // stretched horizontally along the top with margins
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 30}, {0, 90}, {360, 30}},
      // full stretch
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 200}},
      // upper-right, pivot upper-right
      {{1, 1}, {1, 1}, {1, 1}, {-8, -8}, {20, 20}, {192, 92}, {20, 20}},
  };
  for (const auto& c : cases) {
    auto& child = scene.CreateUIObject("Child", &parent);
    auto& r = *child.Rect();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;
    EXPECT_EQ(r.Size(), c.expectedSize);
    const auto p = child.LocalPosition();
    EXPECT_NEAR(p.x, c.expectedPivotPosition.x, 1e-4);
    EXPECT_NEAR(p.y, c.expectedPivotPosition.y, 1e-4);
    // The rectangle is measured from its own pivot, so its left edge is at minus pivot times
    // width: -20 for the upper-right case, 0 for a pivot on the left.
    const Rect local = r.GetRect();
    EXPECT_FLOAT_EQ(local.x, -c.pivot.x * c.expectedSize.x);
    // Setting the local position back gives the same anchored position.
    child.SetLocalPosition(p);
    EXPECT_NEAR(r.anchoredPosition.x, c.anchoredPosition.x, 1e-4);
    child.Destroy();
  }
}

TEST_F(RectLayout, VerticalGroupStacksChildrenTopDown) {
  auto& canvas = MakeCanvas();
  auto& list = Panel(canvas, {300, 500});
  auto& group = list.AddComponent<engine::VerticalLayoutGroup>();
  // The first two values narrow the width, 300 - 10 - 10 = 280, and the third is the gap above the
  // first child.
  group.padding = {10, 10, 20, 0};
  group.spacing = 5;
  // Together these make the children fill the padded width instead of keeping their own 50.
  // Heights are not controlled, so they stay 100 and 40.
  group.childControlWidth = group.childForceExpandWidth = true;
  auto& a = Panel(list, {50, 100});
  auto& b = Panel(list, {50, 40});
  auto& hidden = Panel(list, {50, 40});
  hidden.SetActive(false);
  engine::ForceLayout(list);
  // Local centres: the list spans y -250..250; a's top is 20 below the top.
  EXPECT_FLOAT_EQ(a.Rect()->Size().x, 280.0f);
  // The centre is the top edge less the padding and half the height: 180 for a. For b, a's full
  // height and the spacing come off as well, giving 105.
  EXPECT_NEAR(a.LocalPosition().y, 250 - 20 - 50, 1e-4);
  EXPECT_NEAR(b.LocalPosition().y, 250 - 20 - 100 - 5 - 20, 1e-4);
  EXPECT_NEAR(a.LocalPosition().x, 0.0f, 1e-4);
}

TEST_F(RectLayout, HorizontalGroupAlignsAndExpands) {
  auto& canvas = MakeCanvas();
  auto& row = Panel(canvas, {300, 100});
  auto& group = row.AddComponent<engine::HorizontalLayoutGroup>();
  group.spacing = 10;
  group.childAlignment = engine::TextAlignment::MiddleCenter;
  auto& a = Panel(row, {50, 50});
  auto& b = Panel(row, {50, 30});
  engine::ForceLayout(row);
  // The block (110 wide) is centred: a from -55 to -5, b from 5 to 55.
  EXPECT_NEAR(a.LocalPosition().x, -30.0f, 1e-4);
  EXPECT_NEAR(b.LocalPosition().x, 30.0f, 1e-4);
  // The heights differ, but middle alignment puts the shorter child on the row's centre line.
  EXPECT_NEAR(b.LocalPosition().y, 0.0f, 1e-4);

  // The children now share what the spacing leaves: (300 - 10) / 2 = 145 each. The last one ends
  // at the row's right edge, 150, so its centre is half a width before it. A new ForceLayout is
  // needed for the changed flags to take effect.
  group.childControlWidth = group.childForceExpandWidth = true;
  engine::ForceLayout(row);
  EXPECT_FLOAT_EQ(a.Rect()->Size().x, 145.0f);
  EXPECT_NEAR(b.LocalPosition().x, 150 - 72.5f, 1e-3);
}
