/*
 * Checks what ends up on screen and what lies under a point. The drawing tests step frames and
 * then read the renderer's current command list or its count of drawn frames, while the physics
 * test queries colliders directly without running a frame. World sprites go through a camera and
 * come before the canvas images in the list. List order is back to front, whereas point queries
 * answer front to back.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {
// Has no image data, just a size of 100 x 100 pixels, which makes 1 x 1 world units. That is
// enough for tests that look at order and geometry.
engine::SpriteRef TestSprite() {
  return std::make_shared<engine::Sprite>(engine::Sprite::Format::Png, std::vector<unsigned char>{}, 100, 100);
}
}  // namespace

TEST_F(EngineTest, WorldDrawsByDrawingOrderThenUiInHierarchyOrder) {
  auto& cameraObject = scene.CreateObject("Camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  auto sprite = TestSprite();
  auto makeSprite = [&](const char* name, int sorting, int drawingOrder) -> engine::SpriteRenderer& {
    auto& r = scene.CreateObject(name).AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = sorting;
    r.Material().drawingOrder = drawingOrder;
    return r;
  };
  // Created in the reverse of the expected order, so creation order cannot pass by accident.
  // Dragged has the lowest sortingOrder but still comes last of the three, because drawingOrder is
  // compared first; High and Low tie there and are separated by sortingOrder.
  auto& dragged = makeSprite("Dragged", 0, 4000);
  auto& high = makeSprite("High", 5, -1);
  auto& low = makeSprite("Low", 1, -1);
  auto& canvas = MakeCanvas();
  auto& back = scene.CreateUIObject("Back", &canvas).AddComponent<engine::Image>();
  auto& front = scene.CreateUIObject("Front", &canvas).AddComponent<engine::Image>();
  Frames(1);
  const auto& list = engine.GetRenderer().Current();
  std::vector<const void*> order;
  for (const auto& command : list) order.push_back(command.source);
  EXPECT_EQ(order, (std::vector<const void*>{&low, &high, &dragged, &back, &front}));
  // A sprite of 1 x 1 units at the origin fills 96 pixels at size 5 on a 960 high screen.
  EXPECT_FLOAT_EQ(list[0].size.y, 96.0f);
  EXPECT_EQ(list[0].center, (engine::Vector2{270, 480}));
  // One world unit is 960 / (2 * 5) = 96 pixels, so x = 1 lands at 270 + 96 = 366. The next line
  // goes the other way, with y up in both spaces.
  EXPECT_EQ(camera.WorldToScreen({1, 0, 0}), (engine::Vector2{366, 480}));
  EXPECT_EQ(camera.ScreenToWorld({366, 576}), (engine::Vector3{1, 1, 0}));

  back.Object().SetAsLastSibling();
  Frames(1);
  EXPECT_EQ(engine.GetRenderer().Current().back().source, &back);
}

TEST_F(EngineTest, UnchangedScreenIsNotDrawnAgain) {
  auto& canvas = MakeCanvas();
  auto& image = scene.CreateUIObject("Image", &canvas).AddComponent<engine::Image>();
  // Lets the first drawing happen before the count is taken, so the five idle frames are compared
  // with a settled picture.
  Frames(3);
  const int drawn = engine.GetRenderer().DrawnFrames();
  Frames(5);
  EXPECT_EQ(engine.GetRenderer().DrawnFrames(), drawn);
  // Writing the field is all it takes; the renderer has to notice the difference itself and draws
  // exactly one more frame.
  image.color.a = 0.5f;
  Frames(1);
  EXPECT_EQ(engine.GetRenderer().DrawnFrames(), drawn + 1);
}

TEST_F(EngineTest, PointQueriesReturnFrontMostFirstWithinTheMask) {
  auto makeBox = [&](const char* name, engine::Vector3 at, const char* layer) -> engine::SceneObject& {
    auto& o = scene.CreateObject(name);
    o.SetLocalPosition(at);
    o.SetLayer(layer);
    o.AddComponent<engine::BoxCollider2D>().size = {2, 2};
    return o;
  };
  // A smaller z is nearer the front: -1, then 0, then 1. The boxes are made back to front, so the
  // result cannot simply follow creation order.
  auto& back = makeBox("Back", {0, 0, 1}, "Default");
  auto& front = makeBox("Front", {0.5f, 0, 0}, "Default");
  auto& dragged = makeBox("Dragged", {0, 0, -1}, "DraggedObjects");
  auto& physics = engine.Physics();
  auto hits = physics.RaycastAll({0.2f, 0.2f});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, &dragged);
  EXPECT_EQ(hits[1].object, &front);
  EXPECT_EQ(hits[2].object, &back);
  auto first = physics.Raycast({0.2f, 0.2f}, engine::LayerMask::Except({"DraggedObjects"}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->object, &front);
  // Front starts at x = 0.5 - 1 = -0.5 and misses this point, and the mask leaves out Dragged, so
  // Back is the single hit.
  EXPECT_EQ(physics.RaycastAll({-0.8f, 0}, engine::LayerMask::Except({"DraggedObjects"})).size(), 1u);
  // Takes effect for the very next query, with no frame in between.
  front.SetActive(false);
  EXPECT_EQ(physics.Raycast({0.2f, 0.2f}, engine::LayerMask::Except({"DraggedObjects"}))->object, &back);
  EXPECT_FALSE(physics.Raycast({5, 5}));
}
