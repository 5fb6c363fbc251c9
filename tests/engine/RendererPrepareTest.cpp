// What the renderer tells the backend to make ready before it draws: a
// sprite that goes on moving or growing where it will be next, the sprites
// a renderer will be given soon where it is, and nothing for what stays.
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {

// Draws nothing; counts the frames it is given and keeps a copy of each command passed to Prepare,
// so tests can still compare them after later frames.
class RecordingBackend final : public engine::IRenderBackend {
 public:
  void Draw(const engine::DrawList&, engine::Color) override { ++frames; }
  engine::Vector2 MeasureText(const std::string&, float, bool) override { return {}; }
  bool SaveScreenshot(const std::filesystem::path&) override { return false; }
  void Prepare(const engine::DrawCommand& upcoming) override { prepared.push_back(upcoming); }
  bool PreparesAhead() const override { return preparing; }

  // What PreparesAhead answers. A test can switch it off to act as a backend that has no use for
  // early notice.
  bool preparing = true;
  int frames = 0;
  std::vector<engine::DrawCommand> prepared;
};

// Each call makes a new sprite object, so two pictures with equal content still count as different
// sprites when compared.
engine::SpriteRef Picture() {
  return std::make_shared<engine::Sprite>(engine::Sprite::Format::Png, std::vector<unsigned char>{}, 100, 100);
}

// Sets up a camera and one sprite renderer, with the recording backend attached to the engine.
// Object and renderer are created by their member initialisers, before the constructor body runs,
// which is why the body can already give the renderer its sprite.
class RendererPrepare : public EngineTest {
 protected:
  RendererPrepare() {
    scene.CreateObject("Camera").AddComponent<engine::Camera>();
    renderer.sprite = Picture();
    engine.SetRenderBackend(&backend);
  }
  // The backend is a member and dies before the base class with its engine, so it has to be
  // detached here or the engine would keep a dangling pointer.
  ~RendererPrepare() override { engine.SetRenderBackend(nullptr); }

  // The frame's draw command of the renderer.
  const engine::DrawCommand& Drawn() {
    for (const auto& command : engine.GetRenderer().Current()) {
      if (command.source == &renderer) return command;
    }
    // Static, so the returned reference stays valid when the renderer has no command in the frame.
    static const engine::DrawCommand none;
    return none;
  }

  RecordingBackend backend;
  // Must stay above renderer: members are initialised in declaration order, and renderer is added
  // to this object.
  engine::SceneObject& object = scene.CreateObject("Mover");
  engine::SpriteRenderer& renderer = object.AddComponent<engine::SpriteRenderer>();
};

}  // namespace

TEST_F(RendererPrepare, AMovingGrowingSpriteIsPreparedWhereItWillBeNext) {
  Frames(1);
  EXPECT_TRUE(backend.prepared.empty());  // seen once: no course yet
  const engine::Vector2 first = Drawn().center;
  // At 96 pixels per unit this moves the centre by (48, 24), from (270, 480) to (318, 504), so the
  // next place expected is (366, 528).
  object.SetLocalPosition({0.5f, 0.25f, 0});
  object.SetLocalScale({1.1f, 1.2f, 1});
  Frames(1);
  ASSERT_EQ(backend.prepared.size(), 1u);
  const auto& next = backend.prepared[0];
  const engine::Vector2 now = Drawn().center;
  EXPECT_EQ(next.sprite, renderer.sprite);
  EXPECT_NEAR(next.center.x, now.x + (now.x - first.x), 1e-3f);
  EXPECT_NEAR(next.center.y, now.y + (now.y - first.y), 1e-3f);
  // The size is carried on by the same difference as the position: 96, then 105.6, then 115.2
  // wide, and 96, 115.2, 134.4 high.
  EXPECT_NEAR(next.size.x, 96.0f * 1.2f, 1e-3f);  // grows by 9.6 again
  EXPECT_NEAR(next.size.y, 96.0f * 1.4f, 1e-3f);

  Frames(3);  // standing still, nothing more is needed
  EXPECT_EQ(backend.prepared.size(), 1u);
}

