// The particle component on the real engine: seeded emission, lifetimes,
// the fixed pool, motion, one-shot and looping cycles, and how the
// renderer draws particles in the UI and in the world.
#include <fstream>
#include <memory>

#include "engine/assets/LayoutTemplate.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using engine::ParticleSystem;
using engine::Vector2;

namespace {

// Sets up particle systems by hand or from a template, calls Play or lets enabling do it, steps
// the engine by whole frames and compares the living particles, or the draw commands made from
// them, with values worked out in advance. Time moves only with the frames, 30 to a second, so
// lifetimes and cycles can be checked to the exact frame. Play emits the burst at once, which lets
// several tests look at particles before any frame has run. Fields are set before Play because
// emission reads them there.
constexpr float Dt = static_cast<float>(engine::FrameLoop::FrameDuration);

// The pixel data is empty because the tests look only at draw commands, which need the sprite's
// size. The 2:1 shape makes a wrong aspect visible: a 40 wide particle must be 20 high.
engine::SpriteRef WideSprite() {
  return std::make_shared<engine::Sprite>(engine::Sprite::Format::Png, std::vector<unsigned char>{}, 200, 100);
}

// A burst of stars, as the evaluation screen would author it.
void MakeStarBurst(ParticleSystem& system) {
  system.playOnEnable = false;
  system.burst = 24;
  // As large as the burst, so every star finds a place and none to spare. The replay check below
  // depends on this.
  system.maxParticles = 24;
  system.lifetime = {0.6f, 1.2f};
  system.startSpeed = {300, 900};
  system.spread = 120;
  system.gravity = {0, -1500};
  system.startSize = {30, 60};
  system.startRotation = {0, 360};
  system.spin = {-180, 180};
}

// Copies the particles out, since the system goes on changing its own storage with later frames
// and plays.
std::vector<ParticleSystem::Particle> Snapshot(const ParticleSystem& system) {
  return {system.Particles().begin(), system.Particles().end()};
}

// Compares by position in the list and without tolerance: equal seeds must repeat the same
// numbers, not merely close ones. The size check comes first so that the index is valid for both.
bool Same(const std::vector<ParticleSystem::Particle>& a, const std::vector<ParticleSystem::Particle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].age != b[i].age ||
        a[i].lifetime != b[i].lifetime || a[i].size != b[i].size || a[i].rotation != b[i].rotation ||
        a[i].spin != b[i].spin)
      return false;
  }
  return true;
}

}  // namespace

class Particles : public EngineTest {
 protected:
  engine::SceneObject* canvas = nullptr;
  // Builds the canvas anew for each test, as the parent that the UI systems need in order to be
  // drawn.
  void SetUp() override { canvas = &MakeCanvas(); }

  // Hands back a system that waits for Play, so a test can set its fields first.
  ParticleSystem& UiSystem(const std::string& name = "Effect") {
    auto& object = scene.CreateUIObject(name, canvas);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnEnable = false;
    return system;
  }
};

TEST_F(Particles, ABurstOnAFixedSeedIsTheSameEveryTime) {
  // Three engines: two on one seed, one on another; each plays the burst
  // and runs 10 frames.
  auto run = [](std::uint32_t seed) {
    // Hides the fixture's loop on purpose, so each run has an engine of its own. Declared before
    // the engine that uses it, it is also destroyed after it.
    engine::FrameLoop loop;
    engine::EngineOptions options;
    options.randomSeed = seed;
    engine::Engine engine(loop, options);
    auto& canvas = engine.GetScene().CreateUIObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& system = engine.GetScene().CreateUIObject("Stars", &canvas).AddComponent<ParticleSystem>();
    MakeStarBurst(system);
    system.Play();
    testsupport::RunFrames(loop, 10);
    // The copy is needed because the engine and its particles are gone once the lambda returns.
    return Snapshot(system);
  };
  const auto first = run(7);
  const auto again = run(7);
  const auto other = run(8);
  // Ten frames are a third of a second and the shortest life is 0.6 s, so no star may have died
  // yet.
  ASSERT_EQ(first.size(), 24u);
  EXPECT_TRUE(Same(first, again));
  EXPECT_FALSE(Same(first, other));
  // The particles really are spread: not all alike.
  EXPECT_NE(first[0].velocity, first[1].velocity);
  EXPECT_NE(first[0].size, first[1].size);

  // Replaying from the same seed in one engine gives the same burst too.
  auto& system = UiSystem();
  MakeStarBurst(system);
  // Seeding directly before Play makes earlier draws from the shared generator irrelevant.
  engine.GetRandom().Seed(99);
  system.Play();
  Frames(5);
  const auto once = Snapshot(system);
  engine.GetRandom().Seed(99);
  // The first burst is only 5 frames old and still fills all 24 places. Play has to clear it, or
  // there would be no room for the new one.
  system.Play();
  Frames(5);
  EXPECT_TRUE(Same(once, Snapshot(system)));
}