TEST_F(RendererPrepare, NothingIsGuessedForABackendThatIgnoresIt) {
  backend.preparing = false;
  // Both triggers are present, later sprites and a moving object, so the empty list at the end is
  // due to the backend's answer alone. The frame count shows that drawing itself went on.
  renderer.SetLaterSprites({Picture()});
  for (int i = 0; i < 3; ++i) {
    object.SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
    Frames(1);
  }
  EXPECT_EQ(backend.frames, 3);
  EXPECT_TRUE(backend.prepared.empty());
}

TEST_F(RendererPrepare, AJumpOrANewSpriteIsNoCourseToFollow) {
  Frames(1);
  // Tripling from 96 to 288 pixels in one frame is taken as a jump, not as growth to be continued.
  object.SetLocalScale({3, 3, 1});
  Frames(1);
  // The sprite changes in the same frame as the move, so the previous frame's place belongs to
  // another picture and gives no course.
  renderer.sprite = Picture();
  object.SetLocalPosition({1, 0, 0});
  Frames(1);
  EXPECT_TRUE(backend.prepared.empty());
}

TEST_F(RendererPrepare, TheSpritesARendererWillShowArePreparedWhereItIsAndGoes) {
  const auto standing = Picture();
  const auto walking = Picture();
  renderer.SetLaterSprites({standing, walking});
  Frames(1);
  // Needs no movement and no second frame: later sprites are prepared at the renderer's present
  // place as soon as it is drawn, in the order they were given.
  ASSERT_EQ(backend.prepared.size(), 2u);
  EXPECT_EQ(backend.prepared[0].sprite, standing);
  EXPECT_EQ(backend.prepared[1].sprite, walking);
  EXPECT_EQ(backend.prepared[0].center, Drawn().center);
  EXPECT_EQ(backend.prepared[0].size, Drawn().size);

  backend.prepared.clear();
  // What has been prepared once is not announced again while the renderer stands still.
  Frames(2);
  EXPECT_TRUE(backend.prepared.empty());
  object.SetLocalPosition({0.5f, 0, 0});
  Frames(1);
  // The sprite where it goes, then each later one where it is and where it goes.
  ASSERT_EQ(backend.prepared.size(), 5u);
  // Five is one for the shown sprite plus two for each of the two later ones. Index 0 is the shown
  // sprite's next place, 1 and 2 are standing here and there, 3 and 4 the same for walking.
  EXPECT_EQ(backend.prepared[0].sprite, renderer.sprite);
  EXPECT_EQ(backend.prepared[1].center, Drawn().center);
  EXPECT_EQ(backend.prepared[2].center, backend.prepared[0].center);
  EXPECT_EQ(backend.prepared[2].sprite, standing);
  EXPECT_EQ(backend.prepared[4].sprite, walking);
}

TEST_F(RendererPrepare, AParticleSystemsManySpritesAreNotFollowed) {
  auto& sparks = scene.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
  sparks.sprite = Picture();
  sparks.loop = true;
  sparks.rate = 30.0f;
  sparks.burst = 8;
  sparks.lifetime = {2.0f, 2.0f};
  sparks.startSpeed = {0.5f, 1.0f};
  // The particles move and grow, which for a lone sprite would lead to a Prepare call.
  sparks.sizeOverLife = {1.0f, 2.0f};
  sparks.startSize = {0.5f, 0.5f};
  sparks.Play();
  Frames(5);
  int particles = 0;
  // One particle system issues many commands with the same source, so they are counted by source.
  for (const auto& command : engine.GetRenderer().Current()) particles += command.source == &sparks ? 1 : 0;
  // More than the burst of 8 proves that many particles really were drawn, so the check below is
  // made against a busy system.
  EXPECT_GT(particles, 8);
  for (const auto& prepared : backend.prepared) EXPECT_NE(prepared.sprite, sparks.sprite);
}