// The angle is the middle of the cone and the spread its full width, so 90 and 60 allow directions
// from 60 to 120 degrees.
TEST_F(Particles, EmissionStaysInsideItsConeSpeedAndDisc) {
  auto& system = UiSystem();
  system.burst = 200;
  system.maxParticles = 200;
  system.angle = 90;
  system.spread = 60;
  system.startSpeed = {100, 200};
  system.radius = 50;
  // No frame runs before the checks, so they see positions and velocities as emitted, with no
  // motion, gravity or drag applied.
  system.Play();
  ASSERT_EQ(system.Particles().size(), 200u);
  // Both start beyond the opposite end of the expected range, so the first particle replaces them.
  float lowest = 360, highest = -360;
  for (const auto& p : system.Particles()) {
    const float direction = std::atan2(p.velocity.y, p.velocity.x) * 180.0f / 3.14159265f;
    lowest = std::min(lowest, direction);
    highest = std::max(highest, direction);
    EXPECT_GE(p.velocity.Length(), 100.0f - 1e-3f);
    EXPECT_LE(p.velocity.Length(), 200.0f + 1e-3f);
    EXPECT_LE(p.position.Length(), 50.0f + 1e-3f);
  }
  EXPECT_GE(lowest, 60.0f - 1e-3f);
  EXPECT_LE(highest, 120.0f + 1e-3f);
  // The bounds above would also pass if every particle flew straight up. With 200 even draws, the
  // chance that none falls in the lowest 5 of 60 degrees is (55/60)^200, below one in ten million.
  EXPECT_LT(lowest, 65.0f) << "the whole cone is used";
  EXPECT_GT(highest, 115.0f);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  struct Case {
    ParticleSystem::Range lifetime;
    int framesAllAlive;  // frames after which every particle still lives
    int framesAllDead;   // frames after which none does
  };
  // Limits follow from 30 frames a second. For lives between 0.2 and 0.8 s the first possible
  // death is at frame 6 and the last at frame 24, so all 50 live at frame 5 and none after 24.
  const Case cases[] = {
      {{0.5f, 0.5f}, 14, 15},  // 15 frames are exactly 0.5 s
      {{0.2f, 0.8f}, 5, 24},   // the shortest may live 0.2 s, the longest 0.8 s
      {{1.0f, 1.0f}, 29, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lifetime.max);
    auto& system = UiSystem();
    system.burst = 50;
    system.maxParticles = 50;
    system.lifetime = c.lifetime;
    system.Play();
    size_t previous = system.Particles().size();
    for (int frame = 1; frame <= c.framesAllDead; ++frame) {
      Frames(1);
      const size_t now = system.Particles().size();
      EXPECT_LE(now, previous) << "a one-shot burst only loses particles";
      previous = now;
      // The comparison is strict: a particle whose age reaches its lifetime is removed in that
      // same frame and is not seen here.
      for (const auto& p : system.Particles()) EXPECT_LT(p.age, p.lifetime);
      if (frame == c.framesAllAlive) {
        EXPECT_EQ(now, 50u) << "frame " << frame;
      }
    }
    EXPECT_EQ(system.Particles().size(), 0u);
    // The next case creates a system of the same name, so this one is removed and a frame run
    // before going on.
    system.Object().Destroy();
    Frames(1);
  }
}

// Asks for far more than fits, a burst of 500 and 1000 a second against 40 places, so nearly every
// emission meets a full pool.
TEST_F(Particles, ThePoolNeverGrowsPastItsSize) {
  auto& system = UiSystem();
  system.maxParticles = 40;
  system.burst = 500;
  system.rate = 1000;
  system.loop = true;
  system.lifetime = {0.1f, 2.0f};
  system.Play();
  // Remembered only to be compared: a different address later would mean the storage had been
  // allocated again.
  const auto* storage = system.Particles().data();
  // Of the burst of 500, the 40 that fit are kept and the rest are dropped.
  EXPECT_EQ(system.Particles().size(), 40u);
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    EXPECT_LE(system.Particles().size(), 40u);
    EXPECT_EQ(system.Capacity(), 40u);
    EXPECT_EQ(system.Particles().data(), storage) << "the pool was not reallocated";
  }
  // 90 frames are 3 s and no particle lives longer than 2 s, so none of the first burst is left.
  // Those alive now must sit in places freed earlier.
  EXPECT_GT(system.Particles().size(), 30u) << "dead particles' slots are reused";
  // A new pool size takes effect at the next Play, not in between.
  system.maxParticles = 10;
  Frames(1);
  EXPECT_EQ(system.Capacity(), 40u);
  system.Play();
  EXPECT_EQ(system.Capacity(), 10u);
  // The replay starts from an empty pool of the new size, and the burst fills it.
  EXPECT_EQ(system.Particles().size(), 10u);
}

// Uses one particle per system with equal minimum and maximum, so chance plays no part and the
// motion can be calculated. Lives of 5 s outlast the one second simulated, so the first particle
// is still there to read.
TEST_F(Particles, GravityAndDragMoveThem) {
  auto& falling = UiSystem("Falling");
  falling.burst = 1;
  falling.lifetime = {5, 5};
  falling.startSpeed = {0, 0};
  falling.gravity = {0, -900};
  auto& sliding = UiSystem("Sliding");
  sliding.burst = 1;
  sliding.lifetime = {5, 5};
  // Angle 0 points along positive x, and with no spread the vertical speed has to stay zero.
  sliding.angle = 0;
  sliding.spread = 0;
  sliding.startSpeed = {300, 300};
  sliding.drag = 2;
  falling.Play();
  sliding.Play();
  const int n = 30;
  Frames(n);
  const auto& p = falling.Particles()[0];
  // Each step adds gravity to the velocity, then moves: after n steps the
  // fall is g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(p.velocity.y, -900.0f * Dt * n, 1e-2);
  // With 30 steps this gives a fall of 465 units, where the continuous formula would give 450. The
  // tolerance of 0.1 therefore pins down the order of the two steps.
  EXPECT_NEAR(p.position.y, -900.0f * Dt * Dt * n * (n + 1) / 2, 1e-1);
  EXPECT_NEAR(p.position.x, 0.0f, 1e-4);
  // Drag takes e^-2 of the speed in a second.
  EXPECT_NEAR(sliding.Particles()[0].velocity.x, 300.0f * std::exp(-2.0f), 1e-1);
  EXPECT_NEAR(sliding.Particles()[0].velocity.y, 0.0f, 1e-4);
}

// Runs both systems side by side on one clock, so the frame counts below add up for the two of
// them. Each counts how often its Finished event is raised.
TEST_F(Particles, AOneShotStopsByItselfAndALoopKeepsGoing) {
  auto& once = UiSystem("Once");
  // Emits one particle a frame for 15 frames, each living 9 frames, so the last ones are gone by
  // about frame 24.
  once.duration = 0.5f;
  once.rate = 30;
  once.lifetime = {0.3f, 0.3f};
  auto& looping = UiSystem("Looping");
  looping.loop = true;
  looping.duration = 1.0f;
  looping.burst = 5;
  // Half the length of a cycle, so each burst is dead well before the next one and a count of 5
  // means exactly one burst.
  looping.lifetime = {0.5f, 0.5f};
  int finished = 0, loopFinished = 0;
  once.Finished().Add([&] { ++finished; });
  looping.Finished().Add([&] { ++loopFinished; });
  once.Play();
  looping.Play();
  Frames(15);  // 0.5 s: the one-shot's cycle is over
  EXPECT_FALSE(once.IsEmitting());
  EXPECT_TRUE(once.IsAlive());
  // Nine are expected, give or take one for how emission and death fall within a frame.
  EXPECT_NEAR(static_cast<float>(once.Particles().size()), 0.3f * 30, 1.0f) << "the rate's last 0.3 s";
  // Brings the total to 25 frames, just past the death of the last particles.
  Frames(10);
  EXPECT_FALSE(once.IsAlive());
  EXPECT_EQ(finished, 1);
  // A second more, to show that the event is not raised again for the same play.
  Frames(30);
  EXPECT_EQ(finished, 1);
  // The loop bursts again at the start of every cycle.
  for (int second = 0; second < 3; ++second) {
    Frames(8);  // early in a cycle: 2 s + 8 frames, 3 s + 8 frames, ...
    EXPECT_EQ(looping.Particles().size(), 5u);
    Frames(22);
  }
  // Reaches frame 153. The burst of frame 150 is alive, so Stop has particles to leave behind.
  Frames(8);
  EXPECT_TRUE(looping.IsEmitting());
  // In the second half of each cycle no particle is alive, yet that must not count as finished
  // while the loop goes on.
  EXPECT_EQ(loopFinished, 0);
  // Stop lets the living particles play out, then the loop has finished too.
  looping.Stop();
  EXPECT_EQ(looping.Particles().size(), 5u);
  // Longer than the 15 frames a particle lives, so the last burst has died out, and no new cycle
  // may start after Stop.
  Frames(20);
  EXPECT_FALSE(looping.IsAlive());
  EXPECT_EQ(loopFinished, 1);
}

// Each curve runs from its first to its second value as the eased share of life passes. The size
// factor multiplies the starting size, so 80 shrinks to 20 at the end.
TEST_F(Particles, SizeAndOpacityFollowTheirCurvesOverLife) {
  auto& system = UiSystem();
  system.burst = 1;
  system.lifetime = {1, 1};
  system.startSize = {80, 80};
  system.sizeOverLife = {1.0f, 0.25f};
  system.opacityOverLife = {0.8f, 0.0f};
  struct Case {
    engine::Ease ease;
    int frames;
    float size, opacity;
  };
  // At frame 15 half the life is over: linear easing gives a factor of 1 - 0.75 * 0.5 = 0.625 and
  // a size of 50. OutQuad turns that half into 0.75, which gives a size of 35 and an opacity of
  // 0.2.
  const Case cases[] = {
      {engine::Ease::Linear, 0, 80, 0.8f},
      {engine::Ease::Linear, 15, 50, 0.4f},
      {engine::Ease::Linear, 24, 80 * (1 - 0.75f * 0.8f), 0.8f * 0.2f},
      {engine::Ease::OutQuad, 15, 80 * (1 - 0.75f * 0.75f), 0.8f * 0.25f},
  };
  for (const auto& c : cases) {
    system.ease = c.ease;
    // The particle of the previous case may still be alive, at most 24 of its 30 frames old. Play
    // must remove it for the count below to be one.
    system.Play();
    Frames(c.frames);
    ASSERT_EQ(system.Particles().size(), 1u);
    EXPECT_NEAR(system.SizeOf(system.Particles()[0]), c.size, 1e-3) << c.frames;
    EXPECT_NEAR(system.OpacityOf(system.Particles()[0]), c.opacity, 1e-4) << c.frames;
  }
}

// Places the system between two images in the tree, so the draw list shows whether particles keep
// their object's place and do not all land on top.
TEST_F(Particles, UiParticlesAreDrawnInTheirPlaceAndCatchNoPresses) {
  auto& back = scene.CreateUIObject("Back", canvas).AddComponent<engine::Image>();
  // Fills the canvas, so there is something to hit underneath the stars.
  back.Object().Rect()->Stretch();
  auto& panel = scene.CreateUIObject("Panel", canvas);
  panel.Rect()->Stretch();
  panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& stars = scene.CreateUIObject("Stars", &panel);
  stars.Rect()->anchoredPosition = {100, 0};
  auto& system = stars.AddComponent<ParticleSystem>();
  system.playOnEnable = false;
  system.sprite = WideSprite();
  system.burst = 3;
  system.startSpeed = {0, 0};
  system.startSize = {40, 40};
  system.color = {1, 0.8f, 0.2f, 1};
  auto& front = scene.CreateUIObject("Front", canvas).AddComponent<engine::Image>();
  // Moved aside so that this later, topmost image does not take the press tested at the stars.
  front.Object().Rect()->anchoredPosition = {-400, 0};
  system.Play();
  Frames(1);
  const auto& list = engine.GetRenderer().Current();
  std::vector<const void*> order;
  for (const auto& command : list) order.push_back(command.source);
  // Each particle is a draw command of its own with the system as its source, so three entries
  // stand between the images.
  EXPECT_EQ(order, (std::vector<const void*>{&back, &system, &system, &system, &front}));
  const auto& star = list[1];
  EXPECT_EQ(star.kind, engine::DrawCommand::Kind::Sprite);
  // The canvas center is at pixel (270, 480), and the offset of 100 canvas units is 50 pixels at
  // scale 0.5.
  EXPECT_EQ(star.center, (Vector2{270 + 50, 480}));
  EXPECT_EQ(star.size, (Vector2{20, 10})) << "40 canvas units wide at scale 0.5, the sprite's aspect";
  // One frame has passed, so a thirtieth of a one-second fade is gone: 0.5 * 29/30 is about 0.483.
  EXPECT_NEAR(star.color.a, 0.5f * (1.0f - 1.0f / 30.0f), 1e-4) << "the group's opacity times the particle's";
  // Opacity goes into alpha only; the other channels keep the system's own color.
  EXPECT_FLOAT_EQ(star.color.g, 0.8f);
  // Presses there reach what lies under the particles.
  EXPECT_EQ(engine.Events().HitTest({270 + 50, 480}).object, &back.Object());
  // Hidden with its object, the system is cleared; shown again it plays on enabling.
  system.playOnEnable = true;
  stars.SetActive(false);
  // No frame runs between the switch and this check, so the particles must be cleared immediately.
  EXPECT_TRUE(system.Particles().empty());
  stars.SetActive(true);
  EXPECT_EQ(system.Particles().size(), 3u);
}

// The sprite above is created before the sparks, so sorting by order of creation would give a
// different list from the expected 1, 2, 3.
TEST_F(Particles, WorldParticlesAreSortedWithTheWorldSpritesUnderTheUi) {
  scene.CreateObject("Camera").AddComponent<engine::Camera>();
  auto makeSprite = [&](const char* name, int sorting) -> engine::SpriteRenderer& {
    auto& r = scene.CreateObject(name).AddComponent<engine::SpriteRenderer>();
    r.sprite = WideSprite();
    r.sortingOrder = sorting;
    return r;
  };
  auto& below = makeSprite("Below", 1);
  auto& above = makeSprite("Above", 3);
  auto& sparks = scene.CreateObject("Sparks");
  sparks.SetLocalPosition({1, 0, 0});
  auto& system = sparks.AddComponent<ParticleSystem>();
  system.playOnEnable = false;
  system.sprite = WideSprite();
  system.sortingOrder = 2;
  system.burst = 2;
  system.startSpeed = {0, 0};
  // World particles are measured in world units: 0.5 at 96 pixels a unit is 48 wide, and the 2:1
  // sprite makes it 24 high.
  system.startSize = {0.5f, 0.5f};
  // Belongs to the canvas, so it must come last, even after the sprite with sorting order 3.
  auto& label = scene.CreateUIObject("Label", canvas).AddComponent<engine::Image>();
  system.Play();
  Frames(1);
  std::vector<const void*> order;
  for (const auto& command : engine.GetRenderer().Current()) order.push_back(command.source);
  EXPECT_EQ(order, (std::vector<const void*>{&below, &system, &system, &above, &label}));
  // Index 0 is the sprite below, so this is the first of the two sparks.
  const auto& spark = engine.GetRenderer().Current()[1];
  EXPECT_EQ(spark.kind, engine::DrawCommand::Kind::Sprite);
  EXPECT_EQ(spark.center, (Vector2{270 + 96, 480})) << "one world unit right of the camera: 96 pixels";
  EXPECT_NEAR(spark.size.x, 48.0f, 1e-3);
  EXPECT_NEAR(spark.size.y, 24.0f, 1e-3);
}

// Uses one correct and one faulty template. Both load, because wrong particle fields are found
// only when the object is made.
TEST_F(Particles, TemplatesAuthorTheSystem) {
  testsupport::TempDirectory content;
  std::filesystem::create_directories(content.Path() / "Art");
  std::ofstream(content.Path() / "Art/Dot.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><circle cx="10" cy="10" r="10" fill="#fff"/></svg>)";
  // The burst of 24 and the pool of 30 differ so that a mix-up would show. Start size and spin are
  // single numbers where other ranges are pairs, so both ways of writing a range are covered.
  std::ofstream(content.Path() / "Stars.prefab") << R"({"root": {"name": "Stars", "rect": {}, "components": [
      {"type": "ParticleSystem", "sprite": {"asset": "Art/Dot.svg"}, "burst": 24, "maxParticles": 30,
       "duration": 2, "loop": true, "rate": 5, "lifetime": [0.5, 1.5], "startSpeed": [300, 600],
       "angle": 45, "spread": 30, "radius": 10, "gravity": [0, -800], "drag": 0.5, "startSize": 48,
       "sizeOverLife": [1, 0], "opacityOverLife": [1, 0.2], "ease": "OutCubic", "color": "#ffd54f",
       "startRotation": [0, 90], "spin": 45, "sortingOrder": 3}]}})";
  // Has four separate faults: a minimum above its maximum, text in place of a number, an unknown
  // curve and a field that does not exist. Reading must go on after each for all to be reported.
  std::ofstream(content.Path() / "Bad.prefab") << R"({"root": {"name": "Bad", "rect": {}, "components": [
      {"type": "ParticleSystem", "lifetime": [2, 1], "startSpeed": "fast", "ease": "Wobbly", "bursts": 3}]}})";
  engine::AssetLoader loader(loop, content.Path());
  auto stars = std::dynamic_pointer_cast<engine::LayoutTemplate>(loader.LoadNow("Stars").asset);
  auto bad = std::dynamic_pointer_cast<engine::LayoutTemplate>(loader.LoadNow("Bad").asset);
  ASSERT_TRUE(stars && bad);
  // Made before either template is instantiated, and shared by both. The check for no errors must
  // therefore stay ahead of the faulty one.
  engine::CapturingLogSink log;
  auto& system = *stars->Instantiate(scene, canvas).GetComponent<ParticleSystem>();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // The template does not mention playOnEnable, and no frame has run. A count of 24 also shows
  // that the fields were read before the system was enabled.
  EXPECT_EQ(system.Particles().size(), 24u) << "played on enabling";
  EXPECT_EQ(system.Capacity(), 30u);
  EXPECT_TRUE(system.loop);
  EXPECT_EQ(system.lifetime.min, 0.5f);
  EXPECT_EQ(system.lifetime.max, 1.5f);
  EXPECT_EQ(system.startSize.min, 48.0f);
  // A single number sets both ends of the range, so every particle starts at 48.
  EXPECT_EQ(system.startSize.max, 48.0f);
  EXPECT_EQ(system.gravity, (Vector2{0, -800}));
  EXPECT_EQ(system.ease, engine::Ease::OutCubic);
  EXPECT_EQ(system.spin.min, 45.0f);
  EXPECT_EQ(system.sortingOrder, 3);
  ASSERT_TRUE(system.sprite);
  EXPECT_EQ(system.sprite->PixelWidth(), 20);

  bad->Instantiate(scene, canvas);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'lifetime': expected [min, max] with min <= max"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'startSpeed': expected a number or [min, max]"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'ease': unknown curve \"Wobbly\""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "field 'bursts': no such field"));
}
